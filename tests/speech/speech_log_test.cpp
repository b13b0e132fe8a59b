/*
 * Checks the log the dispatcher keeps: one line per call, holding the host's time in milliseconds,
 * the operation, the program's text and, where it differs, the text the engine got. Tabs and line
 * breaks inside a text are escaped, so each entry stays on one line. Each test uses a file named
 * after itself in gtest's temp directory, removed before and after.
 */
#include "speech/speech_log.h"

#include <gtest/gtest.h>

#include "tests/support/cp.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error.h"
#include "speech/speech_dispatcher.h"
#include "tests/support/fake_host.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class SpeechLogTest : public ::testing::Test {
 protected:
  std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log");
  // Removing the file first keeps output from an earlier run out of the comparison.
  void SetUp() override { std::filesystem::remove(path); }
  void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(SpeechLogTest, EveryOperationIsLoggedWhetherOrNotAnEngineSpeaks) {
  testing_support::FakeHost host;
  speech::SpeechLog log(path.string(), host);
  speech::SpeechDispatcher speech(host, nullptr, nullptr, &log);
  // No engine is attached, yet each call is logged.
  speech.SpeakAndWait(testing_support::Cp("obsah čtverce je "));
  // The clock advances to 1234 ms, which stamps the next two lines.
  host.SleepMs(1234);
  speech.SpeakAsync("a\tb\r\n", speech::Role::kNote);
  speech.StopSpeech();
  EXPECT_EQ(ReadAll(path),
            "0\tSpeakAndWait\tobsah čtverce je \n"
            "1234\tSpeakAsync\ta\\tb\\r\\n\n"
            "1234\tStopSpeech\t\n");
}

// Where the engine was given another text, it follows as a fourth field;
// the third is the program's text as it was printed.
TEST_F(SpeechLogTest, TheEnginesTextFollowsWhereItDiffers) {
  testing_support::FakeHost host;
  speech::SpeechLog log(path.string(), host);
  speech::SpeechDispatcher speech(host, nullptr, nullptr, &log);
  // "1,5" below gets no fourth field, because the engine was given the same text.
  speech.SpeakAndWait("1E-5");
  speech.SpeakAsync("&Hlasy\t", speech::Role::kNote);
  speech.SpeakAndWait("1,5");
  speech.SpeakMessage("-2");
  EXPECT_EQ(ReadAll(path),
            "0\tSpeakAndWait\t1E-5\t1 E mínus 5\n"
            "0\tSpeakAsync\t&Hlasy\\t\tHlasy\\t\n"
            "0\tSpeakAndWait\t1,5\n"
            "0\tMessage\t-2\tmínus 2\n");
}

TEST_F(SpeechLogTest, AppendsToAnExistingFile) {
  testing_support::FakeHost host;
  { std::ofstream(path) << "earlier\n"; }
  speech::SpeechLog log(path.string(), host);
  log.Write("SpeakAsync", "x");
  EXPECT_EQ(ReadAll(path), "earlier\n0\tSpeakAsync\tx\n");
}

TEST_F(SpeechLogTest, AnUnwritablePathIsAnError) {
  testing_support::FakeHost host;
  // A directory that does not exist makes the constructor throw.
  EXPECT_THROW(speech::SpeechLog(path.string() + "/no/such/dir/x.log", host), base::Error);
}

}  // namespace
