// Process entry: picks the back-ends, wires the core to the windows and runs
// the event loop.
#include <fcntl.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "base/clock.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/file_places.h"
#include "base/interface_braille.h"
#include "base/locale.h"
#include "base/process_end.h"
#include "base/timeline.h"
#include "base/qt/caret_blink.h"
#include "base/qt/error_boundary.h"
#include "base/qt/qt_host.h"
#include "base/qt/qt_text.h"
#include "base/qt/screen_reader_watch.h"
#include "braille/brlapi/brlapi_link.h"
#include "input/key_help.h"
#include "input/ui/direct_chord_keys.h"
#include "input/ui/held_keys.h"
#include "input/ui/input_dialog.h"
#include "input/ui/main_window_keys.h"
#include "input/ui/user_keys.h"
#include "program/basic.h"
#include "program/talvorprog.h"
#include "review/ui/review_window.h"
#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "runtime/virtual_screen.h"
#include "settings/error_words.h"
#include "settings/settings.h"
#include "shell/ui/basic_programs.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_dialogs.h"
#include "sound/deferred_device.h"
#include "sound/openal/openal_device.h"
#include "sound/openal/wav_file_writer.h"
#include "speech/character_speech.h"
#include "speech/espeak/espeak_engine.h"
#include "speech/espeak/espeak_library.h"
#include "speech/sapi4_voice.h"
#include "speech/speech_dispatcher.h"
#include "speech/speech_log.h"
#include "speech/speechd/speechd_voice.h"
#include "speech/ui/voice_dialog.h"

namespace {

// Qt's notes that say nothing to a user (a default it picked for a folder the
// session does not name, a window hint the platform ignores) are left out;
// everything else is printed as Qt would.
void PrintQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set") ||
      message.contains("does not support propagateSizeHints")) {
    return;
  }
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool AsksOnlyForInformation(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version" ||
        arg == "--check")
      return true;
  }
  return false;
}

// --check FILE.bas: each error as "FILE:LINE: message" (for editors), in the
// language LANG names; the exit status says whether there were any.
int CheckProgram(const std::string& path) {
  const char* lang = std::getenv("LANG");
  const std::string language = lang != nullptr ? lang : "";
  const int language_base =
      language.rfind("cs", 0) == 0 ? 1000 : language.rfind("sk", 0) == 0 ? 3000 : 2000;
  std::optional<program::basic::Program> loaded;
  try {
    loaded.emplace(shell::LoadProgram(path, language_base));
  } catch (const base::FileError& error) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.Code().message().c_str());
    return 2;
  }
  const program::basic::Program& program = *loaded;
  for (const program::basic::Diagnostic& diagnostic : program.Errors()) {
    std::printf("%s:%d: %s\n", path.c_str(), diagnostic.line,
                text::Cp1250ToUtf8(diagnostic.message).c_str());
  }
  return program.Runnable() ? 0 : 1;
}

// The longest a message that ends the program is waited for.
constexpr int kLongestMessageMs = 15000;
// How long after start-up the audio output is opened if nothing has opened it.
constexpr int kAudioWarmUpMs = 300;

}  // namespace

