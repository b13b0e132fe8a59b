// What eSpeak NG itself makes of the printed numbers and of the texts our
// speech layer hands it instead, as phonemes: the printed forms lose a sign or
// a magnitude, the engine's forms say them.
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>

#include <string>

#include "base/cp1250.h"
#include "speech/engine_text.h"
#include "tests/support/cp.h"

namespace {

class EspeakPhonemesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    ready_ = espeak_ng_Initialize(&context) == ENS_OK &&
             espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK;
  }

  // The phoneme mnemonics eSpeak NG would say for a UTF-8 text in a voice.
  static std::string Phonemes(const char* voice, const std::string& utf8) {
    EXPECT_EQ(espeak_SetVoiceByName(voice), EE_OK) << voice;
    std::string phonemes;
    const void* text = utf8.c_str();
    while (text != nullptr) {
      const char* part = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0);
      if (part != nullptr) phonemes += std::string(" ") + part;
    }
    return phonemes;
  }

  static bool ready_;
};

bool EspeakPhonemesTest::ready_ = false;

TEST_F(EspeakPhonemesTest, TheEngineTextSaysWhatThePrintedTextLoses) {
  ASSERT_TRUE(ready_) << "eSpeak NG cannot start";
  const struct {
    const char* voice;
    int language;
    const char* printed;
    const char* heard;  // phonemes the engine's text has and the printed text lacks
  } cases[] = {
      {"cs", 1000, "1E-5", "m'i:nus"},
      {"cs", 1000, "1,5E-5", "m'i:nus"},
      {"sk", 3000, "1E-5", "m'i:nus"},
      {"en", 2000, "1E-5", "m'aIn@s"},
      {"cs", 1000, "-INF", "m'i:nus"},
      {"sk", 3000, "-2,5", "m'i:nu"},
      {"cs", 1000, "10000000", "m'ili"},      // said "deset tisíc" as printed
      {"cs", 1000, "12345678901", "m'ili;aRt"},
      {"en", 2000, "1,5", "pOInt"},            // said "one five" as printed
  };
  for (const auto& c : cases) {
    const std::string engine_text = text::Cp1250ToUtf8(speech::EngineText(
        testing_support::Cp(c.printed), speech::NumberWordsFor(c.language)));
    EXPECT_EQ(Phonemes(c.voice, c.printed).find(c.heard), std::string::npos)
        << c.printed << ": " << Phonemes(c.voice, c.printed);
    EXPECT_NE(Phonemes(c.voice, engine_text).find(c.heard), std::string::npos)
        << engine_text << ": " << Phonemes(c.voice, engine_text);
  }
}

}  // namespace
