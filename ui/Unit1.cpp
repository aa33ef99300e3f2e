/*
 * Builds the main window and wires it to a session that exists before it and outlives it. The
 * constructor makes the controls first, then the menus and feature objects that need them, then
 * the connections, and last starts the session's timer. Menu items and transport buttons reach
 * Perform through the command set, while other control signals reach their handlers through Route;
 * both run under the same guard. Handlers hold little logic: they forward to the transport, the
 * document or the tick, and store choices to be remembered. Results come back through the
 * overrides at the end, which write to the controls or read them.
 */
#include "ui/Unit1.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include "playback/Speed.h"
#include "session/Session.h"
#include "ui/FileDrops.h"
#include "ui/InPlaceSaveNote.h"
#include "ui/OpenFiles.h"
#include "ui/PanelTexts.h"
#include "ui/ProgramLook.h"
#include "ui/TimestampCommands.h"
#include "ui/Unit2.h"
#include "ui/controls/Memo.h"
#include "ui/controls/PanelStatusBar.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/TrackBar.h"
#include "ui/pedals/PedalCommands.h"
#include "ui/pedals/PedalDialog.h"
#include "transcript/Snippets.h"
#include "ui/editor/EditCommands.h"
#include "ui/spelling/Spelling.h"
#include "ui/sound/SoundDialog.h"
#include "ui/export/ExportCommands.h"
#include "ui/views/WaveformStrip.h"
#include "ui/views/VideoWindow.h"
#include "playback/VideoOutput.h"