int main(int argc, char** argv) {
  base::TimelineMark("main");
  const std::string numbers_locale = base::PrepareLocale();
  // OpenAL Soft reads these when it is loaded, later: a small buffer towards
  // the desktop's sound server (our alsoft.conf, unless the user names a file
  // of their own), and no complaints in the terminal when there is no output
  // (the program says that itself). Set now, before any thread exists.
  std::error_code no_link;
  const std::string own_path = std::filesystem::read_symlink("/proc/self/exe", no_link).string();
  ::setenv("ALSOFT_CONF", base::DataFilePlace("alsoft.conf", own_path).c_str(), 0);
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
  qInstallMessageHandler(PrintQtMessage);
  QCommandLineParser parser;
  // The list of keys, as Help, Keys shows it (in English here).
  std::string keys;
  for (const std::string& line : input::KeyList(2000)) {
    keys += (line.empty() ? "" : "  ") + line + "\n";
  }
  parser.setApplicationDescription(QString::fromStdString(
      "A talking geometry calculator for blind users, run by a Talvor BASIC run-time.\n\n"
      "Files: the settings file geometrie.ini beside the program, or in\n"
      "$XDG_CONFIG_HOME/geometrie (~/.config/geometrie) when the program's folder\n"
      "cannot be written; ram.dat in the current directory, or in\n"
      "$XDG_DATA_HOME/geometrie (~/.local/share/geometrie) when that cannot be\n"
      "written; the data files (sounds.dat, czech.tbt, *.tky) from the current\n"
      "directory, else from the installed share/geometrie folder.\n\n"
      "Braille: with BRLTTY running, the display shows the newest output row, the\n"
      "question with the answer, or the screen review's line, and its routing, line\n"
      "and panning keys work; [braille] display=off in geometrie.ini turns it off.\n\n"
      "Screen reader: while one listens (Orca), it says the windows, menus and keys,\n"
      "the program's output is spoken through its speech server, and the Braille\n"
      "display is its own; [speech] screenreader=auto|on|off in geometrie.ini\n"
      "(auto: as the desktop's accessibility registry says).\n\n"
      "Keys (F1 in the program starts key help; Help, Keys reads this list):\n" +
      keys));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption speech_log_option(
      "speech-log", "Append one line per speech operation to FILE (ms, operation, text).", "FILE");
  parser.addOption(speech_log_option);
  const QCommandLineOption quit_when_ready_option(
      "quit-when-ready",
      "Start, and quit as soon as the main window is ready and idle "
      "(for measuring the start-up).");
  parser.addOption(quit_when_ready_option);
  const QCommandLineOption audio_out_option(
      "audio-out", "Record everything the program plays, mixed, into the WAV file FILE.", "FILE");
  parser.addOption(audio_out_option);
  const QCommandLineOption check_option(
      "check", "Check the BASIC program FILE.bas without running it: each error as FILE:LINE: "
               "message; the exit status is 1 when there are errors.");
  parser.addOption(check_option);
  parser.addPositionalArgument("FILE.bas",
                               "A Talvor BASIC program to run at Start instead of the built-in "
                               "calculator (see docs/basic.md).");
  QCoreApplication::setApplicationName("geometrie");
  QCoreApplication::setApplicationVersion(GEOMETRIE_VERSION);
  if (AsksOnlyForInformation(argc, argv)) {
    // --help and --version need no display: answer them before any window exists.
    QCoreApplication info(argc, argv);
    parser.process(info);
    if (parser.isSet(check_option)) {
      if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "geometrie: --check needs one FILE.bas\n");
        return 2;
      }
      return CheckProgram(parser.positionalArguments().front().toStdString());
    }
  }

  base::Application app(argc, argv);
  base::TimelineMark("application");
  base::CaretBlinkTimeout caret_blink;  // no wake-ups while the user thinks

  parser.process(app);

  base::SteadyClock clock;
  base::TimelineMark("the speech log's and the recording's 0 ms");
  base::QtHost host;
  std::unique_ptr<speech::SpeechLog> speech_log;
  if (parser.isSet(speech_log_option)) {
    try {
      speech_log =
          std::make_unique<speech::SpeechLog>(parser.value(speech_log_option).toStdString(), clock);
    } catch (const base::Error& error) {
      std::fprintf(stderr, "--speech-log: %s\n", error.what());
      return 1;
    }
  }
  // The recording opens with the audio output, later; a path that cannot be
  // written is refused now, as the speech log's is, before any window.
  if (parser.isSet(audio_out_option)) {
    const std::string path = parser.value(audio_out_option).toStdString();
    // Refused before any window; from here on the file is a valid (empty)
    // recording until the audio output opens and goes on with it.
    try {
      sound::WavFileWriter(path, 2, 44100);
    } catch (const base::Error&) {
      std::fprintf(stderr, "--audio-out: Unable to write to %s\n", path.c_str());
      return 1;
    }
  }
  speech::SpeechDispatcher speech(host, nullptr, nullptr, speech_log.get());
  const std::string program_path = QCoreApplication::applicationFilePath().toStdString();
  // The portable places first; the user's own folders where those cannot be written.
  const base::Environment environment = base::Environment::FromProcess();
  const std::string settings_path =
      base::SettingsPlace(settings::SettingsPathFor(program_path), environment);
  const std::string memory_path = base::MemoryImagePlace(environment);
  base::MakeFolderFor(settings_path);
  base::MakeFolderFor(memory_path);
  settings::Settings settings;
  settings::SettingsStore settings_store(settings_path, settings, speech.Flags().voice_allowed,
                                         speech.Flags().sapi4_available);
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands(
      {screen, speech, host, clock, base::DecimalSeparatorOf(numbers_locale), settings});
  runtime::MemoryImage memory(memory_path);
  // Saves killed between writing and renaming left these behind.
  base::RemoveStaleTemporaries(settings_path);
  base::RemoveStaleTemporaries(memory_path);

  // One audio output for the sound effects and the speech, opened on first use.
  sound::OpenAlOptions audio_options;
  audio_options.wav_path = parser.value(audio_out_option).toStdString();
  audio_options.timeline_start = clock.Start();
  std::shared_ptr<sound::OpenAlDevice> audio;
  bool told_silence = false;  // that nothing can be heard, said once
  const auto shared_audio = [&]() {
    if (!audio) {
      try {
        audio = sound::OpenAlDevice::Open(audio_options);
      } catch (const base::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());  // then there is no audio output
      }
      if ((!audio || audio->IsLoopback()) && audio_options.wav_path.empty() &&
          !std::exchange(told_silence, true)) {
        std::fprintf(stderr,
                     "No sound output could be opened: nothing the program says or plays can "
                     "be heard (--audio-out FILE.wav records it).\n");
      }
    }
    return audio;
  };
  // The sound effects' output opens when a sound first plays, or in idle time
  // once the window is up: the first window does not wait for it.
  sound::DeferredDevice* effects_output = nullptr;
  const auto open_audio = [&]() -> std::unique_ptr<sound::SoundDevice> {
    auto deferred = std::make_unique<sound::DeferredDevice>(
        [&] { return sound::ShareDevice(shared_audio()); }, &sound::OpenAlDevice::CanPlay);
    effects_output = deferred.get();
    return deferred;
  };
  speech::Sapi4Voice voice(speech, [&]() -> std::unique_ptr<speech::VoiceEngine> {
    return std::make_unique<speech::EspeakEngine>(host, speech, [&](int rate) {
      auto output = shared_audio();
      return output ? output->CreateStream(rate) : nullptr;
    });
  });

  // Errors are told in the interface's language.
  base::SetErrorWording([&settings](const std::exception& error) {
    return settings::WordedError(error, settings.language_base);
  });
  // Every message box is heard as it appears: spoken by a voice that works, or
  // announced by the beep when none does.
  base::SetMessageVoice({[&](const std::string& text) { return speech.SpeakMessage(text); },
                         [&] {
                           if (!commands.AttentionBeep()) QApplication::beep();
                         },
                         [&] { speech.WaitUntilQuiet(kLongestMessageMs); }});

  // The seven windows, in their order; the main window's creation comes first.
  shell::MainWindowContext main_window{
      commands,  memory, settings, settings_store, speech, program_path, program::RunProgram,
      open_audio};
  main_window.voice = &voice;
  main_window.locate_data_file = [&program_path](const std::string& name) {
    return base::DataFilePlace(name, program_path);
  };
  // The Braille table and the spoken names, filled by the main window's
  // creation; the keys held for each key event; chords and character speech.
  input::BrailleTable braille_table;
  speech::SpokenNames spoken_names;
  // The keys that steer what is heard (F1, F3, F11, F12), in every window;
  // made before the held-key tracker, which then still sees every key first.
  review::TForm6* review_window = nullptr;
  input::UserKeys user_keys(
      {speech, settings, &voice,
       [&settings_store](const std::string& key, int value) {
         settings_store.File().WriteInteger("Voice", key, value);
       },
       [&commands] { return commands.Question(); },
       [&review_window] { return review_window != nullptr && review_window->GoToQuestion(); },
       [&spoken_names](const QKeyEvent& event) {
         const std::string typed = base::FromQString(event.text());
         const std::string& name =
             typed.empty() ? std::string() : spoken_names.Lookup(static_cast<std::uint8_t>(typed[0]));
         return name.empty() ? typed : name;
       }});
  input::HeldKeyTracker held_keys;
  input::UseDetectableAutoRepeat();
  input::ChordKeyboard chords(braille_table, held_keys);
  speech::CharacterSpeech characters(speech, spoken_names,
                                     [&] { commands.SoundStatement({2000}, 20, 1); });
  main_window.braille_table = &braille_table;
  main_window.spoken_names = &spoken_names;
  main_window.chords = &chords;
  // The Braille display through BRLTTY, unless the settings say
  // [braille] display=off; with no daemon it simply shows nothing.
  braille::BrailleDisplay braille_display;
  std::unique_ptr<braille::BrlapiLink> braille_link;
  if (!settings_store.BrailleDisplayOff()) {
    braille_link = std::make_unique<braille::BrlapiLink>(
        [&host, &braille_display](braille::Key key) {
          host.Post([&braille_display, key] { braille_display.KeyPressed(key); });
        },
        [&host, &braille_display] { host.Post([&braille_display] { braille_display.Refresh(); }); });
    braille_display.SetLink(braille_link.get());
  }
  main_window.braille = &braille_display;
  // What Start runs: a BASIC program named on the command line, else the one
  // chosen with Program, Open (kept in the settings file), else the built-in
  // calculator.
  shell::BasicPrograms programs({settings.language_base,
                                 [&memory](double address) { return memory.PeekStatement(address); },
                                 [&host] { host.ProcessPending(); }});
  {
    std::string chosen = settings_store.File().ReadString("program", "file", "");
    if (!parser.positionalArguments().isEmpty()) {
      chosen = std::filesystem::absolute(parser.positionalArguments().front().toStdString()).string();
    }
    std::error_code missing;
    if (!chosen.empty() && std::filesystem::is_regular_file(chosen, missing)) programs.Choose(chosen);
  }
  main_window.program = [&programs](runtime::TalvorCommands& rt) { programs.Run(rt); };
  main_window.open_key_list = [&review_window, &settings] {
    if (review_window != nullptr) review_window->OpenKeyList(input::KeyList(settings.language_base));
  };
  // The interface shows itself on the display too: message boxes, dialogs, menus.
  base::SetInterfaceBraille(
      {[&braille_display](const void* owner, const std::vector<std::string>& rows) {
         braille_display.ShowRows(owner, rows);
       },
       [&braille_display](const void* owner) { braille_display.Release(owner); }});
  base::TimelineMark("before the main window");
  shell::TForm1 form1(main_window);
  base::TimelineMark("main window created");
  form1.SetProgramName(programs.Name());
  std::unique_ptr<shell::TOpenProgramDialog> open_dialog;
  form1.SetOpenProgram([&] {
    if (!open_dialog) {
      open_dialog = std::make_unique<shell::TOpenProgramDialog>(speech, settings.language_base, &form1);
    }
    const std::string documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    const std::optional<std::string> chosen = open_dialog->Choose(
        shell::ListPrograms({base::DataFilePlace("programs", program_path), documents}),
        programs.Path());
    if (!chosen) return;
    // Kept as a full path: the next start may be from another folder.
    const std::string path =
        chosen->empty() ? std::string() : std::filesystem::absolute(*chosen).string();
    programs.Choose(path);
    form1.SetProgramName(programs.Name());
    settings_store.File().WriteString("program", "file", path);
  });
  // However the process ends, the audio output is closed and its recording completed.
  base::AddProcessEndHook([&] {
    form1.FreeSound();
    if (audio) audio->Shutdown();
  });
  // The screen review opens from the main window's keys and the input
  // dialog's, which both exist before it.
  const auto open_screen_review = [&review_window] {
    if (review_window != nullptr) review_window->OpenScreenReview();
  };
  input::MainWindowKeys main_window_keys({commands, speech, chords, held_keys, settings, memory,
                                          [&form1] {
                                            form1.FreeSound();
                                            base::EndProcess(0);
                                          },
                                          open_screen_review},
                                         form1);
  input::TForm2 form2({speech, memory, settings.language_base, commands, characters, chords,
                       settings, open_screen_review, &braille_display,
                       [&form1] { form1.braillekeyboarditem->trigger(); },
                       [&form1, &commands] {
                         const auto [first, last] = commands.QuestionRows();
                         return form1.RowsOnDesktop(first, last);
                       },
                       [&form1](int steps) { form1.ChangeFontSize(steps); }},
                      &form1);
  commands.SetInputDialog(&form2);
  shell::TForm3 form3(speech, settings, settings_store, &form1);
  speech::SpeechdVoice voice5(host, speech);
  speech.SetSystemVoice(&voice5);
  speech::TForm4 form4({speech, voice, settings_store.File(), settings.language_base}, &form1);
  form1.SetVoiceDialog(&form4);
  shell::TForm5 form5(
      speech, settings, [&] { commands.SoundStatement({1000}, 100, 1); }, &form1);
  review::TForm6 form6({speech, characters, commands, memory, settings.language_base,
                        &braille_display,
                        [&held_keys](int key) {
                          return key == Qt::Key_Up     ? held_keys.IsHeld(input::Key::kUp)
                                 : key == Qt::Key_Down ? held_keys.IsHeld(input::Key::kDown)
                                                       : false;
                        },
                        &settings.fontsize, [&form1](int steps) { form1.ChangeFontSize(steps); }},
                       &form1);
  review_window = &form6;
  user_keys.SetWindows(&form1, &form2, &form6);
  shell::TAboutbox aboutbox(speech, settings.language_base, &form1);
  form1.SetSettingsDialogs(&form3, &form5, &aboutbox);

  // The input dialog's answers: beside a screen reader, the main window taking
  // the keyboard back is not told until the run ends.
  QObject::connect(&form2, &QDialog::finished, &form1, [&form1] { form1.InputAnswered(); });

  // Beside a screen reader (Orca), the interface is left to it: it says what
  // the windows show, the run-time speaks through its speech server, and the
  // Braille display is its own. Known from the desktop's accessibility
  // registry ([speech] screenreader=auto), or as the settings say (on, off).
  input::DirectChordKeys direct_chord_keys(
      [&] { return speech.ScreenReaderListening() && settings.braillekeys; });
  const auto screen_reader_changed = [&](bool listening) {
    if (listening) direct_chord_keys.ComeFirst();
    speech.SetScreenReader(listening);
    braille_display.LeaveToScreenReader(listening);
    form1.ScreenReaderChanged(listening);
  };
  std::unique_ptr<base::ScreenReaderWatch> screen_reader_watch;
  switch (settings_store.ScreenReader()) {
    case base::ScreenReaderSetting::kOn:
      screen_reader_changed(true);
      break;
    case base::ScreenReaderSetting::kOff:
      break;
    case base::ScreenReaderSetting::kAuto:
      screen_reader_watch = std::make_unique<base::ScreenReaderWatch>(
          [&](bool listening) { base::Guarded([&] { screen_reader_changed(listening); })(); });
      break;
  }
  base::TimelineMark("all windows created");
  form1.show();
  // The system voice, when chosen, is connected once every window exists.
  QTimer::singleShot(0, &form1,
                     [&form1] { base::Guarded([&] { form1.ConnectSystemVoiceIfChosen(); })(); });
  if (parser.isSet(quit_when_ready_option)) {
    QTimer::singleShot(0, &app, [] {
      base::TimelineMark("ready and idle");
      QCoreApplication::quit();
    });
  }
  // Once the window is up and idle, eSpeak NG loads and lists its voices on a
  // thread of its own: a key can only reach the window after that.
  QTimer::singleShot(0, &app, [] { speech::StartLoadingEspeak(); });
  // Then the program says that it is there and how to start.
  QTimer::singleShot(0, &form1, base::Guarded([&form1] { form1.Greet(); }));
  // Soon after the window is ready, in idle time, the audio output, the
  // voice's stream and the voice list get ready, before the user can start
  // anything (a sound or a text wanted earlier makes them ready itself).
  QTimer::singleShot(kAudioWarmUpMs, &app, [&] {
    if (form1.DXSound() != nullptr && effects_output != nullptr) effects_output->Open();
    try {
      if (voice.Engine() != nullptr) voice.Engine()->Prepare();
    } catch (const std::exception&) {
      // A voice engine that cannot start stays without voices, as it always has.
    }
    base::Guarded([&] { voice.FillPendingVoiceList(); })();
    base::TimelineMark("audio and voices ready");
  });
  const int status = QApplication::exec();
  base::TimelineMark("event loop ended");
  // Everything is saved by now (the memory image as the window closed, the
  // settings at each change, the speech log line by line, the recording by its
  // hook): the process ends without taking every object apart.
  base::EndProcess(status);
}
