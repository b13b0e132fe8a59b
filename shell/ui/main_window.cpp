#include "shell/ui/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "base/cp1250.h"
#include "base/error.h"
#include "base/process_end.h"
#include "base/qt/error_boundary.h"
#include "base/qt/screen_font.h"
#include "base/qt/qt_text.h"
#include "base/timeline.h"
#include "base/interface_braille.h"
#include "braille/braille_display.h"
#include "settings/string_table.h"
#include "shell/ui/check_menu_items.h"
#include "shell/ui/menu_speech.h"
#include "shell/ui/screen_reader_news.h"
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
      opensubmenu(Programmenu->addAction(QString())),
      exitsubmenu(Programmenu->addAction(QString())),
      settingsmenu(menuBar()->addMenu(QString())),
      braillekeyboarditem(settingsmenu->addAction(QString())),
      soundssubmenu(settingsmenu->addAction(QString())),
      Voicesubmenu(settingsmenu->addAction(QString())),
      usesapi5submenu(settingsmenu->addAction(QString())),
      environmentsubmenu(settingsmenu->addAction(QString())),
      helpmenu(menuBar()->addMenu(QString())),
      keyssubmenu(helpmenu->addAction(QString())),
      aboutsubmenu(helpmenu->addAction(QString())),
      Timer(new QTimer(this)),
      context_(std::move(context)) {
  setObjectName("Form1");
  printmemo->setObjectName("printmemo");
  printmemo->setReadOnly(true);
  printmemo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  printmemo->setUndoRedoEnabled(false);  // only the run-time writes; keep no history
  printmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  printmemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setCentralWidget(printmemo);
  FitToScreenArea();
  printmemo->setFocus();  // the window's one control: its keys come here
  Programmenu->setObjectName("Programmenu");
  Startsubmenu->setObjectName("Startsubmenu");
  Startsubmenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  exitsubmenu->setObjectName("exitsubmenu");
  settingsmenu->setObjectName("settingsmenu");
  braillekeyboarditem->setObjectName("braillekeyboarditem");
  braillekeyboarditem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  braillekeyboarditem->setCheckable(true);
  // The two check items show a radio mark, each alone in its group. The screen
  // reader knows them as check boxes and hears each change.
  ExposeCheckMenuItems();
  for (QAction* item : {braillekeyboarditem, usesapi5submenu}) {
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    group->addAction(item);
    ReportCheckedChanges(item);
  }
  soundssubmenu->setObjectName("soundssubmenu");
  soundssubmenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  environmentsubmenu->setObjectName("environmentsubmenu");
  environmentsubmenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  helpmenu->setObjectName("helpmenu");
  keyssubmenu->setObjectName("keyssubmenu");
  opensubmenu->setObjectName("opensubmenu");
  aboutsubmenu->setObjectName("aboutsubmenu");
  Voicesubmenu->setObjectName("Voicesubmenu");
  Voicesubmenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  Voicesubmenu->setEnabled(false);
  usesapi5submenu->setObjectName("usesapi5submenu");
  usesapi5submenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  usesapi5submenu->setCheckable(true);
  usesapi5submenu->setVisible(false);
  Timer->setObjectName("Timer");
  // Font size keys, in no menu: with and without Shift, and on the keypad.
  auto* larger = new QAction(this);
  larger->setShortcuts(base::LargerFontKeys());
  auto* smaller = new QAction(this);
  smaller->setShortcuts(base::SmallerFontKeys());
  addActions({larger, smaller});
  connect(larger, &QAction::triggered, this, base::Guarded([this] { ChangeFontSize(1); }));
  connect(smaller, &QAction::triggered, this, base::Guarded([this] { ChangeFontSize(-1); }));
  connect(Startsubmenu, &QAction::triggered, this, base::Guarded([this] { StartsubmenuClick(); }));
  connect(exitsubmenu, &QAction::triggered, this, base::Guarded([this] { exitsubmenuClick(); }));
  connect(braillekeyboarditem, &QAction::triggered, this,
          base::Guarded([this] { braillekeyboarditemClick(); }));
  connect(Voicesubmenu, &QAction::triggered, this, base::Guarded([this] { VoicesubmenuClick(); }));
  connect(usesapi5submenu, &QAction::triggered, this,
          base::Guarded([this] { usesapi5submenuClick(); }));
  connect(soundssubmenu, &QAction::triggered, this,
          base::Guarded([this] { soundssubmenuClick(); }));
  connect(environmentsubmenu, &QAction::triggered, this,
          base::Guarded([this] { environmentsubmenuClick(); }));
  connect(opensubmenu, &QAction::triggered, this, base::Guarded([this] {
            if (context_.open_program && opensubmenu->isEnabled()) context_.open_program();
          }));
  connect(keyssubmenu, &QAction::triggered, this, base::Guarded([this] {
            if (context_.open_key_list) context_.open_key_list();
          }));
  connect(aboutsubmenu, &QAction::triggered, this, base::Guarded([this] { aboutsubmenuClick(); }));
  connect(Timer, &QTimer::timeout, this, base::Guarded([this] { TimerTimer(); }));
  menu_speech_ = new MenuSpeech(*menuBar(), context_.speech, context_.settings.language_base);
  screen_reader_news_ = std::make_unique<ScreenReaderNews>(*this, *printmemo);
  context_.commands.Screen().SetObserver(this);
  context_.speech.OnSystemVoiceLost([this] { SystemVoiceLost(); });
  context_.speech.OnBeforeSpeaking([this] { ShowScreen(); });
  context_.speech.OnVoiceWanted([this] { VoiceWanted(); });
  FormCreate();
}