namespace mirelda {

namespace {

// The size and place the window opens with. The constructor sets them on each run, so nothing here
// restores an earlier size.
constexpr int kDesignedWidth = 883;
constexpr int kDesignedHeight = 646;
constexpr int kDesignedLeft = 371;
constexpr int kDesignedTop = 120;
constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 400;
constexpr int kTickMilliseconds = 1000;

// One row of the settings line. A row's index ties it to a field: row 0 becomes CSpinEdit1, which
// ReadSetting returns for Play, so reordering the rows means changing ReadSetting too.
struct SpinDesign {
  const char* caption;
  QRect labelRect;
  QRect fieldRect;
  int minValue;
  int maxValue;
  int defaultValue;
};

// Play, Cycles, Shift back and Pause, left to right.
constexpr std::array<SpinDesign, 4> kSpinDesigns{{
    {QT_TRANSLATE_NOOP("Setting", "Play"), {8, 8, 20, 13}, {48, 8, 41, 22}, 1, 60, 5},
    {QT_TRANSLATE_NOOP("Setting", "Cycles"), {104, 8, 31, 13}, {152, 8, 41, 22}, 1, 10, 1},
    {QT_TRANSLATE_NOOP("Setting", "Shift back"), {208, 8, 48, 13}, {264, 8, 41, 22}, 0, 10, 1},
    {QT_TRANSLATE_NOOP("Setting", "Pause"), {320, 8, 30, 13}, {368, 8, 41, 22}, 0, 10, 2},
}};

// Button1 to Button6, left to right, each showing its command's name.
constexpr std::array<CommandId, 6> kButtonCommands{CommandId::Backward, CommandId::Back,    CommandId::PlayStop,
                                                   CommandId::Skip,     CommandId::Forward, CommandId::Rewind};
// These places hold only until the constructor calls FormResize, which spreads the buttons over
// the real width: the first goes from 16 to 33 in a window 883 wide.
constexpr std::array<int, 6> kButtonDesignedLefts{16, 128, 248, 360, 472, 584};
constexpr int kButtonDesignedTop = 520;
constexpr QSize kButtonSize{81, 25};
constexpr QRect kMemoDesignedRect{0, 40, 865, 441};
constexpr QRect kTrackBarDesignedRect{0, 480, 873, 33};

// Passes the length explicitly, because a string_view need not end in a null. The result holds its
// own copy, so the view may go away afterwards.
QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What each snippet types without its time ("Speaker 1:" of "{time} Speaker 1: ").
QStringList SnippetLabels(const QStringList& snippets) {
  QStringList labels;
  for (const QString& snippet : snippets) {
    const QString label =
        Qs(ExpandSnippet(snippet.toStdString(), std::nullopt, kDefaultTimestampFormat)).trimmed();
    // A snippet that leaves nothing but blanks without its time has no label to skip.
    if (!label.isEmpty()) labels << label;
  }
  return labels;
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order here. guard_
// must stay declared before commands_, which is given a reference to it.
TForm1::TForm1(const WindowParts& parts, QWidget* parent)
    : QMainWindow(parent),
      Timer1(&parts.session.TickTimer()),
      dialogs_(parts.dialogs),
      aboutBox_(parts.aboutBox),
      video_(parts.video),
      guard_(parts.dialogs, this),
      commands_(this, guard_, [this](CommandId id) { Perform(id); }, [this] { FollowTickInterval(); }),
      session_(parts.session),
      transport_(parts.session.Playback()),
      document_(parts.session.Document()),
      choices_(parts.session.Choices()),
      tick_(parts.session.Tick()) {
  // SessionWindow is a private base, so the window has to hand itself over from inside its own
  // code. The destructor takes this back with a null.
  session_.Show(this);
  TellOfSavesInPlace(session_.Files(), this, dialogs_, guard_);
  // Queued, so the note never opens in the middle of a tick or of Exit.
  connect(&session_.Recovery(), &RecoveryCopies::CopiesFailing, this, [this](const QString& folder) {
    guard_.Run([&] {
      dialogs_.ShowNote(this, tr("Mirelda cannot keep a copy of your unsaved text in %1, so what you "
                                 "typed since your last save would be lost if Mirelda stopped. Save "
                                 "the transcript to keep it. Mirelda goes on trying to keep copies.")
                                  .arg(folder));
    });
  }, Qt::QueuedConnection);
  setWindowTitle(QStringLiteral("Mirelda"));
  setWindowIcon(ProgramIcon());
  setFont(ProgramFont());
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // The order of these four calls matters: CreateMenu hands Memo1 to the features and puts the
  // waveform strip on the central widget, and the last two use the controls and the strip's
  // neighbours that are already made.
  CreateControls();
  CreateMenu();
  SetTabOrder();
  ConnectEvents();
  AcceptFileDrops(this, [this](const QStringList& paths) { OpenFiles(*this, paths); });
  move(kDesignedLeft, kDesignedTop);
  resize(kDesignedWidth, kDesignedHeight);
  // Qt holds back the resize event of a window not yet shown, so the layout is done here once by
  // hand.
  FormResize();

  // The tick runs from creation to exit.
  Timer1->setInterval(kTickMilliseconds);
  Route(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
  Timer1->start();
}

// The player may still send frames until it is told the window goes;
// quitting builds no sound without the picture first.
TForm1::~TForm1() {
  // Done in the destructor's body, while the child widgets still exist; Qt deletes them later, in
  // the base class's destructor. Video is null if the picture was never shown in this run.
  if (Video) video_.ForgetVideoOutput();
  // The session outlives the window: it ticks and draws no more.
  Timer1->stop();
  session_.Show(nullptr);
}

// Places the controls by fixed coordinates, without a Qt layout, so FormResize has to move
// whatever depends on the window's size. The controls belong to their Qt parent and are never
// deleted by hand.
void TForm1::CreateControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  // Addresses of the member pointers, so that the loop can fill CSpinEdit1 to CSpinEdit4 from the
  // design row with the same index.
  std::array<TCSpinEdit**, 4> fields{&CSpinEdit1, &CSpinEdit2, &CSpinEdit3, &CSpinEdit4};
  for (std::size_t i = 0; i < kSpinDesigns.size(); ++i) {
    const SpinDesign& design = kSpinDesigns[i];
    // The context "Setting" must match the one in the table's QT_TRANSLATE_NOOP marks, or the
    // lookup finds no translation and the caption stays English.
    const QString caption = QCoreApplication::translate("Setting", design.caption);
    Labels[i] = new QLabel(caption, client);
    Labels[i]->setGeometry(design.labelRect);
    Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    auto* field = new TCSpinEdit(design.minValue, design.maxValue, client);
    field->setObjectName(QStringLiteral("CSpinEdit%1").arg(i + 1));
    field->setGeometry(design.fieldRect);
    field->SetValue(design.defaultValue);
    field->setAccessibleName(caption);
    Labels[i]->setBuddy(field);
    *fields[i] = field;
  }

  Memo1 = new Memo(client);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(kMemoDesignedRect);
  Memo1->setAccessibleName(tr("Transcript"));
  Memo1->setFont(TranscriptFont());
  Memo1->ReportErrorsTo(&guard_);

  TrackBar1 = new TrackBar(client);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setGeometry(kTrackBarDesignedRect);
  TrackBar1->setAccessibleName(tr("Position"));

  // The same scheme as the spin fields: index i joins Button(i+1), its command and its designed
  // place.
  std::array<QPushButton**, 6> buttons{&Button1, &Button2, &Button3, &Button4, &Button5, &Button6};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* button = new QPushButton(commands_.Name(kButtonCommands[i]), client);
    button->setGeometry(QRect(QPoint(kButtonDesignedLefts[i], kButtonDesignedTop), kButtonSize));
    button->setObjectName(QStringLiteral("Button%1").arg(i + 1));
    button->setAutoDefault(false);
    *buttons[i] = button;
  }
  // Play/Stop shows whether the sound plays rather than its command's name.
  ShowPlaying(transport_.State().Playing);

  StatusBar1 = new PanelStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  setStatusBar(StatusBar1);
}

// The menus come from the command table; each feature then gives its
// commands their work and shows the choices remembered from the last run.
void TForm1::CreateMenu() {
  commands_.BuildMenus(menuBar());
  FileMenu = commands_.Menu(MenuId::File);
  EditMenu = commands_.Menu(MenuId::Edit);
  SpellingMenu = commands_.Menu(MenuId::Spelling);
  PlaybackMenu = commands_.Menu(MenuId::Playback);
  TimestampsMenu = commands_.Menu(MenuId::Timestamps);
  ViewMenu = commands_.Menu(MenuId::View);
  HelpMenu = commands_.Menu(MenuId::Help);
  // The order counts: CreateEditCommands dereferences Timestamps, so it must come after that
  // object is made. The export commands may come earlier, because they look Timestamps up only
  // when asked for the recording start.
  CreateExportCommands();
  CreatePlaybackCommands();
  Timestamps = new TimestampCommands(this, *Memo1, transport_, dialogs_, commands_, choices_);
  CreateViewCommands();
  CreateEditCommands();
}

void TForm1::CreateEditCommands() {
  Editing = new EditCommands(this, *Memo1, commands_, *Timestamps, choices_);
  Editing->UpdateWhenShown(EditMenu);
  // Must come before the lambda below is first called, since it dereferences Speller.
  CreateSpelling();
  // The speaker labels that the snippets type are names, not words to check.
  const auto skipSnippetLabels = [this] { Speller->SetSkippedLabels(SnippetLabels(Editing->Snippets())); };
  // Called once for the snippets held at the start; the connection below repeats it whenever they
  // change.
  skipSnippetLabels();
  connect(Editing, &EditCommands::SnippetsChanged, this, skipSnippetLabels);
}

void TForm1::CreateExportCommands() {
  // The source holds functions, not values, so an export sees the text, path, offset and sound as
  // they are at the moment it asks, not as they were at start-up.
  ExportSource source;
  source.text = [this] {
    std::string text;
    ReadText([&](std::string_view piece) { text += piece; });
    return text;
  };
  source.transcriptPath = [this] { return document_.FileName(); };
  source.recordingStartMs = [this] { return Timestamps->RecordingStart(); };
  source.sound = [this]() -> std::optional<ExportSource::Sound> {
    const auto sound = transport_.OpenedSound();
    if (!sound) return std::nullopt;
    return ExportSource::Sound{sound->fileName, sound->lengthMs};
  };
  Exports = new ExportCommands(this, std::move(source), dialogs_, commands_, choices_);
}

void TForm1::CreatePlaybackCommands() {
  FragmentsAtPausesItem = commands_.Action(CommandId::FragmentsAtPauses);
  commands_.SetChecked(CommandId::FragmentsAtPauses, choices_.FragmentsAtPauses());
  transport_.SetFragmentsAtPauses(choices_.FragmentsAtPauses());
  FootPedalItem = commands_.Action(CommandId::FootPedal);
  // The playing state is passed as a question for the same reason: the answer changes while the
  // program runs.
  Pedals = new PedalCommands(commands_, [this] { return transport_.State().Playing; }, choices_, this);
  Pedals->Follow(&session_.Pedals());
  SoundItem = commands_.Action(CommandId::SoundChoices);
  // All off is the plain sound, which the player plays without being told.
  if (const SoundChoices sound = choices_.ChosenSound(); sound != SoundChoices{}) transport_.SetSoundChoices(sound);
}

void TForm1::CreateViewCommands() {
  WaveformItem = commands_.Action(CommandId::Waveform);
  // The check mark must be set before CreateWaveformStrip, which reads it back to decide whether
  // the strip shows.
  commands_.SetChecked(CommandId::Waveform, choices_.WaveformShown());
  CreateWaveformStrip();
  VideoItem = commands_.Action(CommandId::Video);
  commands_.SetChecked(CommandId::Video, choices_.VideoShown());
  // Once the loop runs, after the main window is up and has the focus.
  if (VideoItem->isChecked()) QTimer::singleShot(0, this, [this] { RunGuarded(&TForm1::VideoClick); });
}

// A click plays from there as going to a timestamp does; the zoom is kept
// for the next run.
void TForm1::CreateWaveformStrip() {
  Strip = new WaveformStrip(transport_, guard_, choices_.WaveformSpanMs(), centralWidget());
  Strip->setObjectName(QStringLiteral("WaveformStrip"));
  // The window itself is not on screen yet, so isVisible() would still be false here. An explicit
  // setVisible(true) does clear the hidden flag, and that is what FormResize tests before it makes
  // room for the strip.
  Strip->setVisible(WaveformItem->isChecked());
  transport_.SetWaveformShown(WaveformItem->isChecked());
  // Run as a command, so that an error is handled and the strip and the timer catch up afterwards.
  connect(Strip, &WaveformStrip::Clicked, this,
          [this](std::int64_t ms) { commands_.Run([this, ms] { transport_.GoTo(ms); }); });
  // Only stores a number for the next run, so it needs no command around it.
  connect(Strip, &WaveformStrip::Zoomed, this,
          [this](std::int64_t spanMs) { choices_.RememberWaveformSpanMs(spanMs); });
}

void TForm1::WaveformClick() {
  const bool on = WaveformItem->isChecked();
  choices_.RememberWaveformShown(on);
  Strip->setVisible(on);
  // Must follow setVisible, because the layout depends on whether the strip is hidden: turned off,
  // the text area gets the strip's height back.
  FormResize();
  transport_.SetWaveformShown(on);
}

// Acts on the check mark as it now stands. The menu, the start-up timer and VideoWindowClosed all
// come through here, so remembering the choice and showing the picture stay together.
void TForm1::VideoClick() {
  choices_.RememberVideoShown(VideoItem->isChecked());
  ShowVideo(VideoItem->isChecked());
}

// Turning the picture off hides the window but keeps it, so turning it on again reuses the same
// window and its connections. With no window made yet, turning it off still clears the output.
void TForm1::ShowVideo(bool on) {
  if (!on) {
    if (Video) Video->hide();
    video_.SetVideoOutput(nullptr);
    return;
  }
  if (!Video) {
    Video = new VideoWindow(this);
    commands_.CarryKeysTo(Video);
    Route(Video, &VideoWindow::Closed, &TForm1::VideoWindowClosed);
    Route(Video, &VideoWindow::Resized, &TForm1::VideoWindowResized);
  }
  Video->ShowBeside(QRect(Memo1->mapToGlobal(QPoint(0, 0)), Memo1->size()));
  // Called directly, so the bounds are known before the output is set, whether or not showing the
  // window sent a Resized signal.
  VideoWindowResized();
  video_.SetVideoOutput(Video);
}

// In the screen's own pixels, so a picture on a dense screen stays sharp.
void TForm1::VideoWindowResized() {
  // A window 640 wide on a screen with a ratio of 1.5 gives bounds 960 wide.
  const qreal scale = Video->devicePixelRatioF();
  video_.SetVideoBounds(qRound(Video->width() * scale), qRound(Video->height() * scale));
}

// Clears the check mark first, because VideoClick reads it: closing the window by its own button
// thus ends in the same state as unchecking the menu item.
void TForm1::VideoWindowClosed() {
  commands_.SetChecked(CommandId::Video, false);
  VideoClick();
}

// Modal, as every dialog of the window, so the pedals rest while it shows
// them; it stays open without blocking the caller.
void TForm1::FootPedalClick() {
  auto* dialog = new PedalDialog(*Pedals, this);
  // Each click makes a new dialog, so it has to delete itself on closing; the sound and video
  // windows are kept instead.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void TForm1::CreateSpelling() {
  Speller = new Spelling(*Memo1, session_.Dictionaries(), choices_, guard_, commands_);
  Speller->AddLanguagesTo(SpellingMenu);
  Memo1->SetContextMenuExtras(
      [this](QMenu& menu, int position) { guard_.Run([&] { Speller->AddToContextMenu(menu, position); }); });
}

void TForm1::SetTabOrder() {
  const std::array<QWidget*, 12> order{Memo1,      TrackBar1,  CSpinEdit1, CSpinEdit2, CSpinEdit3, CSpinEdit4,
                                       Button1,    Button2,    Button3,    Button4,    Button5,    Button6};
  // Qt links two widgets at a time, so the pairs must be set from first to last: text to slider,
  // slider to Play, and so on.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  Memo1->setFocus();
}

// The order must match kButtonCommands, since ConnectEvents pairs them by index, and it also sets
// the left-to-right order in FormResize.
std::array<QPushButton*, 6> TForm1::TransportButtons() const {
  return {Button1, Button2, Button3, Button4, Button5, Button6};
}

void TForm1::ConnectEvents() {
  const auto buttons = TransportButtons();
  // A button fires its command rather than its handler: Button3 fires PlayStop, which Perform
  // turns into Button3Click.
  for (std::size_t i = 0; i < buttons.size(); ++i) commands_.AttachButton(kButtonCommands[i], buttons[i]);
  Route(TrackBar1, &TrackBar::Change, &TForm1::TrackBar1Change);
  Route(Memo1, &Memo::Change, &TForm1::Memo1Change);
}

// The window's own commands; the switch names every command, so the
// compiler points out one left out.
void TForm1::Perform(CommandId id) {
  switch (id) {
    case CommandId::OpenSound: return Opensound1Click();
    case CommandId::NewTranscript: return New1Click();
    case CommandId::OpenTranscript: return Open1Click();
    case CommandId::SaveTranscript: return Save1Click();
    case CommandId::SaveTranscriptAs: return Saveas1Click();
    case CommandId::Exit: return Exit1Click();
    case CommandId::Slower: return SlowerClick();
    case CommandId::Faster: return FasterClick();
    case CommandId::NormalSpeed: return NormalSpeedClick();
    case CommandId::FragmentsAtPauses: return FragmentsAtPausesClick();
    case CommandId::FootPedal: return FootPedalClick();
    case CommandId::SoundChoices: return SoundClick();
    case CommandId::Waveform: return WaveformClick();
    case CommandId::Video: return VideoClick();
    case CommandId::About: return About1Click();
    case CommandId::Backward: return Button1Click();
    case CommandId::Back: return Button2Click();
    case CommandId::PlayStop: return Button3Click();
    case CommandId::Skip: return Button4Click();
    case CommandId::Forward: return Button5Click();
    case CommandId::Rewind: return Button6Click();
    // Given their work by the features they belong to.
    case CommandId::ExportSubRip:
    case CommandId::ExportWebVtt:
    case CommandId::ExportOpenDocument:
    case CommandId::ExportWord:
    case CommandId::InsertTimestamp:
    case CommandId::GoToTimestamp:
    case CommandId::BracketsFormat:
    case CommandId::ParenthesesFormat:
    case CommandId::BracketsTenthsFormat:
    case CommandId::HashesTenthsFormat:
    case CommandId::PlainFormat:
    case CommandId::RecordingStart:
    case CommandId::Snippet1:
    case CommandId::Snippet2:
    case CommandId::Snippet3:
    case CommandId::Snippet4:
    case CommandId::Snippet5:
    case CommandId::Snippet6:
    case CommandId::Snippet7:
    case CommandId::Snippet8:
    case CommandId::Snippet9:
    case CommandId::Undo:
    case CommandId::Redo:
    case CommandId::Cut:
    case CommandId::Copy:
    case CommandId::Paste:
    case CommandId::SelectAll:
    case CommandId::Find:
    case CommandId::FindNext:
    case CommandId::FindPrevious:
    case CommandId::Replace:
    case CommandId::EditSnippets:
    case CommandId::CheckSpelling: return;
  }
}

// Defined here and not in the header, which works because it is private and used only in this
// file. Passing this as the context ends the connection when the window is destroyed, even if the
// sender, such as the session's timer, lives on.
template <class Sender, class Signal>
void TForm1::Route(Sender* sender, Signal signal, void (TForm1::*handler)()) {
  connect(sender, signal, this, [this, handler] { RunGuarded(handler); });
}

void TForm1::RunGuarded(void (TForm1::*handler)()) {
  commands_.Run([this, handler] { (this->*handler)(); });
}

void TForm1::FollowTickInterval() {
  // Null until CreateWaveformStrip has run.
  if (Strip) Strip->Resync();
  tick_.Follow();
}

// Each step starts from the transport's present speed, so repeated commands go on from where the
// last one ended.
void TForm1::SlowerClick() { tick_.ChangeSpeed(SlowerSpeed(transport_.Speed())); }
void TForm1::FasterClick() { tick_.ChangeSpeed(FasterSpeed(transport_.Speed())); }
void TForm1::NormalSpeedClick() { tick_.ChangeSpeed(kNormalSpeed); }

void TForm1::FragmentsAtPausesClick() {
  const bool on = FragmentsAtPausesItem->isChecked();
  transport_.SetFragmentsAtPauses(on);
  choices_.RememberFragmentsAtPauses(on);
}

// The window stays open beside the main one; each change is a command of
// its own, heard at once and remembered.
void TForm1::SoundClick() {
  if (!Sound) {
    Sound = new SoundDialog(transport_.Sound(), [this](const SoundChoices& choices) {
      // The choices are captured by value, so the command does not depend on the dialog's
      // reference staying valid.
      commands_.Run([this, choices] {
        choices_.RememberSound(choices);
        transport_.SetSoundChoices(choices);
      });
    }, this);
    // The user tries a filter while the cycle plays: F7 and the rest work here.
    commands_.CarryKeysTo(Sound);
  }
  // Showing a window that is already open does not bring it forward, hence the two calls that
  // follow.
  Sound->show();
  Sound->raise();
  Sound->activateWindow();
}

// ---- Layout ----

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Exceptions must not pass through Qt's event handling, so the layout runs inside the guard. It
  // is not run as a command.
  guard_.Run([this] { FormResize(); });
}

// Exit ends up here too. Nothing is asked; unsaved text is only copied
// to the recovery folder.
void TForm1::closeEvent(QCloseEvent* event) {
  // Taken before the base class handles the close, while the window and its text are still whole.
  session_.Recovery().WriteFinalCopy();
  QMainWindow::closeEvent(event);
}

// Lays out everything that depends on the window's size. At 883 by 646 the text area, whose top is
// 40, becomes 873 by 466 and ends at 506, exactly where the slider starts (646 - 140); the buttons
// go to 536.
void TForm1::FormResize() {
  // Resizing a visible window can call this method again from resizeEvent. That ends, because the
  // size is then no longer below the minimum. Width and height are read afterwards, so the layout
  // uses the corrected size.
  if (width() < kMinimumWidth) resize(kMinimumWidth, height());
  if (height() < kMinimumHeight) resize(width(), kMinimumHeight);
  const int w = width();
  const int h = height();
  const auto buttons = TransportButtons();
  for (int k = 1; k <= 6; ++k) {
    QPushButton* button = buttons[static_cast<std::size_t>(k - 1)];
    // Centres button k in the k-th sixth of the width; 40 is half a button's 81. At 883, button 3
    // goes to 883 * 5 / 12 - 40 = 367 - 40 = 327.
    button->move(w * (2 * k - 1) / 12 - 40, h - 110);
  }
  Memo1->resize(w - 10, h - 180);
  TrackBar1->setGeometry(TrackBar1->x(), h - 140, w - 10, TrackBar1->height());
  // The strip takes its height from the bottom of the text area.
  if (Strip && !Strip->isHidden()) {
    // What the text area gives up the strip takes, so the strip ends where the slider begins.
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 for the strip's top.
    Memo1->resize(w - 10, h - 180 - WaveformStrip::kHeight);
    Strip->setGeometry(Memo1->x(), Memo1->geometry().bottom() + 1, w - 10, WaveformStrip::kHeight);
  }
}

// ---- Menu commands ----

void TForm1::Opensound1Click() {
  // Within a run the dialog shows the sound chosen last; a new run starts in
  // the folder of the sound opened last.
  const QString initial = soundDialogFileName_.isEmpty() ? choices_.SoundFolder() : soundDialogFileName_;
  // Empty when the user cancels; then nothing is opened or remembered.
  const std::optional<QString> path = dialogs_.GetOpenFileName(this, initial);
  if (path) OpenSoundFile(*path);
}

void TForm1::OpenSoundFile(const QString& path) {
  // Kept before opening is tried, so the next dialog starts from this file even if it cannot be
  // opened. Files dropped or given on the command line count too.
  soundDialogFileName_ = path;
  choices_.RememberSoundFile(path);
  transport_.OpenSound(path.toStdString());
}

void TForm1::OpenTranscriptFile(const QString& path) {
  choices_.RememberTranscriptFile(path);
  document_.OpenFile(path.toStdString());
}

void TForm1::New1Click() { document_.New(); }
void TForm1::Open1Click() { document_.Open(); }
void TForm1::Save1Click() { document_.Save(); }
void TForm1::Saveas1Click() { document_.SaveAs(); }
// Goes through closeEvent, so leaving by the menu also writes the final recovery copy.
void TForm1::Exit1Click() { close(); }

void TForm1::About1Click() {
  aboutBox_.ShowModal();
}

// ---- Transport buttons, slider, text area and tick ----

void TForm1::Button1Click() { transport_.Backward(); }
void TForm1::Button2Click() { transport_.Back(); }
void TForm1::Button3Click() { transport_.PlayStop(); }
void TForm1::Button4Click() { transport_.Skip(); }
void TForm1::Button5Click() { transport_.Forward(); }
void TForm1::Button6Click() { transport_.Rewind(); }
// Passes no position: the transport can read it through SliderPosition().
void TForm1::TrackBar1Change() { transport_.SliderChanged(); }
void TForm1::Memo1Change() { session_.TextAreaChanged(); }
// The failure of a sound choice is not signalled but has to be fetched, so each tick looks for one
// after its own work.
void TForm1::Timer1Timer() {
  tick_.Tick();
  ShowSoundChoicesFailure();
}

// Said once, in the Sound window where the change was made.
void TForm1::ShowSoundChoicesFailure() {
  const std::string failure = transport_.TakeSoundChoicesFailure();
  if (failure.empty()) return;
  // SoundClick makes the window on first use, so Sound is not null below. One made earlier and
  // since closed is brought back by show().
  if (Sound == nullptr) SoundClick();
  Sound->ShowProblem(Qs(failure));
  Sound->show();
}

// ---- What the playback logic sees ----

// The playback logic names the caption in English; its words are
// translated here.
void TForm1::ShowPlaying(bool playing) {
  // Never read at run time: the marks let Qt's translation tools find the two words, which reach
  // translate() below only through a variable.
  static constexpr std::array kCaptions [[maybe_unused]]{QT_TRANSLATE_NOOP("Caption", "Play"),
                                                         QT_TRANSLATE_NOOP("Caption", "Stop")};
  // translate() reads up to a null, which a string_view alone does not promise, so PlayStopCaption
  // must return text that ends in one.
  Button3->setText(QCoreApplication::translate("Caption", PlayStopCaption(playing).data()));
}
std::int32_t TForm1::SliderPosition() const { return TrackBar1->Position(); }
void TForm1::SetSliderPosition(std::int32_t position) { TrackBar1->SetPosition(position); }
void TForm1::SetSliderMax(std::int32_t maximum) { TrackBar1->SetMax(maximum); }
void TForm1::SetPanel(int index, std::string_view text) {
  StatusBar1->SetPanelText(index, TranslatedPanel(Qs(text)));
}
void TForm1::SetSpeedPanel(std::string_view text) { StatusBar1->SetSpeedText(TranslatedPanel(Qs(text))); }

// Reads the field at the moment of the call, so a changed setting counts from the next time it is
// asked for.
std::int32_t TForm1::ReadSetting(Setting setting) {
  switch (setting) {
    case Setting::Play: return CSpinEdit1->Value();
    case Setting::Cycles: return CSpinEdit2->Value();
    case Setting::ShiftBack: return CSpinEdit3->Value();
    case Setting::Pause: return CSpinEdit4->Value();
  }
  // Reached only for a value that none of the cases names.
  return 0;
}

// ---- What the transcript logic sees ----

void TForm1::ReadText(const PieceSink& sink) const {
  Memo1->ReadText([&](QStringView piece) {
    // The UTF-8 bytes live only for this one call of the sink. A sink that wants to keep them must
    // copy them, as the export source does by appending to its string.
    const QByteArray utf8 = piece.toUtf8();
    sink(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  });
}
void TForm1::SetText(std::string text) { Memo1->SetUtf8Text(std::move(text)); }

std::optional<std::string> TForm1::AskOpenPath() {
  const std::optional<QString> path = dialogs_.GetOpenFileName(this, choices_.TranscriptFolder());
  if (!path) return std::nullopt;
  // Remembered as soon as a file is picked, before it is read, so the next dialog starts in its
  // folder even if opening fails. Cancelling returns above and leaves the remembered folder alone.
  choices_.RememberTranscriptFile(*path);
  return path->toStdString();
}

// An untitled transcript is saved, by default, where transcripts were last.
std::optional<std::string> TForm1::AskSavePath(const std::string& initial) {
  const QString start = initial.empty() ? choices_.TranscriptFolder() : QString::fromStdString(initial);
  const std::optional<QString> path = dialogs_.GetSaveFileName(this, start);
  if (!path) return std::nullopt;
  choices_.RememberTranscriptFile(*path);
  return path->toStdString();
}

SaveAnswer TForm1::AskSaveBeforeContinue() { return dialogs_.AskSaveBeforeContinue(this); }

// The whole text at once in Qt's own form, where ReadText passes it on piece by piece as UTF-8.
QString TForm1::PlainText() const { return Memo1->Text(); }
bool TForm1::TextStillLoading() const { return Memo1->Loading(); }

}  // namespace mirelda
