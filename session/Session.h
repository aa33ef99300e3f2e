#pragma once

#include <QTimer>

#include "pedals/PedalWatcher.h"
#include "playback/AudioPlayer.h"
#include "playback/PauseAnalysis.h"
#include "playback/Transport.h"
#include "session/PlaybackTick.h"
#include "session/QtTickTimer.h"
#include "session/QtTranscriptFiles.h"
#include "session/RecoveryCopies.h"
#include "session/RememberedChoices.h"
#include "session/SessionWindow.h"
#include "session/SpellingDictionaries.h"
#include "transcript/TranscriptDocument.h"

namespace mirelda {

// What the program is while it runs, under its windows: the playback logic,
// its tick and the timer that drives it, the transcript with its files and
// recovery copies, the choices remembered between runs, the spelling
// dictionaries and the pedals' watcher. main makes it before the window;
// the window shows it and runs the tick through its error guard when the
// timer fires. Without a window the playback goes on and nothing is drawn,
// read or asked.
class Session final {
 public:
  Session(AudioPlayer& player, PauseAnalysis& pauseAnalysis);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The window that shows the session from now on; null once it goes.
  void Show(SessionWindow* window) { shown_.window = window; }

  // The text area's text changed: the document and the recovery copies
  // learn of it.
  void TextAreaChanged() {
    document_.TextAreaChanged();
    recovery_.TextEdited();
  }

  Transport& Playback() { return transport_; }
  QTimer& TickTimer() { return timer_; }
  PlaybackTick& Tick() { return tick_; }
  TranscriptDocument& Document() { return document_; }
  QtTranscriptFiles& Files() { return files_; }
  RecoveryCopies& Recovery() { return recovery_; }
  RememberedChoices& Choices() { return choices_; }
  SpellingDictionaries& Dictionaries() { return dictionaries_; }
  // Started by main once the window is up; never in tests unless they ask.
  PedalWatcher& Pedals() { return pedals_; }

 private:
  // Hands drawing, the text and the questions to the window shown. With
  // none nothing is drawn, no tick reads the settings, the text is empty
  // and every question is answered Cancel.
  struct Shown final : SessionWindow {
    void ShowPlaying(bool playing) override;
    std::int32_t SliderPosition() const override;
    void SetSliderPosition(std::int32_t position) override;
    void SetSliderMax(std::int32_t maximum) override;
    void SetPanel(int index, std::string_view text) override;
    void SetSpeedPanel(std::string_view text) override;
    std::int32_t ReadSetting(Setting setting) override;
    void ReadText(const PieceSink& sink) const override;
    void SetText(std::string text) override;
    std::optional<std::string> AskOpenPath() override;
    std::optional<std::string> AskSavePath(const std::string& initial) override;
    SaveAnswer AskSaveBeforeContinue() override;
    QString PlainText() const override;
    bool TextStillLoading() const override;

    SessionWindow* window = nullptr;
  };

  Shown shown_;
  Transport transport_;
  QTimer timer_;
  QtTickTimer tickTimer_{timer_};
  PlaybackTick tick_{transport_, tickTimer_};
  QtTranscriptFiles files_;
  TranscriptDocument document_{shown_, shown_, files_};
  RecoveryCopies recovery_{document_, [this] { return shown_.PlainText(); }};
  RememberedChoices choices_;
  SpellingDictionaries dictionaries_;
  PedalWatcher pedals_;
};

}  // namespace mirelda
