/*
 * Builds the three settings dialogs in code and keeps their captions and accessible names in the
 * chosen language. The environment dialog fills a radio group from the language list. Checking a
 * button writes that entry's language base into the shared settings and relabels the dialog at
 * once. The sounds dialog maps its slider to the stored volume both ways and writes each move
 * straight back to the settings, playing a test tone while it is the active window. The about box
 * builds its accessible description from its labels, and its opening joins that description to its
 * title.
 */
#include "shell/ui/settings_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "base/qt/error_boundary.h"
#include "base/qt/qt_text.h"
#include "settings/string_table.h"

namespace shell {
namespace {

// The about box's own line.
constexpr const char* kAboutLine = "Geometrický kalkulátor, který mluví.";

// The string table's cp1250 text is turned into a QString here for the dialogs' captions.
QString Text(const std::string& cp1250) { return base::ToQString(cp1250); }

// Drops every '&' access-key mark, so "&OK" is named "OK"; a doubled "&&" loses both.
void AccessibleNameFromCaption(QWidget* control, const QString& caption) {
  control->setAccessibleName(QString(caption).remove('&'));
}

}  // namespace

TForm3::TForm3(speech::SpeechDispatcher& speech, settings::Settings& settings,
               settings::SettingsStore& store, QWidget* parent)
    : AnnouncingDialog(speech, settings.language_base, parent),
      languagergroup(new QGroupBox(this)),
      okbitbtn(new QPushButton(this)),
      cancelbitbtn(new QPushButton(this)),
      settings_(settings),
      store_(store),
      buttons_(new QButtonGroup(this)) {
  setObjectName("Form3");
  resize(481, 315);
  languagergroup->setObjectName("languagergroup");
  okbitbtn->setObjectName("okbitbtn");
  okbitbtn->setDefault(true);
  cancelbitbtn->setObjectName("cancelbitbtn");
  auto* layout = new QGridLayout(this);
  layout->addWidget(languagergroup, 0, 0, 1, 2);
  layout->addWidget(okbitbtn, 1, 0);
  layout->addWidget(cancelbitbtn, 1, 1);
  // Gives the group box the layout that FormCreate adds the radio buttons to, so it must exist
  // before FormCreate runs.
  new QVBoxLayout(languagergroup);
  connect(okbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelbitbtn, &QPushButton::clicked, this, &QDialog::reject);
  // Moving the selection toggles two buttons, one off and one on; only the one turned on counts,
  // so each change runs the click once.
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) base::Guarded([this] { languagergroupClick(); })();
  });
  // The radio buttons are announced as FormCreate makes them.
  for (QWidget* control : {static_cast<QWidget*>(okbitbtn), static_cast<QWidget*>(cancelbitbtn)}) {
    Announce(control);
  }
  FormCreate();
}

void TForm3::FormCreate() {
  // Each entry pairs a language's name with its base; a button's id is its index in entries_,
  // which ItemIndex and languagergroupClick rely on.
  settings::TResourceLocalizer::ListLanguages(entries_);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    auto* button = new QRadioButton(Text(entries_[i].first), languagergroup);
    languagergroup->layout()->addWidget(button);
    buttons_->addButton(button, static_cast<int>(i));
    AccessibleNameFromCaption(button, button->text());
    Announce(button);
  }
  SetItemIndex(0);        // sets the language base to Czech here...
  store_.LoadLanguage();  // ...and the settings file puts it back
  SetCaptions();
}

int TForm3::ItemIndex() const { return buttons_->checkedId(); }

// With no entries at all, the SetItemIndex(0) in FormCreate takes this branch.
void TForm3::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) {
    // Nothing selected: no entry is checked, and no click runs.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
    buttons_->setExclusive(true);
    return;
  }
  // Checking a button that is already checked emits no toggle, so no click runs then either.
  buttons_->button(index)->setChecked(true);
}

void TForm3::FocusLanguages() {
  QAbstractButton* button = buttons_->checkedButton();
  // With nothing selected, the first entry takes the focus without being checked.
  if (button == nullptr && !buttons_->buttons().isEmpty()) button = buttons_->buttons().first();
  if (button != nullptr) button->setFocus();
}

