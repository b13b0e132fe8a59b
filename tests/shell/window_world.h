// Everything the main window needs, over fakes and a temporary directory that
// stands for the program's folder (program file "geometrie", its settings file
// "geometrie.ini", and ram.dat). Errors are recorded instead of shown.
#pragma once

#include <QStringList>
#include <cstdio>
#include <memory>

#include "base/cp1250.h"
#include "base/interface_braille.h"
#include "base/process_end.h"
#include "base/qt/error_boundary.h"
#include "braille/braille_display.h"
#include "input/ui/held_keys.h"
#include "input/ui/input_dialog.h"
#include "input/ui/main_window_keys.h"
#include "program/talvorprog.h"
#include "review/ui/review_window.h"
#include "runtime/memory_image.h"
#include "runtime/talvor_commands.h"
#include "settings/settings.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_dialogs.h"
#include "speech/sapi4_voice.h"
#include "speech/ui/voice_dialog.h"
#include "tests/support/fake_engines.h"
#include "tests/support/fake_sound_device.h"
#include "tests/support/recording_braille_link.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class WindowWorld {
 public:
  explicit WindowWorld(char decimal_separator = ',') : separator(decimal_separator) {
    speech.SetVoiceEngine(&engine);
    previous_reporter = base::SetErrorReporter([this](const QString& m) {
      errors << m;
      std::fprintf(stderr, "message: %s\n", m.toStdString().c_str());  // death tests read it
    });
    WriteFile(SoundsPath(), SmallSoundLibrary());
    // The interface shows itself on the Braille display, as in the program.
    previous_braille = base::SetInterfaceBraille(
        {[this](const void* owner, const std::vector<std::string>& rows) {
           braille_display.ShowRows(owner, rows);
         },
         [this](const void* owner) { braille_display.Release(owner); }});
    // The Braille table and the key files the program ships.
    for (const char* name : {"czech.tbt", "czech.tky", "english.tky", "slovak.tky"}) {
      WriteFile(dir.File(name), ReadFile(std::string(GEOMETRIE_RUN_DIR) + "/" + name));
    }
  }

  ~WindowWorld() {
    if (form) form->SetVoiceDialog(nullptr);
    voice_dialog.reset();
    commands.SetInputDialog(nullptr);
    dialog.reset();
    review.reset();
    if (form) form->SetSettingsDialogs(nullptr, nullptr, nullptr);
    environment.reset();
    sounds.reset();
    about.reset();
    keys.reset();
    form.reset();
    base::SetErrorReporter(previous_reporter);
    base::SetInterfaceBraille(previous_braille);
  }

  shell::TForm1& CreateForm() {
    shell::MainWindowContext context{commands,
                                     memory,
                                     settings,
                                     store,
                                     speech,
                                     ProgramPath(),
                                     program,
                                     [this] { return OpenSoundDevice(); },
                                     [this](const std::string& name) { return dir.File(name); }};
    if (use_voice) context.voice = &voice;
    context.braille = &braille_display;
    context.braille_table = &braille_table;
    context.spoken_names = &spoken_names;
    context.chords = &chords;
    keys.reset();
    form = std::make_unique<shell::TForm1>(context);
    keys = std::make_unique<input::MainWindowKeys>(
        input::MainWindowKeysContext{commands, speech, chords, held_keys, settings, memory,
                                     [this] {
                                       form->FreeSound();
                                       base::EndProcess(0);
                                     },
                                     [this] { OpenScreenReview(); }},
        *form);
    return *form;
  }

  // The environment and sounds dialogs and the about box, after the main window.
  void CreateSettingsDialogs() {
    if (!form) CreateForm();
    environment = std::make_unique<shell::TForm3>(speech, settings, store, form.get());
    sounds = std::make_unique<shell::TForm5>(
        speech, settings, [this] { commands.SoundStatement({1000}, 100, 1); }, form.get());
    about = std::make_unique<shell::TAboutbox>(speech, settings.language_base, form.get());
    form->SetSettingsDialogs(environment.get(), sounds.get(), about.get());
  }

  // The screen review window, after the main window; Up and Down (in the main
  // window and in the input dialog) open it from then on.
  review::TForm6& CreateReview() {
    if (!form) CreateForm();
    review = std::make_unique<review::TForm6>(
        review::ReviewContext{speech, characters, commands, memory, settings.language_base,
                              &braille_display, [this](int key) { return key == held_key; },
                              &settings.fontsize, [this](int steps) { form->ChangeFontSize(steps); }},
        form.get());
    open_screen_review = [this] { review->OpenScreenReview(); };
    return *review;
  }
  int held_key = 0;  // the arrow the review finds held as it opens
  void OpenScreenReview() {
    if (open_screen_review) open_screen_review();
  }

  // The main window (made with the voice engine's state), then the voice dialog.
  speech::TForm4& CreateVoiceDialog() {
    use_voice = true;
    if (!form) CreateForm();
    voice_dialog = std::make_unique<speech::TForm4>(
        speech::VoiceDialogContext{speech, voice, store.File(), settings.language_base},
        form.get());
    form->SetVoiceDialog(voice_dialog.get());
    return *voice_dialog;
  }

  // The main window, then the input dialog, as the program makes them.
  input::TForm2& CreateInputDialog() {
    if (!form) CreateForm();
    dialog = std::make_unique<input::TForm2>(
        input::InputDialogContext{speech, memory, settings.language_base, commands, characters,
                                  chords, settings, [this] { OpenScreenReview(); },
                                  &braille_display,
                                  [this] { form->braillekeyboarditem->trigger(); },
                                  [this] {
                                    const auto [first, last] = commands.QuestionRows();
                                    return form->RowsOnDesktop(first, last);
                                  },
                                  [this](int steps) { form->ChangeFontSize(steps); }},
        form.get());
    commands.SetInputDialog(dialog.get());
    return *dialog;
  }

  // The texts the voice engine was given, in order, as UTF-8.
  std::vector<std::string> Utterances() const {
    std::vector<std::string> texts;
    const FakeVoiceEngine& speaking = use_voice ? *voice_engine : engine;
    for (const auto& spoken : speaking.Spoken()) texts.push_back(text::Cp1250ToUtf8(spoken.text));
    return texts;
  }

  // The screen's rows as UTF-8 without their trailing blanks.
  std::vector<std::string> ScreenRows() const {
    std::vector<std::string> rows;
    for (const auto& row : screen.Rows()) {
      std::string utf8 = text::Cp1250ToUtf8(row);
      utf8.erase(utf8.find_last_not_of(' ') + 1);
      rows.push_back(utf8);
    }
    return rows;
  }

  std::string ProgramPath() const { return dir.File("geometrie"); }
  std::string IniPath() const { return dir.File("geometrie.ini"); }
  std::string RamPath() const { return dir.File("ram.dat"); }
  std::string SoundsPath() const { return dir.File("sounds.dat"); }

  // The device the window opens: a fake one in virtual time, or none at all.
  std::unique_ptr<sound::SoundDevice> OpenSoundDevice() {
    if (!sound_card) return nullptr;
    auto device = std::make_unique<FakeSoundDevice>(host);
    sound_device = device.get();
    return device;
  }
  // The names of the sound items played, in order (an item's master buffer is
  // made in the library's order, so its id is the item's index).
  std::vector<std::string> SoundsPlayed() const {
    std::vector<std::string> names;
    for (int master : sound_device->Played())
      names.push_back(form->WaveList()->Items.At(master).Name());
    return names;
  }
  // The index of a sound item in the library (and so of its master buffer).
  std::size_t ItemIndex(const std::string& name) const {
    sound::TWaveCollection& items = form->WaveList()->Items;
    for (std::size_t i = 0; i < items.Count(); ++i) {
      if (items.At(i).Name() == name) return i;
    }
    return items.Count();
  }
  // The sound items' buffers in the order they were made.
  const std::vector<std::shared_ptr<FakeBufferState>>& SoundBuffers() const {
    return sound_device->Buffers();
  }

  TempDir dir;
  FakeHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  FakeVoiceEngine engine{host, speech};
  runtime::VirtualScreen screen;
  settings::Settings settings;
  char separator;
  runtime::TalvorCommands commands{{screen, speech, host, host, separator, settings}};
  runtime::MemoryImage memory{RamPath()};
  settings::SettingsStore store{IniPath(), settings, speech.Flags().voice_allowed,
                                speech.Flags().sapi4_available};
  std::function<void(runtime::TalvorCommands&)> program = program::RunProgram;
  bool sound_card = true;
  FakeSoundDevice* sound_device = nullptr;
  QStringList errors;
  std::unique_ptr<shell::TForm1> form;
  std::unique_ptr<input::TForm2> dialog;
  // The voice engine as the program makes it (a fake), used when use_voice is set.
  bool use_voice = false;
  FakeVoiceEngine* voice_engine = nullptr;
  speech::Sapi4Voice voice{speech, [this] {
                             auto made = std::make_unique<FakeVoiceEngine>(host, speech);
                             made->SetSelected(false);  // as a real engine: no voice yet
                             voice_engine = made.get();
                             return made;
                           }};
  std::unique_ptr<speech::TForm4> voice_dialog;
  // A Braille display of 40 cells, which every window shows on.
  RecordingBrailleLink braille_link;
  braille::BrailleDisplay braille_display{&braille_link};
  input::BrailleTable braille_table;
  speech::SpokenNames spoken_names;
  input::HeldKeyTracker held_keys;
  input::ChordKeyboard chords{braille_table, held_keys};
  speech::CharacterSpeech characters{speech, spoken_names,
                                     [this] { commands.SoundStatement({2000}, 20, 1); }};
  std::function<void()> open_screen_review;  // what Up and Down open
  std::unique_ptr<input::MainWindowKeys> keys;
  std::unique_ptr<review::TForm6> review;
  std::unique_ptr<shell::TForm3> environment;
  std::unique_ptr<shell::TForm5> sounds;
  std::unique_ptr<shell::TAboutbox> about;

 private:
  base::ErrorReporter previous_reporter;
  base::InterfaceBraille previous_braille;
};

}  // namespace testing_support
