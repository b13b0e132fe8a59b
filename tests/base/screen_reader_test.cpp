// Which clients of the accessibility registry are screen readers, and the
// setting that can say so instead.
#include "base/screen_reader.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenReader, AClientListeningForFocusAndCaretMoves) {
  using L = std::vector<base::RegisteredListener>;
  // A client counts only when that same client listens for both focus and caret moves, or for a
  // whole class of events that covers them, in either spelling.
  const struct {
    const char* what;
    L listeners;
    bool screen_reader;
  } cases[] = {
      {"nobody", {}, false},
      {"Orca, in the registry's spelling",
       {{":1.0", "Focus:"}, {":1.0", "Object:TextCaretMoved:"}, {":1.0", "Window:Activate:"}},
       true},
      {"in the clients' spelling",
       {{":1.5", "object:state-changed:focused"}, {":1.5", "object:text-caret-moved"}},
       true},
      {"a whole class of events", {{":1.7", "object:"}}, true},
      {"focus only (a magnifier)", {{":1.2", "Focus:"}}, false},
      {"caret only", {{":1.2", "Object:TextCaretMoved:"}}, false},
      {"focus and caret from two clients",
       {{":1.2", "Focus:"}, {":1.3", "Object:TextCaretMoved:"}},
       false},
      {"a tree reader's window events", {{":1.4", "Window:Create:"}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::IsScreenReaderAmong(c.listeners), c.screen_reader) << c.what;
  }
}

TEST(ScreenReader, TheSettingReadsAutoOnOrOff) {
  using S = base::ScreenReaderSetting;
  // Words are read in any case, and "1" reads as on. Text the parser does not know, the empty text
  // included, reads as auto, never as off.
  const std::pair<const char*, S> cases[] = {{"auto", S::kAuto}, {"", S::kAuto},   {"On", S::kOn},
                                             {"1", S::kOn},      {"off", S::kOff}, {"NO", S::kOff},
                                             {"maybe", S::kAuto}};
  for (const auto& [text, setting] : cases) {
    EXPECT_EQ(base::ParseScreenReaderSetting(text), setting) << text;
  }
}

}  // namespace