void TForm3::languagergroupClick() {
  const int index = ItemIndex();
  // Nothing is checked, so the language base stays as it is.
  if (index < 0) return;
  // SetCaptions then reads the strings again for the new base, so the dialog's own labels change
  // at once.
  settings_.language_base = entries_[index].second;
  SetCaptions();
}

void TForm3::SetCaptions() {
  setWindowTitle(Text(String(10)));
  languagergroup->setTitle(Text(String(9)));
  okbitbtn->setText(Text(String(7)));
  cancelbitbtn->setText(Text(String(8)));
  AccessibleNameFromCaption(languagergroup, languagergroup->title());
  AccessibleNameFromCaption(okbitbtn, okbitbtn->text());
  AccessibleNameFromCaption(cancelbitbtn, cancelbitbtn->text());
}

TForm5::TForm5(speech::SpeechDispatcher& speech, settings::Settings& settings,
               std::function<void()> test_tone, QWidget* parent)
    : AnnouncingDialog(speech, settings.language_base, parent),
      voicecheckbox(new QCheckBox(this)),
      talvorsoundschk(new QCheckBox(this)),
      sndvolstatic(new QLabel(this)),
      sndvoltrackbar(new QSlider(Qt::Horizontal, this)),
      okbitbtn(new QPushButton(this)),
      cancelbitbtn(new QPushButton(this)),
      settings_(settings),
      test_tone_(std::move(test_tone)) {
  setObjectName("Form5");
  resize(398, 256);
  voicecheckbox->setObjectName("voicecheckbox");
  talvorsoundschk->setObjectName("talvorsoundschk");
  sndvolstatic->setObjectName("sndvolstatic");
  // The label's access key moves the focus to the slider.
  sndvolstatic->setBuddy(sndvoltrackbar);
  sndvoltrackbar->setObjectName("sndvoltrackbar");
  // Positions 0 to 100 map through VolumeOf onto volumes -10000 to 0; a page step of 2 positions
  // is 200 volume units.
  sndvoltrackbar->setRange(0, 100);
  sndvoltrackbar->setSingleStep(1);
  sndvoltrackbar->setPageStep(2);
  okbitbtn->setObjectName("okbitbtn");
  okbitbtn->setDefault(true);
  cancelbitbtn->setObjectName("cancelbitbtn");
  auto* layout = new QGridLayout(this);
  layout->addWidget(voicecheckbox, 0, 0, 1, 2);
  layout->addWidget(talvorsoundschk, 1, 0, 1, 2);
  layout->addWidget(sndvolstatic, 2, 0, 1, 2);
  layout->addWidget(sndvoltrackbar, 3, 0, 1, 2);
  layout->addWidget(okbitbtn, 4, 0);
  layout->addWidget(cancelbitbtn, 4, 1);
  setTabOrder(voicecheckbox, talvorsoundschk);
  setTabOrder(talvorsoundschk, sndvoltrackbar);
  setTabOrder(sndvoltrackbar, okbitbtn);
  setTabOrder(okbitbtn, cancelbitbtn);
  connect(okbitbtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelbitbtn, &QPushButton::clicked, this, &QDialog::reject);
  // Turning the sound effects off greys the slider out, so it can only be moved while they are on.
  connect(talvorsoundschk, &QCheckBox::toggled, this,
          base::Guarded([this] { talvorsoundschkClick(); }));
  connect(sndvoltrackbar, &QSlider::valueChanged, this,
          base::Guarded([this] { sndvoltrackbarChange(); }));
  for (QWidget* control : std::initializer_list<QWidget*>{voicecheckbox, talvorsoundschk,
                                                          sndvoltrackbar, okbitbtn, cancelbitbtn}) {
    Announce(control);
  }
  FormCreate();
}

