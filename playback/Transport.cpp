#include "playback/Transport.h"

namespace mirelda {

Transport::Transport(AudioPlayer& player, TransportView& view) : player_(player), view_(view) {}

void Transport::OpenSound(const std::string&) {}
void Transport::PlayStop() {}
void Transport::Tick() {}
void Transport::Skip() {}
void Transport::Back() {}
void Transport::Rewind() {}
void Transport::Forward() {}
void Transport::Backward() {}
void Transport::SliderChanged() {}

}  // namespace mirelda