TForm1::~TForm1() {
  context_.speech.OnSystemVoiceLost(nullptr);
  context_.speech.OnBeforeSpeaking(nullptr);
  context_.speech.OnVoiceWanted(nullptr);
  context_.commands.SetToneTimer(nullptr);
  context_.commands.SetWaveCollection(nullptr);
  context_.commands.Screen().SetObserver(nullptr);
  FreeSound();
}

std::string TForm1::String(int number) const {
  return settings::TResourceLocalizer::GetString(context_.settings.language_base, number);
}

void TForm1::FormCreate() {
  // A settings write that fails (a folder the user cannot write, a full disk)
  // is shown and heard once; the commands go on with the values in memory.
  context_.settings_store.File().ReportWriteFailuresOnce([](const base::FileError& failure) {
    base::ShowError(QString::fromStdString(base::ErrorText(failure)));
  });
  // A failing step ends the creation there; the window stays. (Memory that
  // runs out is an error like any other: told, never an abort.)
  try {
    FormCreateSteps();
  } catch (const std::exception& error) {
    base::ShowError(QString::fromStdString(base::ErrorText(error)));
  }
}

void TForm1::SetProgramName(const std::string& name) {
  program_name_ = name;
  setWindowTitle(base::ToQString(
      String(1) + " - " +
      (name.empty() ? text::Utf8ToCp1250(settings::ProgramTitleName(context_.program_path))
                    : text::Utf8ToCp1250(name))));
}

