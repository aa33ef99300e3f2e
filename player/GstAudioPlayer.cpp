#include "player/GstAudioPlayer.h"

#include "common/Error.h"

namespace mirelda {

struct GstAudioPlayer::Impl {
  std::string fileName;
};

GstAudioPlayer::GstAudioPlayer() : impl_(std::make_unique<Impl>()) {}
GstAudioPlayer::~GstAudioPlayer() = default;

void GstAudioPlayer::SetFileName(const std::string& path) { impl_->fileName = path; }
const std::string& GstAudioPlayer::FileName() const { return impl_->fileName; }
void GstAudioPlayer::Open() { throw Error("Unknown error code"); }
void GstAudioPlayer::SetTimeFormat(TimeFormat) {}
std::int32_t GstAudioPlayer::Length() { throw Error(kNoDeviceOpen); }
std::int32_t GstAudioPlayer::Position() { throw Error(kNoDeviceOpen); }
void GstAudioPlayer::Seek(std::int32_t) { throw Error(kNoDeviceOpen); }
void GstAudioPlayer::SetStartPosition(std::int32_t) {}
void GstAudioPlayer::Play() { throw Error(kNoDeviceOpen); }
void GstAudioPlayer::Stop() { throw Error(kNoDeviceOpen); }

}  // namespace mirelda
