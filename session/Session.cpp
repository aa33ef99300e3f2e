#include "session/Session.h"

namespace mirelda {

Session::Session(AudioPlayer& player, PauseAnalysis& pauseAnalysis) : transport_(player, shown_) {
  transport_.SetPauseAnalysis(&pauseAnalysis);
}

void Session::ShownView::ShowPlaying(bool playing) {
  if (view) view->ShowPlaying(playing);
}
std::int32_t Session::ShownView::SliderPosition() const { return view ? view->SliderPosition() : 0; }
void Session::ShownView::SetSliderPosition(std::int32_t position) {
  if (view) view->SetSliderPosition(position);
}
void Session::ShownView::SetSliderMax(std::int32_t maximum) {
  if (view) view->SetSliderMax(maximum);
}
void Session::ShownView::SetPanel(int index, std::string_view text) {
  if (view) view->SetPanel(index, text);
}
void Session::ShownView::SetSpeedPanel(std::string_view text) {
  if (view) view->SetSpeedPanel(text);
}
std::int32_t Session::ShownView::ReadSetting(Setting setting) { return view ? view->ReadSetting(setting) : 0; }

}  // namespace mirelda
