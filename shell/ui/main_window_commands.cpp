// The main window's commands: Start, Exit, Braille keyboard, Use SAPI5 voice,
// Voice, Sounds, Environment and About, and the window's closing.
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <algorithm>

#include "base/error.h"
#include "base/process_end.h"
#include "base/qt/error_boundary.h"
#include "base/qt/qt_text.h"
#include "settings/string_table.h"
#include "shell/ui/main_window.h"
#include "shell/ui/screen_reader_news.h"
#include "shell/ui/settings_dialogs.h"
#include "speech/ui/voice_dialog.h"

namespace shell {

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
  context_.speech.SpeakAndWait(String(settings::kSystemVoiceUnavailable), speech::Role::kNote);
}

void TForm1::usesapi5submenuClick() {
  // The action has toggled its check mark already.
  const bool checked = usesapi5submenu->isChecked();
  if (checked && !context_.speech.ConnectSystemVoice()) {
    SwitchToVoiceEngine();
    context_.settings_store.SaveSapi5(true);  // the choice holds from the next start
    PlaySignal(true);
    context_.speech.SpeakAndWait(String(settings::kSystemVoiceUnavailable), speech::Role::kNote);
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
  const int result = voice_dialog_->exec();
  ConfigureSpeechServer();
  if (result == QDialog::Accepted) {
    voice_dialog_->SaveVoiceSettings();
    voice_dialog_->LoadVoiceSettings();
    context_.speech.SpeakAndWait(String(19), speech::Role::kNote);
  } else {
    context_.speech.SpeakAndWait(base::FromQString(windowTitle()), speech::Role::kEcho);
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
  for (QAction* item : {Startsubmenu, opensubmenu, soundssubmenu, environmentsubmenu, usesapi5submenu}) {
    item->setEnabled(!running);
  }
  helpmenu->setEnabled(!running);
  // At the end of a run the Voice item follows Use SAPI5 voice alone.
  Voicesubmenu->setEnabled(!running && !usesapi5submenu->isChecked());
}

void TForm1::soundssubmenuClick() {
  if (sounds_dialog_ == nullptr) return;
  TForm5& dialog = *sounds_dialog_;
  speech::SpeechFlags& flags = context_.speech.Flags();
  dialog.voicecheckbox->setChecked(flags.voice_allowed);
  dialog.talvorsoundschk->setChecked(context_.settings.talvorsounds);
  dialog.sndvoltrackbar->setValue(TForm5::PositionOf(context_.settings.sndvolume));
  dialog.sndvoltrackbar->setEnabled(context_.settings.talvorsounds);
  const int remembered = context_.settings.sndvolume;
  dialog.voicecheckbox->setFocus();
  if (dialog.exec() != QDialog::Accepted) {
    context_.settings.sndvolume = remembered;
    return;
  }
  if (dialog.voicecheckbox->isChecked() && !flags.voice_allowed) {
    if (!flags.sapi4_available) {
      dialog.voicecheckbox->setChecked(false);
      base::ShowMessage(base::ToQString(String(40)));
    } else if (context_.voice != nullptr) {
      context_.voice->FillVoiceList();
      context_.voice->SelectVoiceEngine();
      if (voice_dialog_ != nullptr) voice_dialog_->SaveVoiceSettings();
    }
  }
  flags.voice_allowed = dialog.voicecheckbox->isChecked();
  Voicesubmenu->setEnabled(flags.voice_allowed && !usesapi5submenu->isChecked());
  context_.settings.talvorsounds = dialog.talvorsoundschk->isChecked();
  context_.settings_store.SaveSettings();
}

void TForm1::environmentsubmenuClick() {
  if (environment_dialog_ == nullptr) return;
  TForm3& dialog = *environment_dialog_;
  const int index = std::min(context_.settings.language_base / 1000 - 1, dialog.Count() - 1);
  dialog.SetItemIndex(index);
  const int remembered_index = dialog.ItemIndex();
  const int remembered_base = context_.settings.language_base;
  dialog.FocusLanguages();
  if (dialog.exec() != QDialog::Accepted) {
    context_.settings.language_base = remembered_base;
    return;
  }
  context_.settings_store.SaveLanguage();
  // Worded in the newly chosen language.
  if (dialog.ItemIndex() != remembered_index) base::ShowMessage(base::ToQString(String(6)));
}

void TForm1::aboutsubmenuClick() {
  if (about_box_ != nullptr) about_box_->exec();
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
    ConfigureSpeechServer();
    if (context_.speech.ScreenReaderListening()) screen_reader_news_->RunStarted();
    context_.commands.RunOnce(context_.program);
  } catch (...) {
    screen_reader_news_->RunEnded();
    SetRunning(false);  // a failed run leaves the menu usable
    throw;
  }
  screen_reader_news_->RunEnded();
  SetRunning(false);
}

void TForm1::exitsubmenuClick() {
  context_.memory.SaveForExit();  // a first failure is shown and the program stays
  if (Startsubmenu->isEnabled()) {
    close();
  } else {
    FreeSound();
    base::EndProcess(0);  // a run is in progress: its nested waits are not unwound
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  try {
    context_.memory.SaveForExit();
  } catch (const base::Error& error) {
    // The first exit that cannot save does not end the program; the next does.
    event->ignore();
    base::ShowError(QString::fromStdString(base::ErrorText(error)));
    return;
  }
  FreeSound();
  // Closed during a run (by the window system): end the process as Exit does.
  if (!Startsubmenu->isEnabled()) base::EndProcess(0);
  event->accept();
}

}  // namespace shell