void TForm5::FormCreate() {
  setWindowTitle(Text(String(21)));
  voicecheckbox->setText(Text(String(22)));
  talvorsoundschk->setText(Text(String(39)));
  sndvolstatic->setText(Text(String(28)));
  okbitbtn->setText(Text(String(7)));
  cancelbitbtn->setText(Text(String(8)));
  for (QAbstractButton* button :
       {static_cast<QAbstractButton*>(voicecheckbox),
        static_cast<QAbstractButton*>(talvorsoundschk), static_cast<QAbstractButton*>(okbitbtn),
        static_cast<QAbstractButton*>(cancelbitbtn)}) {
    AccessibleNameFromCaption(button, button->text());
  }
  // The slider has no caption of its own, so it is named after its label.
  AccessibleNameFromCaption(sndvoltrackbar, sndvolstatic->text());
}

// For example, -2550 gives 7450 / 100 = 74, -10050 gives -50 / 100 = 0, and 500 gives 105, which
// is held at 100. The sum is taken in long long, so a volume near the int limit cannot overflow.
int TForm5::PositionOf(int sndvolume) {
  // Truncated toward zero, then held within the slider's range.
  const long long position = (static_cast<long long>(sndvolume) + 10000) / 100;
  return static_cast<int>(std::clamp<long long>(position, 0, 100));
}

void TForm5::talvorsoundschkClick() { sndvoltrackbar->setEnabled(talvorsoundschk->isChecked()); }

void TForm5::sndvoltrackbarChange() {
  // Every value change is stored at once, e.g. position 74 stores -2600. If the dialog is
  // cancelled, soundssubmenuClick puts back the volume it remembered.
  settings_.sndvolume = VolumeOf(sndvoltrackbar->value());
  // The test tone plays at the new volume, while the sound effects are on.
  if (isActiveWindow() && test_tone_) test_tone_();
}

TAboutbox::TAboutbox(speech::SpeechDispatcher& speech, const int& language_base, QWidget* parent)
    : AnnouncingDialog(speech, language_base, parent),
      ProgramIcon(new QLabel(this)),
      ProductName(new QLabel(this)),
      Version(new QLabel(this)),
      Comments(new QLabel(this)),
      OKButton(new QPushButton(this)) {
  setObjectName("Aboutbox");
  ProgramIcon->setObjectName("ProgramIcon");
  ProductName->setObjectName("ProductName");
  Version->setObjectName("Version");
  Comments->setObjectName("Comments");
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  // An application without a window icon shows the style's standard computer icon.
  const QIcon icon = QApplication::windowIcon().isNull()
                         ? style()->standardIcon(QStyle::SP_ComputerIcon)
                         : QApplication::windowIcon();
  ProgramIcon->setPixmap(icon.pixmap(65, 57));
  auto* fixed_line = new QLabel(QString::fromUtf8(kAboutLine), this);
  auto* layout = new QGridLayout(this);
  // The icon spans the first three rows, beside the name, the version and the fixed line.
  layout->addWidget(ProgramIcon, 0, 0, 3, 1);
  layout->addWidget(ProductName, 0, 1);
  layout->addWidget(Version, 1, 1);
  layout->addWidget(fixed_line, 2, 1);
  layout->addWidget(Comments, 3, 1);
  layout->addWidget(OKButton, 4, 0, 1, 2, Qt::AlignHCenter);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  Announce(OKButton);
  FormCreate();
}

std::string TAboutbox::Opening() const {
  // The description is the one FormCreate sets, so the opening carries the box's text only after
  // FormCreate has run.
  return base::FromQString(windowTitle() + ". " + accessibleDescription());
}

void TAboutbox::FormCreate() {
  setWindowTitle(Text(String(36)));
  ProductName->setText(Text(String(1)));
  // Only the word before the number comes from the string table; the number itself is written
  // here.
  Version->setText(Text(String(37) + " 1.7"));
  OKButton->setText(Text(String(7)));
  AccessibleNameFromCaption(OKButton, OKButton->text());
  // The box's text is part of what the screen reader says of it.
  setAccessibleDescription(ProductName->text() + ", " + Version->text() + ". " +
                           QString::fromUtf8(kAboutLine));
}

}  // namespace shell
