/*
 * Builds the voice settings dialog in code and keeps it in step with the Sapi4Voice held in the
 * context. Changes the user makes in the list and sliders go to the voice at once. The voice
 * reports its state back through the View methods, and updating_ keeps those programmatic updates
 * from being sent back to it. An event filter on every control speaks each focus change and shows
 * it on the Braille display. The first window activation after the dialog opens announces the
 * title and the voice once the event loop has turned. The last two methods store and restore the
 * chosen voice and its slider positions in the settings file's Voice section.
 */
#include "speech/ui/voice_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/interface_braille.h"
#include "base/qt/error_boundary.h"
#include "base/qt/focus_speech.h"
#include "base/qt/qt_text.h"
#include "settings/string_table.h"
#include "speech/engine_text.h"

namespace speech {
namespace {

// The voice list tells assistive technology of its current item as a focus
// only while it has the focus: the list is refilled while the dialog is hidden
// (at each Start), and a focus on a hidden window misleads the screen reader.
class VoiceList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    if (hasFocus()) {
      QListWidget::currentChanged(current, previous);
    } else {
      QAbstractItemView::currentChanged(current, previous);  // all but the focus news
    }
  }
};

}  // namespace

TForm4::TForm4(VoiceDialogContext context, QWidget* parent)
    : QDialog(parent),
      voicelist(new VoiceList(this)),
      voicestatic(new QLabel(this)),
      pitchtb(new QSlider(Qt::Horizontal, this)),
      pitchstatic(new QLabel(this)),
      speedtb(new QSlider(Qt::Horizontal, this)),
      speedstatic(new QLabel(this)),
      volumetb(new QSlider(Qt::Horizontal, this)),
      volumestatic(new QLabel(this)),
      vyberhlasbitbtn(new QPushButton(this)),
      closebitbtn(new QPushButton(this)),
      context_(context) {
  setObjectName("Form4");
  auto* layout = new QGridLayout(this);
  layout->addWidget(voicestatic, 0, 0);
  layout->addWidget(voicelist, 1, 0, 1, 2);
  layout->addWidget(pitchstatic, 2, 0);
  layout->addWidget(pitchtb, 2, 1);
  layout->addWidget(speedstatic, 3, 0);
  layout->addWidget(speedtb, 3, 1);
  layout->addWidget(volumestatic, 4, 0);
  layout->addWidget(volumetb, 4, 1);
  layout->addWidget(vyberhlasbitbtn, 5, 0);
  layout->addWidget(closebitbtn, 5, 1);
  voicestatic->setBuddy(voicelist);
  pitchstatic->setBuddy(pitchtb);
  speedstatic->setBuddy(speedtb);
  volumestatic->setBuddy(volumetb);
  vyberhlasbitbtn->setDefault(true);
  setTabOrder(voicelist, pitchtb);
  setTabOrder(pitchtb, speedtb);
  setTabOrder(speedtb, volumetb);
  setTabOrder(volumetb, vyberhlasbitbtn);
  setTabOrder(vyberhlasbitbtn, closebitbtn);
  for (QSlider* bar : {pitchtb, speedtb, volumetb}) {
    bar->setRange(0, 10);
    bar->setSingleStep(1);
    bar->setPageStep(2);
    bar->setEnabled(false);
  }
  for (QLabel* label : {pitchstatic, speedstatic, volumestatic}) label->setEnabled(false);
  // Every control is filtered so that eventFilter sees each FocusIn and can announce the control.
  for (QWidget* control : std::initializer_list<QWidget*>{voicelist, pitchtb, speedtb, volumetb,
                                                          vyberhlasbitbtn, closebitbtn}) {
    control->installEventFilter(this);
  }
  connect(vyberhlasbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(closebitbtn, &QPushButton::clicked, this, &QDialog::reject);
  // VoiceListChanged sets the current row with updating_ raised, so refilling the list does not
  // select and pick the voice again.
  connect(voicelist, &QListWidget::currentRowChanged, this, base::Guarded([this] {
            if (updating_) return;
            context_.voice.SetSelectedIndex(voicelist->currentRow());
            context_.voice.PickVoice();  // voicelistClick
          }));
  const std::pair<QSlider*, Attribute> bars[] = {
      {pitchtb, Attribute::kPitch}, {speedtb, Attribute::kSpeed}, {volumetb, Attribute::kVolume}};
  for (const auto& [bar, attribute] : bars) {
    // A structured binding cannot be captured by a lambda before C++20, so attribute is copied
    // into an init-capture.
    connect(bar, &QSlider::valueChanged, this, [this, attribute = attribute](int position) {
      if (updating_) return;
      // Guarded is built and called on the spot, so an exception from SetPosition is shown and
      // spoken as an error box instead of leaving the slot.
      base::Guarded([&] { context_.voice.SetPosition(attribute, position); })();
    });
  }
  // The view is registered before FormCreate runs, so it is in place by the time FormCreate fills
  // the voice list.
  context_.voice.SetView(this);
  // A failure while filling the dialog is shown to the user, and the dialog is still constructed
  // without the voice list.
  try {
    FormCreate();
  } catch (const std::exception& error) {
    base::ShowError(QString::fromStdString(base::ErrorText(error)));
  }
}

// Unregisters the view so the voice does not call back into a destroyed dialog.
TForm4::~TForm4() { context_.voice.SetView(nullptr); }

std::string TForm4::String(int number) const {
  // Each caption is looked up by its number relative to the chosen language's base.
  return settings::TResourceLocalizer::GetString(context_.language_base, number);
}

void TForm4::FormCreate() {
  // The system voice is an optional service: it is connected when it is used,
  // so that its absence never keeps the voice engine from speaking.
  setWindowTitle(base::ToQString(String(11)));
  voicestatic->setText(base::ToQString(String(12)));
  pitchstatic->setText(base::ToQString(String(13)));
  speedstatic->setText(base::ToQString(String(14)));
  volumestatic->setText(base::ToQString(String(15)));
  vyberhlasbitbtn->setText(base::ToQString(String(16)));
  closebitbtn->setText(base::ToQString(String(17)));
  // Accessible names drop the '&' accelerator marks, so a screen reader does not read them.
  voicelist->setAccessibleName(voicestatic->text().remove('&'));
  pitchtb->setAccessibleName(pitchstatic->text().remove('&'));
  speedtb->setAccessibleName(speedstatic->text().remove('&'));
  volumetb->setAccessibleName(volumestatic->text().remove('&'));
  // Whether the voice may be used is read from the settings file, defaulting to true; only then is
  // the voice list filled.
  context_.speech.Flags().voice_allowed =
      context_.settings_file.ReadBool("voice", "voiceallowed", true);
  if (context_.speech.Flags().voice_allowed) context_.voice.FillVoiceList();
}

bool TForm4::DialogActive() const { return isVisible() && isActiveWindow(); }

void TForm4::VoiceListChanged() {
  updating_ = true;
  voicelist->clear();
  for (const std::string& name : context_.voice.VoiceList())
    voicelist->addItem(base::ToQString(name));
  voicelist->setCurrentRow(context_.voice.SelectedIndex());
  updating_ = false;
}

QSlider* TForm4::Slider(Attribute attribute) const {
  // Any value other than kPitch or kSpeed falls through to the volume slider, so the function
  // always returns a widget.
  switch (attribute) {
    case Attribute::kPitch:
      return pitchtb;
    case Attribute::kSpeed:
      return speedtb;
    case Attribute::kVolume:
      break;
  }
  return volumetb;
}

QLabel* TForm4::Label(Attribute attribute) const {
  switch (attribute) {
    case Attribute::kPitch:
      return pitchstatic;
    case Attribute::kSpeed:
      return speedstatic;
    case Attribute::kVolume:
      break;
  }
  return volumestatic;
}

void TForm4::ResetAudioIfActive() {
  // Engine() may be null, in which case nothing is reset.
  if (DialogActive() && context_.voice.Engine()) context_.voice.Engine()->ResetAudio();
}

void TForm4::TrackBarChanged(Attribute attribute) {
  const TrackBar& state = context_.voice.Bar(attribute);
  QSlider* bar = Slider(attribute);
  updating_ = true;
  // The range is set before the value, otherwise the position would be clamped to the old range.
  // For example, a position of 50 set while the range is still 0..10 would become 10.
  bar->setRange(state.minimum, state.maximum);
  bar->setValue(state.position);
  bar->setTickInterval(state.tick_spacing);
  bar->setEnabled(state.enabled);
  Label(attribute)->setEnabled(state.enabled);
  updating_ = false;
}

bool TForm4::event(QEvent* event) {
  // Only the first activation since opening is announced. activating_ keeps a second
  // WindowActivate from queueing the announcement twice before the first runs.
  if (event->type() == QEvent::WindowActivate && !activated_ && !activating_) {
    // Said once the activation is complete and the list has the focus, so that
    // assistive technology hears of the focus first and keys are not held up.
    activating_ = true;
    // The zero timer defers the announcement until the activation has finished and the focus has
    // settled.
    QTimer::singleShot(0, this, base::Guarded([this] {
      if (!activating_) return;  // closed meanwhile
      activating_ = false;
      FormActivate();
    }));
  }
  return QDialog::event(event);
}

void TForm4::FormActivate() {
  base::ShowOnBraille(this, {String(11)});
  context_.speech.SpeakAndWait(String(11), Role::kEcho);
  SayControl(base::FromQString(voicestatic->text()) + " " + context_.voice.SelectedName());
  // activated_ is set only after the announcement, so voicelistEnter stays silent for the focus
  // the list got on opening.
  activated_ = true;
}

void TForm4::SayControl(const std::string& text) {
  // On the Braille display below the title, which panning left reads again.
  base::ShowOnBraille(this, {String(11), WithoutAccessKeyMarks(text)});
  context_.speech.SpeakAndWait(text, Role::kEcho);
}

void TForm4::done(int result) {
  base::ReleaseBraille(this);
  // Clearing both flags lets the next opening announce itself again. Clearing activating_ also
  // makes a still-pending activation timer do nothing.
  activated_ = activating_ = false;  // FormClose
  // With no remembered control, the first focus after reopening is again treated as the opening
  // focus.
  active_control_ = nullptr;
  QDialog::done(result);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  // A FocusIn on the control that already had the focus, such as when the window is reactivated,
  // is not announced again.
  if (event->type() == QEvent::FocusIn && watched != active_control_) {
    const bool opening = active_control_ == nullptr;
    active_control_ = watched;
    // The focus the dialog gives as it opens is covered by its announcement.
    if (opening && !activated_) return QDialog::eventFilter(watched, event);
    // The announcement runs after the focus change has been handled. The lambda dispatches on
    // which control got the focus: the list, one of the two buttons, or one of the three sliders.
    base::SayAfterwards(static_cast<QWidget*>(watched), [this, watched] {
      if (watched == voicelist) voicelistEnter();
      if (watched == vyberhlasbitbtn || watched == closebitbtn) {
        ButtonEnter(static_cast<QPushButton*>(watched));
      }
      for (Attribute attribute : {Attribute::kPitch, Attribute::kSpeed, Attribute::kVolume}) {
        if (watched == Slider(attribute)) TrackBarEnter(attribute);
      }
    });
  }
  return QDialog::eventFilter(watched, event);
}

void TForm4::voicelistEnter() {
  // The list's focus announcement waits for the dialog's own announcement, which already names the
  // selected voice.
  if (!activated_) return;  // the opening announcement has said it already
  ResetAudioIfActive();
  SayControl(base::FromQString(voicestatic->text()) + " " + context_.voice.SelectedName());
}

void TForm4::TrackBarEnter(Attribute attribute) {
  ResetAudioIfActive();
  SayControl(base::FromQString(Label(attribute)->text()) + " " +
             std::to_string(Slider(attribute)->value()));
}

void TForm4::ButtonEnter(QPushButton* button) {
  ResetAudioIfActive();
  SayControl(base::FromQString(button->text()));
}

void TForm4::SaveVoiceSettings() {
  settings::IniFile& file = context_.settings_file;
  // Positions are stored as the voice holds them, not as the slider shows them.
  file.WriteString("Voice", "person", context_.voice.SelectedName());
  file.WriteInteger("Voice", "pitch", context_.voice.Bar(Attribute::kPitch).position);
  file.WriteInteger("Voice", "speed", context_.voice.Bar(Attribute::kSpeed).position);
  file.WriteInteger("Voice", "volume", context_.voice.Bar(Attribute::kVolume).position);
}

int TForm4::SavedVoiceIndex() {
  const std::string person = context_.settings_file.ReadString("Voice", "person", "");
  if (person.empty()) return kNoSavedVoice;
  const auto& voices = context_.voice.VoiceList();
  // Names are compared case-insensitively, byte by byte through cp1250 lowercasing. For example, a
  // saved "EVA" matches an installed "Eva". The first matching voice wins.
  const auto lower = [](std::string text) {
    for (char& c : text) c = text::ToLowerCp1250(c);
    return text;
  };
  for (std::size_t i = 0; i < voices.size(); ++i) {
    if (lower(voices[i]) == lower(person)) return static_cast<int>(i);
  }
  return kSavedVoiceMissing;
}

void TForm4::LoadVoiceSettings() {
  if (!context_.speech.Flags().voice_allowed) return;
  settings::IniFile& file = context_.settings_file;
  const int found = SavedVoiceIndex();
  if (found == kNoSavedVoice) return;
  // When the voice is missing, the current selection is kept and the error is shown only once per
  // dialog object. The engine and slider positions are still applied below.
  if (found == kSavedVoiceMissing) {
    if (!missing_voice_told_) {
      missing_voice_told_ = true;
      const std::string person = file.ReadString("Voice", "person", "");
      base::ShowError(base::ToQString(String(43) + " " + person));
    }
  } else {
    context_.voice.SetSelectedIndex(found);
    context_.voice.PickVoice();
  }
  context_.voice.SelectVoiceEngine();
  context_.voice.SetPosition(Attribute::kPitch, file.ReadInteger("Voice", "pitch", 0));
  context_.voice.SetPosition(Attribute::kSpeed, file.ReadInteger("Voice", "speed", 0));
  // Without saved values, pitch and speed start at 0 and volume at 255.
  context_.voice.SetPosition(Attribute::kVolume, file.ReadInteger("Voice", "volume", 255));
}

}  // namespace speech
