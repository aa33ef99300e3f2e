#pragma once

#include <array>
#include <optional>

#include <QMainWindow>
#include <QString>

#include "playback/Transport.h"
#include "session/Session.h"
#include "transcript/TranscriptDocument.h"
#include "ui/Dialogs.h"
#include "ui/ErrorGuard.h"
#include "ui/WindowParts.h"
#include "ui/commands/CommandSet.h"

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTimer;

namespace mirelda {

class EditCommands;
class ExportCommands;
class Memo;
class PanelStatusBar;
class Spelling;
class AboutBoxOnDemand;
class TCSpinEdit;
class TimestampCommands;
class PedalCommands;
class SoundDialog;
class TrackBar;
class WaveformStrip;
class VideoSource;
class VideoWindow;

// The main window: the cycle settings, the transcript, the position slider,
// the transport buttons and the status bar. Every event handler runs through
// the central error guard and forwards to the playback or transcript logic.
class TForm1 : public QMainWindow, private SessionWindow {
  Q_OBJECT

 public:
  explicit TForm1(const WindowParts& parts, QWidget* parent = nullptr);
  ~TForm1() override;

  // Event handlers, one per control event.
  void Opensound1Click();
  void New1Click();
  void Open1Click();
  void Save1Click();
  void Saveas1Click();
  void Exit1Click();
  void About1Click();
  void SlowerClick();
  void FasterClick();
  void NormalSpeedClick();
  void FragmentsAtPausesClick();
  void FootPedalClick();
  void SoundClick();
  void WaveformClick();
  void VideoClick();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void TrackBar1Change();
  void Memo1Change();
  void Timer1Timer();
  void FormResize();

  // Open sound and Open for a path given outside their dialogs (the command
  // line, a dropped file): the same steps and errors as the menu commands.
  void OpenSoundFile(const QString& path);
  void OpenTranscriptFile(const QString& path);

  // The controls, under their designer names.
  std::array<QLabel*, 4> Labels{};
  TCSpinEdit* CSpinEdit1 = nullptr;
  TCSpinEdit* CSpinEdit2 = nullptr;
  TCSpinEdit* CSpinEdit3 = nullptr;
  TCSpinEdit* CSpinEdit4 = nullptr;
  Memo* Memo1 = nullptr;
  TrackBar* TrackBar1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  PanelStatusBar* StatusBar1 = nullptr;
  QTimer* Timer1 = nullptr;
  QMenu* FileMenu = nullptr;
  QMenu* PlaybackMenu = nullptr;
  QAction* FragmentsAtPausesItem = nullptr;
  QAction* SoundItem = nullptr;
  SoundDialog* Sound = nullptr;  // made when first asked for
  QMenu* TimestampsMenu = nullptr;
  QMenu* HelpMenu = nullptr;
  TimestampCommands* Timestamps = nullptr;
  QAction* FootPedalItem = nullptr;
  PedalCommands* Pedals = nullptr;
  QMenu* EditMenu = nullptr;
  EditCommands* Editing = nullptr;
  QMenu* SpellingMenu = nullptr;
  Spelling* Speller = nullptr;
  ExportCommands* Exports = nullptr;
  QMenu* ViewMenu = nullptr;
  QAction* WaveformItem = nullptr;
  QAction* VideoItem = nullptr;
  WaveformStrip* Strip = nullptr;  // between the text and the slider, with View, Waveform on
  VideoWindow* Video = nullptr;  // made when first shown

  CommandSet& Commands() { return commands_; }
  Transport& Playback() { return transport_; }
  TranscriptDocument& Document() { return document_; }
  ErrorGuard& Guard() { return guard_; }
  RecoveryCopies& Recovery() { return session_.Recovery(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateMenu();
  void SetTabOrder();
  void ConnectEvents();
  std::array<QPushButton*, 6> TransportButtons() const;
  // Does the command's work; the command set runs it.
  void Perform(CommandId id);
  // Runs an event handler as the command set runs every command.
  void RunGuarded(void (TForm1::*handler)());
  void CreatePlaybackCommands();
  void ShowSoundChoicesFailure();
  void CreateEditCommands();
  // Edit, Spelling, and the spelling items of the text area's context menu.
  void CreateSpelling();
  void CreateExportCommands();
  // The waveform strip and the video.
  void CreateViewCommands();
  void CreateWaveformStrip();
  // Shows or hides the video window; the picture is decoded only while shown.
  void ShowVideo(bool on);
  void VideoWindowClosed();
  void VideoWindowResized();
  // After every command and tick: the strip catches up, and the timer waits
  // what the playback logic asks for next.
  void FollowTickInterval();
  // Connects a Qt signal to a handler run as the command set runs commands.
  template <class Sender, class Signal>
  void Route(Sender* sender, Signal signal, void (TForm1::*handler)());

  // TransportView
  void ShowPlaying(bool playing) override;
  std::int32_t SliderPosition() const override;
  void SetSliderPosition(std::int32_t position) override;
  void SetSliderMax(std::int32_t maximum) override;
  void SetPanel(int index, std::string_view text) override;
  void SetSpeedPanel(std::string_view text) override;
  std::int32_t ReadSetting(Setting setting) override;

  // TextArea
  void ReadText(const PieceSink& sink) const override;
  void SetText(std::string text) override;

  // DocumentPrompts
  std::optional<std::string> AskOpenPath() override;
  std::optional<std::string> AskSavePath(const std::string& initial) override;
  SaveAnswer AskSaveBeforeContinue() override;
  QString PlainText() const override;
  bool TextStillLoading() const override;

  Dialogs& dialogs_;
  AboutBoxOnDemand& aboutBox_;
  VideoSource& video_;
  ErrorGuard guard_;
  CommandSet commands_;
  Session& session_;
  Transport& transport_;
  TranscriptDocument& document_;
  RememberedChoices& choices_;
  // The sound open dialog's file name: shown again as its next initial choice.
  QString soundDialogFileName_;
  PlaybackTick& tick_;
};

}  // namespace mirelda