void TForm1::FormCreateSteps() {
  context_.settings_store.LoadLanguage();

  SetProgramName(program_name_);
  Programmenu->setTitle(base::ToQString(String(2)));
  Startsubmenu->setText(base::ToQString(String(3)));
  opensubmenu->setText(base::ToQString(String(settings::kOpenItem)));
  exitsubmenu->setText(base::ToQString(String(33)));
  settingsmenu->setTitle(base::ToQString(String(4)));
  Voicesubmenu->setText(base::ToQString(String(38) + "..."));
  usesapi5submenu->setText(base::ToQString(String(27)));
  environmentsubmenu->setText(base::ToQString(String(5) + "..."));
  soundssubmenu->setText(base::ToQString(String(20) + "..."));
  braillekeyboarditem->setText(base::ToQString(String(46)));
  helpmenu->setTitle(base::ToQString(String(34)));
  keyssubmenu->setText(base::ToQString(String(settings::kKeysItem)));
  aboutsubmenu->setText(base::ToQString(String(35)));
  printmemo->setAccessibleName(AccessibleName(windowTitle()));

  context_.commands.PrepareScreen();
  base::TimelineMark("captions and screen");

  speech::SpeechFlags& flags = context_.speech.Flags();
  flags.engine_ready = flags.sapi5 = flags.voice_allowed = false;
  context_.settings.talvorsounds = true;
  context_.settings.sndvolume = 0;
  context_.settings.braillekeys = false;
  context_.commands.State().started = false;

  if (context_.voice != nullptr) context_.voice->PrepareSapi4();
  base::TimelineMark("voice engine prepared");
  usesapi5submenu->setVisible(true);
  context_.settings_store.LoadSettings();
  // The program's texts are Czech; the interface is in the chosen language.
  context_.speech.SetLanguages(1000, context_.settings.language_base);
  braillekeyboarditem->setChecked(context_.settings.braillekeys);
  usesapi5submenu->setChecked(context_.settings.use_sapi5);
  ApplyFontSize();
  flags.sapi5 = flags.engine_ready = context_.settings.use_sapi5;
  Voicesubmenu->setEnabled(flags.voice_allowed && !usesapi5submenu->isChecked());

  context_.memory.Zero();
  try {
    context_.memory.LoadMemoryImage();
  } catch (const base::Error& error) {
    // The start-up goes on with a zeroed image; the file is left alone.
    context_.memory.Zero();
    base::ShowError(QString::fromStdString(base::ErrorText(error)));
  }
  base::TimelineMark("settings and memory image");

  dx_sound_ = std::make_unique<sound::TDXSound>(context_.open_sound_device);
  dx_sound_->Initialize();
  base::TimelineMark("sound device initialised");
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
  base::TimelineMark("sounds.dat loaded");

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

// A run selects the voice engine's voice as it starts; before the first run,
// the first text that wants the voice engine selects it, so that the menus'
// dialogs and messages are heard from the start: the voice the settings name,
// else the one picked by default.
void TForm1::VoiceWanted() {
  speech::Sapi4Voice* voice = context_.voice;
  if (voice == nullptr || !context_.speech.Flags().voice_allowed || selecting_voice_) return;
  // Picking a voice while the voice dialog is active says its name: not again from here.
  selecting_voice_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{selecting_voice_};
  voice->FillPendingVoiceList();
  speech::VoiceEngine* engine = context_.speech.CurrentVoiceEngine();
  if (engine == nullptr || engine->HasSelectedVoice()) return;
  if (voice_dialog_ != nullptr && voice_dialog_->SavedVoiceIndex() >= 0) {
    voice_dialog_->LoadVoiceSettings();
  } else {
    voice->SelectVoiceEngine();
  }
}

void TForm1::ScreenReaderChanged(bool listening) {
  if (!listening) {
    screen_reader_news_->RunEnded();
  } else if (context_.commands.State().running) {
    screen_reader_news_->RunStarted();
  }
  ConfigureSpeechServer();
  PlaceCaret();
}

void TForm1::ConfigureSpeechServer() {
  if (!context_.speech.ScreenReaderListening() || context_.voice == nullptr) return;
  context_.speech.ConfigureSystemVoice(context_.voice->AsSystemVoiceSettings());
}

void TForm1::InputAnswered() { screen_reader_news_->Answered(); }

void TForm1::Greet() {
  // A screen reader says the window's title as it gets the focus; how to
  // start is the program's own.
  const std::string title = base::FromQString(windowTitle()) + ". ";
  const std::string greeting =
      (context_.speech.ScreenReaderListening() ? "" : title) + String(settings::kGreeting);
  context_.speech.SpeakAsync(greeting, speech::Role::kNote);
  context_.speech.Remember(greeting, speech::Role::kNote);  // F3 says it again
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

// The screen's changes are only noted here; ShowScreen takes them over in one
// edit once the run-time pauses (the event loop runs, a wait begins or text is
// about to be spoken), so a loop of PRINTs does not lay the memo out per item.
void TForm1::ScreenPrepared() {
  screen_changes_.prepared = true;
  ScheduleShowScreen();
}

void TForm1::RowChanged(int row) {
  screen_changes_.rows[row] = true;
  ScheduleShowScreen();
}

void TForm1::ScrolledUp() {
  auto& rows = screen_changes_.rows;
  std::move(rows.begin() + 1, rows.end(), rows.begin());
  rows.back() = false;  // the new last row is empty, as the memo's appended one
  ++screen_changes_.scrolls;
  ScheduleShowScreen();
}

void TForm1::ScheduleShowScreen() {
  if (screen_changes_.scheduled) return;
  screen_changes_.scheduled = true;
  // Through the host, so that a program polling the keyboard shows it too.
  context_.commands.Host().Post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) ShowScreen();
  });
}

