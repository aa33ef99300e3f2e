// The session under the window: the playback and its tick, and the
// transcript, driven without any widget, drawing on whatever window shows it
// and on none once it goes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "session/Session.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/support/FakePauseAnalysis.h"
#include "tests/support/FakeTransportView.h"

namespace mirelda::testing {
namespace {

// A window as the session sees it: the playback drawn on a fake view, the
// text a string, and the save dialog answered with a set path.
class TestWindow final : public SessionWindow {
 public:
  void ShowPlaying(bool playing) override { view.ShowPlaying(playing); }
  std::int32_t SliderPosition() const override { return view.SliderPosition(); }
  void SetSliderPosition(std::int32_t position) override { view.SetSliderPosition(position); }
  void SetSliderMax(std::int32_t maximum) override { view.SetSliderMax(maximum); }
  void SetPanel(int index, std::string_view text) override { view.SetPanel(index, text); }
  void SetSpeedPanel(std::string_view text) override { view.SetSpeedPanel(text); }
  std::int32_t ReadSetting(Setting setting) override { return view.ReadSetting(setting); }
  void ReadText(const PieceSink& sink) const override { sink(text); }
  void SetText(std::string newText) override { text = std::move(newText); }
  std::optional<std::string> AskOpenPath() override { return std::nullopt; }
  std::optional<std::string> AskSavePath(const std::string&) override {
    ++saveDialogs;
    return savePath;
  }
  SaveAnswer AskSaveBeforeContinue() override { return SaveAnswer::Cancel; }
  QString PlainText() const override { return QString::fromStdString(text); }
  bool TextStillLoading() const override { return false; }

  FakeTransportView view;
  std::string text;
  std::string savePath;
  int saveDialogs = 0;
};

QByteArray FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

TEST(SessionTest, PlaysAndTicksWithoutAWindowAndDrawsOnlyOnTheViewShown) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  FakeAudioPlayer player;
  FakePauseAnalysis analysis;
  TestWindow window;
  FakeTransportView& view = window.view;
  Session session(player, analysis);
  session.Show(&window);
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

// Typing and saving go through the session's document and files, the
// questions through the window shown; with no window nothing is asked and
// nothing is written.
TEST(SessionTest, SavesTheWindowsTextAndAsksNothingWithoutAWindow) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  FakeAudioPlayer player;
  FakePauseAnalysis analysis;
  TestWindow window;
  Session session(player, analysis);
  session.Show(&window);

  window.text = "Interviewer: good morning\n";
  session.TextAreaChanged();
  EXPECT_TRUE(session.Document().TextChanged());
  window.savePath = folder.filePath(QStringLiteral("morning.txt")).toStdString();
  session.Document().Save();
  EXPECT_EQ(window.saveDialogs, 1);
  EXPECT_EQ(session.Document().FileName(), window.savePath);
  EXPECT_FALSE(session.Document().TextChanged());
  const QByteArray saved = FileBytes(window.savePath);
  EXPECT_TRUE(saved.contains("Interviewer: good morning")) << saved.toStdString();

  session.Show(nullptr);
  const std::string other = folder.filePath(QStringLiteral("other.txt")).toStdString();
  window.savePath = other;
  session.Document().SaveAs();
  EXPECT_EQ(window.saveDialogs, 1) << "a window gone is asked nothing";
  EXPECT_EQ(session.Document().FileName(), folder.filePath(QStringLiteral("morning.txt")).toStdString());
  EXPECT_EQ(FileBytes(other), "(none)");
}

}  // namespace
}  // namespace mirelda::testing
