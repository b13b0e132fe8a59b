// From a PRINT item to its text on the Braille display: PRINT on the virtual
// screen, the row handed to the display as the main window hands it, through
// BrlAPI and BRLTTY's virtual driver to the fake display, which logs each text
// with the wall-clock time it arrived. Run by bench/braille_latency.sh, which
// starts the fake display and BRLTTY.
//   bench_braille_latency DISPLAY_LOG
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include "braille/braille_display.h"
#include "braille/brlapi/brlapi_link.h"
#include "runtime/talvor_commands.h"
#include "tests/support/fake_host.h"

namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The time the display log shows the text, or 0.
long long ShownAt(const std::string& log, const std::string& text) {
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos && line.substr(tab + 1) == text) return std::stoll(line.substr(0, tab));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DISPLAY_LOG\n", argv[0]);
    return 2;
  }
  const std::string log = argv[1];
  braille::BrlapiLink link([](braille::Key) {}, [] {});
  braille::BrailleDisplay display(&link);
  for (int i = 0; i < 100 && link.Cells() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (link.Cells() == 0) {
    std::fprintf(stderr, "no Braille display\n");
    return 1;
  }
  testing_support::FakeHost host;
  settings::Settings settings;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);  // silent
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands({screen, speech, host, host, ',', settings});
  std::vector<double> latencies;
  const int owner = 0;
  for (int i = 0; i < 40; ++i) {
    const std::string text = "obsah je " + std::to_string(1000 + i);
    const long long start = NowMs();
    commands.PrintText(text, runtime::kStay);
    const runtime::tscrcursor& at_cursor = commands.State().cursor;
    std::string row = screen.Row(at_cursor.GetRow());
    row.erase(row.find_last_not_of(' ') + 1);
    display.Show(&owner, row, at_cursor.GetColumn());
    commands.PrintText("", runtime::kNewLine);
    long long at = 0;
    for (int wait = 0; wait < 2000 && (at = ShownAt(log, text)) == 0; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (at != 0) latencies.push_back(static_cast<double>(at - start));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  if (latencies.empty()) {
    std::fprintf(stderr, "nothing reached the display\n");
    return 1;
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("PRINT to the Braille display through BRLTTY (%zu items, %d cells): median %.0f ms, "
              "max %.0f ms\n",
              latencies.size(), link.Cells(), latencies[latencies.size() / 2], latencies.back());
  return 0;
}
