#include "session/Session.h"

namespace mirelda {

Session::Session(AudioPlayer& player, PauseAnalysis& pauseAnalysis) : transport_(player, shown_) {
  transport_.SetPauseAnalysis(&pauseAnalysis);
  document_.SetEvents(&recovery_);
  // Queued, so the copy's snapshot of the text runs once the tick is done.
  // Not while a long transcript still goes in behind its first screen: the
  // snapshot would take in all the rest at once and hold up the keys; the
  // first tick after the load takes the copy, which is still due then.
  QObject::connect(&timer_, &QTimer::timeout, &recovery_, [this] {
    if (shown_.window && !shown_.window->TextStillLoading()) recovery_.TakeCopyIfDue();
  }, Qt::QueuedConnection);
}

void Session::Shown::ShowPlaying(bool playing) {
  if (window) window->ShowPlaying(playing);
}
std::int32_t Session::Shown::SliderPosition() const { return window ? window->SliderPosition() : 0; }
void Session::Shown::SetSliderPosition(std::int32_t position) {
  if (window) window->SetSliderPosition(position);
}
void Session::Shown::SetSliderMax(std::int32_t maximum) {
  if (window) window->SetSliderMax(maximum);
}
void Session::Shown::SetPanel(int index, std::string_view text) {
  if (window) window->SetPanel(index, text);
}
void Session::Shown::SetSpeedPanel(std::string_view text) {
  if (window) window->SetSpeedPanel(text);
}
std::int32_t Session::Shown::ReadSetting(Setting setting) { return window ? window->ReadSetting(setting) : 0; }

void Session::Shown::ReadText(const PieceSink& sink) const {
  if (window) window->ReadText(sink);
}
void Session::Shown::SetText(std::string text) {
  if (window) window->SetText(std::move(text));
}
std::optional<std::string> Session::Shown::AskOpenPath() {
  return window ? window->AskOpenPath() : std::nullopt;
}
std::optional<std::string> Session::Shown::AskSavePath(const std::string& initial) {
  return window ? window->AskSavePath(initial) : std::nullopt;
}
SaveAnswer Session::Shown::AskSaveBeforeContinue() {
  return window ? window->AskSaveBeforeContinue() : SaveAnswer::Cancel;
}
QString Session::Shown::PlainText() const { return window ? window->PlainText() : QString(); }
bool Session::Shown::TextStillLoading() const { return window && window->TextStillLoading(); }

}  // namespace mirelda
