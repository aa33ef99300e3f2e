// The session under the window: the playback and its tick, driven without
// any widget, drawing on whatever view shows it and on none once it goes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "session/Session.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/support/FakePauseAnalysis.h"
#include "tests/support/FakeTransportView.h"

namespace mirelda::testing {
namespace {

TEST(SessionTest, PlaysAndTicksWithoutAWindowAndDrawsOnlyOnTheViewShown) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  FakeAudioPlayer player;
  FakePauseAnalysis analysis;
  FakeTransportView view;
  Session session(player, analysis);
  session.Show(&view);
  player.AddSound("/sounds/interview.wav", 60000);
  session.Playback().OpenSound("/sounds/interview.wav");
  EXPECT_EQ(analysis.started.size(), 0u) << "the analysis runs only when something needs it";
  session.Playback().SetFragmentsAtPauses(true);
  EXPECT_EQ(analysis.started, std::vector<std::string>{"/sounds/interview.wav"}) << "the session's own analysis";

  session.Playback().PlayStop();
  session.Tick().Follow();
  EXPECT_EQ(view.PlayCaption(), "Stop");
  player.Advance(session.TickTimer().interval());
  session.Tick().Tick();
  const std::string playing = view.Panel(0) + "|" + view.Panel(1) + "|" + view.Panel(2);
  EXPECT_NE(playing, "||");

  // The window went: the playback goes on and draws nothing.
  session.Show(nullptr);
  session.Playback().PlayStop();
  EXPECT_FALSE(session.Playback().State().Playing);
  EXPECT_EQ(view.PlayCaption(), "Stop");
  EXPECT_EQ(view.Panel(0) + "|" + view.Panel(1) + "|" + view.Panel(2), playing);
  EXPECT_EQ(session.TickTimer().timerType(), Qt::PreciseTimer);
}

}  // namespace
}  // namespace mirelda::testing
