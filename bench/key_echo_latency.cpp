// From a key press in the input dialog to the first non-silent sample of the
// key's spoken name leaving the mixer, through eSpeak NG and the real-time
// audio output: median and maximum over the letters and the digits; and for a
// capital letter, whose 2000 Hz tone comes first.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/qt/qt_host.h"
#include "bench/first_sound_probe.h"
#include "input/braille_files.h"
#include "input/ui/held_keys.h"
#include "input/ui/input_dialog.h"
#include "runtime/talvor_commands.h"
#include "sound/openal/openal_device.h"
#include "speech/character_speech.h"
#include "speech/espeak/espeak_engine.h"

namespace {

using Clock = std::chrono::steady_clock;

// The main window's timer that ends a SOUND, on its own.
class ToneTimer : public runtime::ToneTimer {
 public:
  // The timer is single-shot, so each Start arms exactly one timeout, and that timeout calls
  // TimerTimer on the commands. The lambda holds the commands by reference, so they must outlive
  // this timer.
  explicit ToneTimer(runtime::TalvorCommands& commands) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [&commands] { commands.TimerTimer(); });
  }
  // QTimer::start restarts a timer that is already running, so a new SOUND replaces the pending
  // end of the previous one.
  void Start(int interval_ms) override { timer_.start(interval_ms); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

// Takes the vector by value and sorts that copy. The median is the element at size/2, which for an
// even count is the upper of the two middle values: with 30 digits it is index 15.
void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("  %s: median %.1f ms, max %.1f ms (%zu keys)\n", what, ms[ms.size() / 2], ms.back(),
              ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen is chosen only when the variable is unset or empty, so a platform given in the
  // environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FirstSoundProbe probe(64);
  sound::OpenAlOptions options;
  options.loopback = true;
  // Every block the mixer renders goes to the probe, which is how the first non-silent sample is
  // found.
  options.on_rendered = [&](const std::int16_t* samples, int frames) {
    probe.Rendered(samples, frames);
  };
  std::shared_ptr<sound::OpenAlDevice> output = sound::OpenAlDevice::Open(options);
  base::SteadyClock clock;
  base::QtHost host;
  speech::SpeechDispatcher speech(host, nullptr, nullptr, nullptr);
  // The engine opens its streams on the same OpenAL device at the rate it asks for, so speech
  // reaches the mixer the probe watches.
  speech::EspeakEngine engine(host, speech, [&](int rate) { return output->CreateStream(rate); });
  speech.SetVoiceEngine(&engine);
  engine.SelectVoice(0);
  speech.Flags().voice_allowed = speech.Flags().engine_ready = true;

  runtime::VirtualScreen screen;
  settings::Settings settings;
  runtime::TalvorCommands commands({screen, speech, host, clock, ',', settings});
  // Wave sounds and tones share that same output device, so a capital's tone also reaches the
  // probe.
  sound::TDXSound device([&] { return sound::ShareDevice(output); });
  sound::TDXWaveList waves;
  waves.SetDXSound(&device);
  device.Initialize();
  waves.Items.LoadFromFile(GEOMETRIE_RUN_DIR "/sounds.dat");
  commands.SetWaveCollection(&waves.Items);
  // Registering the timer lets a SOUND started by the capital callback be ended on time.
  ToneTimer tone_timer(commands);
  commands.SetToneTimer(&tone_timer);

  speech::SpokenNames names;
  input::LoadKeyFile(GEOMETRIE_RUN_DIR "/czech.tky", names);
  input::BrailleTable table;
  input::HeldKeyTracker held_keys;
  input::ChordKeyboard chords(table, held_keys);
  // This callback issues the SOUND whose 2000 Hz tone, per the header, comes before a capital's
  // name.
  speech::CharacterSpeech characters(speech, names,
                                     [&] { commands.SoundStatement({2000}, 20, 1); });
  runtime::MemoryImage memory("bench-ram.dat");
  const int language = 1000;
  input::TForm2 dialog({speech, memory, language, commands, characters, chords, settings, nullptr});

  // The field is cleared first, so each key goes into an empty edit. The probe is armed before the
  // clock starts. A key with no sound heard counts as -1 ms, which sorts to the front in Report.
  const auto press = [&](char key) {
    dialog.inputedit->clear();
    probe.Arm();
    const auto start = Clock::now();
    QTest::keyClick(dialog.inputedit, key);  // returns once the name has been spoken
    return probe.Heard() ? probe.MsSince(start) : -1.0;
  };
  // This result is discarded; it only takes the cost of the first synthesis out of the figures.
  press('a');  // the first synthesis loads the voice's data

  // With the default 3 rounds this gives 78 letters, 30 digits and 9 capitals.
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  std::vector<double> letters, digits, capitals;
  for (int round = 0; round < rounds; ++round) {
    for (char key = 'a'; key <= 'z'; ++key) letters.push_back(press(key));
    for (char key = '0'; key <= '9'; ++key) digits.push_back(press(key));
    for (char key : {'A', 'K', 'Z'}) capitals.push_back(press(key));
  }
  std::printf("key press in the input dialog to the first non-silent sample of its name:\n");
  Report("letters a to z", letters);
  Report("digits 0 to 9", digits);
  Report("capitals (the tone comes first)", capitals);
  return 0;
}
