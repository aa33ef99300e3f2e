#pragma once

#include <list>

#include "playback/VideoOutput.h"
#include "session/Session.h"
#include "tests/support/FakePauseAnalysis.h"
#include "ui/Dialogs.h"
#include "ui/Unit2.h"
#include "ui/WindowParts.h"

namespace mirelda::testing {

// A video source that is never asked for a picture the test looks at.
class NoVideo final : public VideoSource {
 public:
  void SetVideoOutput(VideoFrameSink*) override {}
  void ForgetVideoOutput() override {}
  void SetVideoBounds(int, int) override {}
};

// What a test window is built on besides its player and dialogs: a
// session of its own on an analysis that finds no pauses, no picture and an
// About box. The session's pedal watcher is never started, so no device of
// the machine is read, unless a test starts it (`LastSession().Pedals()`).
// A test that needs its own analysis or video puts it in before the window
// is made.
class WindowKit {
 public:
  explicit WindowKit(Dialogs& dialogs) : dialogs_(dialogs), aboutBox_(dialogs) {}

  // Each window its own session, as each run of the program has.
  WindowParts Parts(AudioPlayer& player) {
    Session& session = sessions_.emplace_back(player, *analysis);
    return {session, *video, dialogs_, aboutBox_};
  }
  Session& LastSession() { return sessions_.back(); }

  PauseAnalysis* analysis = &noPauses_;
  VideoSource* video = &noVideo_;

 private:
  Dialogs& dialogs_;
  AboutBoxOnDemand aboutBox_;
  FakePauseAnalysis noPauses_;
  NoVideo noVideo_;
  // Last, so that they go before what they use.
  std::list<Session> sessions_;
};

}  // namespace mirelda::testing