namespace {

// Rewrites a row by replacing only the span that differs, so that assistive
// technology hears of the text that changed, not of the whole row.
void RewriteRow(QTextCursor& cursor, const QTextBlock& block, const QString& text) {
  const QString old = block.text();
  const int shorter = std::min(old.size(), text.size());
  int head = 0;
  while (head < shorter && old[head] == text[head]) ++head;
  int tail = 0;
  while (tail < shorter - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail]) {
    ++tail;
  }
  if (head == old.size() && head == text.size()) return;
  cursor.setPosition(block.position() + head);
  cursor.setPosition(block.position() + old.size() - tail, QTextCursor::KeepAnchor);
  cursor.insertText(text.mid(head, text.size() - head - tail));
}

// A row as the screen area shows it: trailing blanks are left out, so that a
// screen reader hears of the text and not of the row's padding.
QString AreaRow(const std::string& row) {
  QString text = base::ToDisplayText(row);
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  text.truncate(end);
  return text;
}

}  // namespace

void TForm1::ShowScreen() {
  ScreenChanges changes = std::exchange(screen_changes_, ScreenChanges());
  const runtime::VirtualScreen& screen = context_.commands.Screen();
  const int rows = runtime::VirtualScreen::kRows;
  if (changes.prepared || changes.scrolls >= rows) {
    QStringList lines;
    for (const std::string& row : screen.Rows()) lines << AreaRow(row);
    printmemo->setPlainText(lines.join('\n'));
  } else if (changes.scrolls > 0 || std::any_of(changes.rows.begin(), changes.rows.end(),
                                                [](bool changed) { return changed; })) {
    QTextDocument* document = printmemo->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    if (changes.scrolls > 0) {
      // The rows that left at the top go, as many empty ones come at the bottom.
      cursor.setPosition(document->findBlockByNumber(changes.scrolls).position(),
                         QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
      cursor.movePosition(QTextCursor::End);
      for (int i = 0; i < changes.scrolls; ++i) cursor.insertBlock();
    }
    for (int row = 0; row < rows; ++row) {
      if (changes.rows[row]) {
        RewriteRow(cursor, document->findBlockByNumber(row), AreaRow(screen.Row(row)));
      }
    }
    cursor.endEditBlock();
  }
  PlaceCaret();
  ShowOnBrailleDisplay();
}

TForm1::NewestOutput TForm1::FindNewestOutput() const {
  // The cursor's row once something stands on it, else the row above, which
  // the last new line left; a row of blanks says nothing: the one above it.
  const runtime::tscrcursor& at = context_.commands.State().cursor;
  const runtime::VirtualScreen& screen = context_.commands.Screen();
  const auto text_of = [&screen](int row) {
    std::string text = screen.Row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  NewestOutput newest{at.GetRow(), at.GetColumn(), {}};
  if (newest.cursor == 0 && newest.row > 0) {
    --newest.row;
    newest.cursor = -1;
  }
  newest.text = text_of(newest.row);
  while (newest.text.empty() && newest.row > 0) {
    --newest.row;
    newest.cursor = -1;
    newest.text = text_of(newest.row);
  }
  return newest;
}

void TForm1::ShowOnBrailleDisplay() {
  if (context_.braille == nullptr) return;
  // The rows printed since the previous answer, the display at the newest
  // output: panning left goes back over the rest, which a quick program
  // would otherwise have shown only for a moment.
  const NewestOutput newest = FindNewestOutput();
  const std::string printed = context_.commands.Question();
  braille::Content content;
  if (!printed.empty()) content.rows = base::BrailleRows(printed);
  const std::string& last = content.rows.empty() ? std::string() : content.rows.back();
  const bool newest_is_last = !newest.text.empty() && last.size() >= newest.text.size() &&
                              last.compare(last.size() - newest.text.size(), std::string::npos,
                                           newest.text) == 0;
  if (newest_is_last) {
    content.row = static_cast<int>(content.rows.size()) - 1;
    content.cursor = newest.cursor < 0 ? -1
                                       : static_cast<int>(last.size() - newest.text.size()) +
                                             newest.cursor;
  } else {
    content.rows = {newest.text};
    content.cursor = newest.cursor;
  }
  context_.braille->Show(this, std::move(content));
}

void TForm1::PlaceCaret() {
  // The caret stands where the run-time's cursor is: where the next output
  // goes. A screen reader shows the caret's line on its Braille display: for
  // it the caret stands at the end of the newest output instead, not on the
  // empty row below it.
  const runtime::tscrcursor& at = context_.commands.State().cursor;
  int row = at.GetRow();
  int column = at.GetColumn();
  if (context_.speech.ScreenReaderListening()) {
    const NewestOutput newest = FindNewestOutput();
    row = newest.row;
    column = newest.cursor >= 0 ? newest.cursor : static_cast<int>(newest.text.size());
  }
  const QTextBlock block = printmemo->document()->findBlockByNumber(row);
  if (!block.isValid()) return;
  const int position = block.position() + std::min<int>(column, block.length() - 1);
  if (printmemo->textCursor().position() == position && !printmemo->textCursor().hasSelection()) {
    return;
  }
  QTextCursor caret(printmemo->document());
  caret.setPosition(position);
  printmemo->setTextCursor(caret);
}

QRect TForm1::RowsOnDesktop(int first, int last) {
  ShowScreen();
  const QTextBlock top = printmemo->document()->findBlockByNumber(first);
  const QTextBlock bottom = printmemo->document()->findBlockByNumber(last);
  if (!top.isValid() || !bottom.isValid()) return {};
  const QRect viewport = printmemo->viewport()->rect();
  QRect rows(QPoint(viewport.left(), printmemo->cursorRect(QTextCursor(top)).top()),
             QPoint(viewport.right(), printmemo->cursorRect(QTextCursor(bottom)).bottom()));
  rows &= viewport;
  if (rows.isEmpty()) return {};
  return QRect(printmemo->viewport()->mapToGlobal(rows.topLeft()), rows.size());
}

void TForm1::ApplyFontSize() {
  printmemo->setFont(base::ScreenFont(context_.settings.fontsize));
  FitToScreenArea();
}

void TForm1::ChangeFontSize(int steps) {
  // From the size the settings hold (the desktop's when they hold none).
  int size = context_.settings.fontsize;
  if (size <= 0) size = QFontInfo(base::ScreenFont(0)).pointSize();
  context_.settings.fontsize = base::SteppedFontSize(size, steps);
  ApplyFontSize();
  context_.settings_store.SaveFontSize();
}

void TForm1::FitToScreenArea() {
  const QFontMetricsF metrics(printmemo->font());
  const int frame = 2 * printmemo->frameWidth();
  const int margin = 2 * qCeil(printmemo->document()->documentMargin());
  // A row's height as the memo lays it out, rounded up to whole pixels: the
  // font's own line spacing would hide the last rows at some sizes.
  const qreal row_height = qCeil(metrics.height()) + std::max<qreal>(0, metrics.leading());
  // One column more than the screen: the caret may stand just past a full row.
  const QSize area(
      qCeil(metrics.horizontalAdvance(QString(runtime::VirtualScreen::kColumns + 1, 'M'))) + frame +
          margin,
      // The memo scrolls unless the rows also clear the bottom margin by a pixel.
      qCeil(row_height * runtime::VirtualScreen::kRows) + frame + margin + margin / 2 + 1);
  QSize wanted(area.width(), area.height() + menuBar()->sizeHint().height());
  if (const QScreen* desktop = screen()) {
    const QRect available = desktop->availableGeometry();
    // The window's frame comes on top of its size.
    const QSize decoration = frameGeometry().size() - geometry().size();
    wanted = wanted.boundedTo(available.size() - decoration);
    resize(wanted);
    // Kept on the desktop as it grows.
    QRect placed = frameGeometry();
    if (placed.right() > available.right()) placed.moveRight(available.right());
    if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
    if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
  } else {
    resize(wanted);
  }
}

}  // namespace shell
