#include "shell/ui/main_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/process_end.h"
#include "base/qt/error_boundary.h"
#include "base/qt/qt_text.h"
#include "settings/string_table.h"
#include "speech/ui/voice_dialog.h"

namespace shell {
namespace {

// A control's accessible name is its caption without the access-key mark.
QString AccessibleName(QString caption) { return caption.remove('&'); }

}  // namespace

TForm1::TForm1(MainWindowContext context, QWidget* parent)
    : QMainWindow(parent),
      printmemo(new QPlainTextEdit(this)),
      Programmenu(menuBar()->addMenu(QString())),
      Startsubmenu(Programmenu->addAction(QString())),
      exitsubmenu(Programmenu->addAction(QString())),
      settingsmenu(menuBar()->addMenu(QString())),
      braillekeyboarditem(settingsmenu->addAction(QString())),
      Voicesubmenu(settingsmenu->addAction(QString())),
      usesapi5submenu(settingsmenu->addAction(QString())),
      Timer(new QTimer(this)),
      context_(std::move(context)) {
  setObjectName("Form1");
  resize(500, 350);
  printmemo->setObjectName("printmemo");
  printmemo->setReadOnly(true);
  printmemo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  printmemo->setUndoRedoEnabled(false);  // only the run-time writes; keep no history
  printmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  printmemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setCentralWidget(printmemo);
  printmemo->setFocus();  // the window's one control: its keys come here
  Programmenu->setObjectName("Programmenu");
  Startsubmenu->setObjectName("Startsubmenu");
  Startsubmenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  exitsubmenu->setObjectName("exitsubmenu");
  settingsmenu->setObjectName("settingsmenu");
  braillekeyboarditem->setObjectName("braillekeyboarditem");
  braillekeyboarditem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  braillekeyboarditem->setCheckable(true);
  Voicesubmenu->setObjectName("Voicesubmenu");
  Voicesubmenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  Voicesubmenu->setEnabled(false);
  usesapi5submenu->setObjectName("usesapi5submenu");
  usesapi5submenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  usesapi5submenu->setCheckable(true);
  usesapi5submenu->setVisible(false);
  Timer->setObjectName("Timer");
  connect(Startsubmenu, &QAction::triggered, this, base::Guarded([this] { StartsubmenuClick(); }));
  connect(exitsubmenu, &QAction::triggered, this, base::Guarded([this] { exitsubmenuClick(); }));
  connect(braillekeyboarditem, &QAction::triggered, this,
          base::Guarded([this] { braillekeyboarditemClick(); }));
  connect(Voicesubmenu, &QAction::triggered, this, base::Guarded([this] { VoicesubmenuClick(); }));
  connect(usesapi5submenu, &QAction::triggered, this,
          base::Guarded([this] { usesapi5submenuClick(); }));
  connect(Timer, &QTimer::timeout, this, base::Guarded([this] { TimerTimer(); }));
  context_.commands.Screen().SetObserver(this);
  context_.speech.OnSystemVoiceLost([this] { SystemVoiceLost(); });
  FormCreate();
}

TForm1::~TForm1() {
  context_.speech.OnSystemVoiceLost(nullptr);
  context_.commands.SetToneTimer(nullptr);
  context_.commands.SetWaveCollection(nullptr);
  context_.commands.Screen().SetObserver(nullptr);
  FreeSound();
}

std::string TForm1::String(int number) const {
  return settings::TResourceLocalizer::GetString(context_.settings.language_base, number);
}

void TForm1::FormCreate() {
  // A failing step ends the creation there; the window stays.
  try {
    FormCreateSteps();
  } catch (const base::Error& error) {
    base::ShowError(QString::fromStdString(base::ErrorText(error)));
  }
}

void TForm1::FormCreateSteps() {
  context_.settings_store.LoadLanguage();

  setWindowTitle(base::ToQString(
      String(1) + " - " + text::Utf8ToCp1250(settings::ProgramTitleName(context_.program_path))));
  Programmenu->setTitle(base::ToQString(String(2)));
  Startsubmenu->setText(base::ToQString(String(3)));
  exitsubmenu->setText(base::ToQString(String(33)));
  settingsmenu->setTitle(base::ToQString(String(4)));
  Voicesubmenu->setText(base::ToQString(String(38) + "..."));
  usesapi5submenu->setText(base::ToQString(String(27)));
  braillekeyboarditem->setText(base::ToQString(String(46)));
  printmemo->setAccessibleName(AccessibleName(windowTitle()));

  context_.commands.PrepareScreen();

  speech::SpeechFlags& flags = context_.speech.Flags();
  flags.engine_ready = flags.sapi5 = flags.voice_allowed = false;
  context_.settings.talvorsounds = true;
  context_.settings.sndvolume = 0;
  context_.settings.braillekeys = false;

  if (context_.voice != nullptr) context_.voice->PrepareSapi4();
  usesapi5submenu->setVisible(true);
  context_.settings_store.LoadSettings();
  braillekeyboarditem->setChecked(context_.settings.braillekeys);
  usesapi5submenu->setChecked(context_.settings.use_sapi5);
  flags.sapi5 = flags.engine_ready = context_.settings.use_sapi5;
  Voicesubmenu->setEnabled(flags.voice_allowed && !usesapi5submenu->isChecked());

  context_.memory.Zero();
  context_.memory.LoadMemoryImage();

  dx_sound_ = std::make_unique<sound::TDXSound>(context_.open_sound_device);
  dx_sound_->Initialize();
  wave_list_ = std::make_unique<sound::TDXWaveList>();
  wave_list_->SetDXSound(dx_sound_.get());
  context_.commands.SetWaveCollection(&wave_list_->Items);
  context_.commands.SetToneTimer(this);

  const std::string sounds_path = context_.locate_data_file("sounds.dat");
  if (!std::filesystem::exists(sounds_path)) {
    // The program cannot do without its sounds: say so, then end.
    base::ShowErrorAndEnd(base::ToQString(String(42) + " sounds.dat"), 1);
  }
  wave_list_->Items.LoadFromFile(sounds_path);

  if (context_.braille_table != nullptr &&
      input::LoadBrailleTable(context_.locate_data_file("czech.tbt"), *context_.braille_table)) {
    // Never written past the table: the user hears once that some were left out.
    base::ShowMessage(base::ToQString(String(settings::kBrailleTableSurplus)));
  }
  if (context_.chords != nullptr) {
    context_.chords->prefix.clear();
    context_.chords->complete_at_last_release = context_.settings.chord_commit_last;
  }
  if (context_.spoken_names != nullptr) {
    input::LoadKeyFile(context_.locate_data_file(String(24) + ".tky"), *context_.spoken_names);
  }
}

void TForm1::FreeSound() {
  context_.commands.SetWaveCollection(nullptr);
  dx_sound_.reset();
  wave_list_.reset();
}

void TForm1::Start(int interval_ms) {
  if (interval_ms > 0) {
    Timer->start(interval_ms);
  } else {
    Timer->stop();  // an interval of 0 never ticks
  }
}

void TForm1::Stop() { Timer->stop(); }

void TForm1::TimerTimer() { context_.commands.TimerTimer(); }

void TForm1::ConnectSystemVoiceIfChosen() {
  if (usesapi5submenu->isChecked() && !context_.speech.ConnectSystemVoice()) SystemVoiceLost();
}

void TForm1::SwitchToVoiceEngine() {
  speech::SpeechFlags& flags = context_.speech.Flags();
  usesapi5submenu->setChecked(false);
  context_.settings.use_sapi5 = false;
  flags.sapi5 = false;
  flags.engine_ready = false;
  // The user chose to hear the program: the voice engine speaks in its place.
  flags.voice_allowed = true;
  if (context_.voice != nullptr) {
    if (context_.voice->VoiceList().empty()) context_.voice->FillVoiceList();
    context_.voice->SelectVoiceEngine();
  }
  Voicesubmenu->setEnabled(Startsubmenu->isEnabled());  // not during a run
}

void TForm1::SystemVoiceLost() {
  SwitchToVoiceEngine();
  context_.speech.SpeakAndWait(String(settings::kSystemVoiceUnavailable));
}

void TForm1::usesapi5submenuClick() {
  // The action has toggled its check mark already.
  const bool checked = usesapi5submenu->isChecked();
  if (checked && !context_.speech.ConnectSystemVoice()) {
    SwitchToVoiceEngine();
    context_.settings_store.SaveSapi5(true);  // the choice holds from the next start
    PlaySignal(true);
    context_.speech.SpeakAndWait(String(settings::kSystemVoiceUnavailable));
    return;
  }
  speech::SpeechFlags& flags = context_.speech.Flags();
  flags.sapi5 = flags.engine_ready = checked;
  context_.settings.use_sapi5 = checked;
  Voicesubmenu->setEnabled(!checked);
  context_.settings_store.SaveSapi5(checked);
  PlaySignal(checked);
}

void TForm1::VoicesubmenuClick() {
  speech::SpeechFlags& flags = context_.speech.Flags();
  if (!flags.voice_allowed) {
    base::ShowMessage(base::ToQString(String(18)));
    return;
  }
  if (voice_dialog_ == nullptr || context_.voice == nullptr) return;
  if (!flags.engine_ready) {
    context_.voice->SelectVoiceEngine();
    voice_dialog_->SaveVoiceSettings();
  }
  voice_dialog_->LoadVoiceSettings();
  voice_dialog_->voicelist->setFocus();
  if (voice_dialog_->exec() == QDialog::Accepted) {
    voice_dialog_->SaveVoiceSettings();
    voice_dialog_->LoadVoiceSettings();
    context_.speech.SpeakAndWait(String(19));
  } else {
    context_.speech.SpeakAndWait(base::FromQString(windowTitle()));
  }
}

void TForm1::PlaySignal(bool rising) {
  constexpr int kInstrument = 3;
  constexpr int kDurationMs = 50;
  context_.commands.SoundStatement({rising ? 400.0 : 600.0}, kDurationMs, kInstrument);
  context_.commands.SoundStatement({rising ? 600.0 : 400.0}, kDurationMs, kInstrument);
}

void TForm1::braillekeyboarditemClick() {
  // The action has toggled itself already; the command sets the mark in its own order.
  const bool was_checked = !braillekeyboarditem->isChecked();
  braillekeyboarditem->setChecked(was_checked);
  if (was_checked) {
    braillekeyboarditem->setChecked(false);
    PlaySignal(false);
  } else {
    PlaySignal(true);
    braillekeyboarditem->setChecked(true);
  }
  context_.settings.braillekeys = braillekeyboarditem->isChecked();
  context_.settings_store.SaveSettings();
}

void TForm1::SetRunning(bool running) {
  Startsubmenu->setEnabled(!running);
  usesapi5submenu->setEnabled(!running);
  Voicesubmenu->setEnabled(!running && !usesapi5submenu->isChecked());
}

void TForm1::StartsubmenuClick() {
  if (!Startsubmenu->isEnabled()) return;  // a run is in progress
  SetRunning(true);
  try {
    speech::SpeechFlags& flags = context_.speech.Flags();
    if (!usesapi5submenu->isChecked() && voice_dialog_ != nullptr && flags.voice_allowed) {
      voice_dialog_->LoadVoiceSettings();
      if (!flags.engine_ready && context_.voice != nullptr) {
        context_.voice->SelectVoiceEngine();
        voice_dialog_->SaveVoiceSettings();
        voice_dialog_->LoadVoiceSettings();
      }
    }
    context_.commands.RunOnce(context_.program);
  } catch (...) {
    SetRunning(false);  // a failed run leaves the menu usable
    throw;
  }
  SetRunning(false);
}

void TForm1::exitsubmenuClick() {
  context_.memory.SaveMemoryImage();
  if (Startsubmenu->isEnabled()) {
    close();
  } else {
    FreeSound();
    base::EndProcess(0);  // a run is in progress: its nested waits are not unwound
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  try {
    context_.memory.SaveMemoryImage();
  } catch (const base::Error& error) {
    // An exit that cannot save does not end the program.
    event->ignore();
    base::ShowError(QString::fromStdString(base::ErrorText(error)));
    return;
  }
  FreeSound();
  // Closed during a run (by the window system): end the process as Exit does.
  if (!Startsubmenu->isEnabled()) base::EndProcess(0);
  event->accept();
}

void TForm1::ScreenPrepared() {
  QStringList lines;
  for (const std::string& row : context_.commands.Screen().Rows()) {
    lines << base::ToDisplayText(row);
  }
  printmemo->setPlainText(lines.join('\n'));
}

void TForm1::RowChanged(int row) {
  QTextCursor cursor(printmemo->document()->findBlockByNumber(row));
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(base::ToDisplayText(context_.commands.Screen().Row(row)));
}

void TForm1::ScrolledUp() {
  QTextCursor cursor(printmemo->document());
  cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.movePosition(QTextCursor::End);
  cursor.insertBlock();
}

}  // namespace shell
