// Errors are told in the interface's language, with why: a table of failures
// by language. The English write report keeps the wording of the rules.
#include "settings/error_words.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/file_io.h"
#include "tests/support/test_locale.h"

namespace {

using base::FileError;
using Op = FileError::Operation;

std::error_code Errno(int value) { return {value, std::generic_category()}; }

TEST(WordedError, FileFailuresAndMemoryInEachLanguage) {
  const struct {
    int language;
    Op operation;
    std::error_code code;
    const char* expected;
  } cases[] = {
      {1000, Op::kWrite, Errno(ENOSPC), "Do souboru /d/ram.dat nelze zapsat. Disk je plný."},
      {2000, Op::kWrite, Errno(ENOSPC), "Unable to write to /d/ram.dat. The disk is full."},
      {3000, Op::kWrite, Errno(ENOSPC), "Do súboru /d/ram.dat nie je možné zapísať. Disk je plný."},
      {1000, Op::kWrite, Errno(EACCES), "Do souboru /d/ram.dat nelze zapsat. Přístup byl odepřen."},
      {1000, Op::kWrite, Errno(EROFS), "Do souboru /d/ram.dat nelze zapsat. Disk je jen pro čtení."},
      {1000, Op::kRead, Errno(EISDIR), "Soubor /d/ram.dat nelze přečíst. Je to složka."},
      {3000, Op::kRead, base::MakeErrorCode(base::FileProblem::kNotRegular),
       "Súbor /d/ram.dat nie je možné prečítať. Nie je to obyčajný súbor."},
      {2000, Op::kRead, base::MakeErrorCode(base::FileProblem::kTooLarge),
       "Unable to read /d/ram.dat. The file is too large."},
      {1000, Op::kRead, Errno(ENOENT), "Soubor nebyl nalezen."},
      {2000, Op::kRead, Errno(ENOENT), "File not found"},
  };
  for (const auto& c : cases) {
    const auto worded = settings::WordedError(FileError(c.operation, "/d/ram.dat", c.code),
                                              c.language);
    ASSERT_TRUE(worded.has_value()) << c.expected;
    EXPECT_EQ(text::Cp1250ToUtf8(*worded), c.expected);
  }
  EXPECT_EQ(text::Cp1250ToUtf8(*settings::WordedError(std::bad_alloc(), 1000)),
            "Nedostatek paměti.");
  EXPECT_FALSE(settings::WordedError(base::Error("Wave 'x' not found"), 1000).has_value());
}

// A reason the table has no words for is the system's own text: with a Czech
// locale generated the C library answers in Czech, in the locale's encoding,
// which is taken into the interface's code page (it was heard garbled).
TEST(WordedError, OtherReasonsAreTheSystemsTextInThePageOfTheInterface) {
  for (const char* codeset : {"UTF-8", "ISO-8859-2"}) {
    testing_support::CzechLocale czech(codeset);
    ASSERT_TRUE(czech.Usable()) << codeset;
    const std::string worded =
        *settings::WordedError(FileError(Op::kRead, "/d/x", Errno(ENOTDIR)), 1000);
    EXPECT_EQ(text::Cp1250ToUtf8(worded), "Soubor /d/x nelze přečíst. Není adresářem.") << codeset;
    EXPECT_EQ(text::Cp1250ToUtf8(base::FileError(Op::kRead, "/d/x", Errno(EISDIR)).what()),
              "I/O error 21 (je adresářem): /d/x")
        << codeset;
  }
}

}  // namespace
