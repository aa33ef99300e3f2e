#include "player/GstAudioPlayer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "common/Error.h"
#include "player/BareStreamLength.h"
#include "player/Playbin.h"

namespace mirelda {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;

std::int64_t ToNs(std::int32_t ms) { return std::int64_t{ms} * kNsPerMs; }

std::int32_t ToMs(std::int64_t ns) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(ns / kNsPerMs, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The player keeps its own record of where it stands while not playing and
// of the end of the sound: GStreamer leaves the pipeline PLAYING at the end
// of the stream and may report a position a few nanoseconds short of it, but
// the playback logic relies on the position equalling the length there.
struct GstAudioPlayer::Impl {
  std::string fileName;
  TimeFormat timeFormat = TimeFormat::Milliseconds;
  std::optional<std::int32_t> pendingStart;

  std::unique_ptr<Playbin> sound;  // null while no sound is open
  std::int32_t length = 0;
  std::int32_t stoppedAt = 0;  // the position whenever not playing
  bool playing = false;
  // After an error the stream must be restarted by a seek before it plays.
  bool needsResync = false;

  Playbin& Sound() {
    if (!sound) throw Error(kNoDeviceOpen);
    return *sound;
  }

  void Close() {
    sound.reset();
    playing = false;
    needsResync = false;
    length = stoppedAt = 0;
  }

  std::int32_t LivePosition() {
    const std::optional<std::int64_t> ns = sound->PositionNs();
    return ns ? std::min(ToMs(*ns), length) : stoppedAt;
  }

  // Takes in what happened since the last call: the end of the sound stops
  // the play at the length; an error stops it where it was and is thrown
  // here, once.
  void CatchUp() {
    sound->Poll();
    const bool ended = sound->TakeEnded();
    const std::optional<std::string> error = sound->TakeError();
    if (playing && (ended || error)) {
      stoppedAt = error ? LivePosition() : length;
      playing = false;
      sound->PauseSoon();
    }
    if (error) {
      needsResync = true;
      throw Error(*error);
    }
  }

  void Pause() {
    sound->Pause();
    CatchUp();
    if (playing) {
      stoppedAt = LivePosition();
      playing = false;
    }
  }
};

GstAudioPlayer::GstAudioPlayer() : impl_(std::make_unique<Impl>()) {}
GstAudioPlayer::~GstAudioPlayer() = default;

void GstAudioPlayer::SetFileName(const std::string& path) { impl_->fileName = path; }
const std::string& GstAudioPlayer::FileName() const { return impl_->fileName; }

void GstAudioPlayer::Open() {
  impl_->Close();
  std::unique_ptr<Playbin> sound = Playbin::Open(impl_->fileName);
  std::optional<std::int64_t> lengthNs;
  if (gsthandles::ElementPtr parser = sound->BareStreamParser())
    lengthNs = BareStreamLengthNs(parser.get(), impl_->fileName);
  if (!lengthNs) lengthNs = sound->DurationNs();
  if (!lengthNs) throw Error("The length of the sound file could not be determined");
  impl_->length = ToMs(*lengthNs);
  impl_->sound = std::move(sound);
}

// Milliseconds are the only format there is; the choice is only recorded.
void GstAudioPlayer::SetTimeFormat(TimeFormat format) { impl_->timeFormat = format; }

std::int32_t GstAudioPlayer::Length() {
  impl_->Sound();
  impl_->CatchUp();
  return impl_->length;
}

std::int32_t GstAudioPlayer::Position() {
  impl_->Sound();
  impl_->CatchUp();
  return impl_->playing ? impl_->LivePosition() : impl_->stoppedAt;
}

void GstAudioPlayer::Seek(std::int32_t position) {
  Playbin& sound = impl_->Sound();
  impl_->CatchUp();
  const std::int32_t target = std::clamp(position, 0, impl_->length);
  if (impl_->playing) impl_->Pause();
  // The end needs no seek: from there Play either starts over at 0 or
  // jumps to its pending start, and both seek.
  if (target == impl_->length) {
    impl_->stoppedAt = target;
    return;
  }
  if (!sound.SeekAndWait(ToNs(target))) return;
  impl_->needsResync = false;
  impl_->stoppedAt = target;
  impl_->CatchUp();
}

void GstAudioPlayer::SetStartPosition(std::int32_t position) { impl_->pendingStart = position; }

void GstAudioPlayer::Play() {
  Playbin& sound = impl_->Sound();
  impl_->CatchUp();
  std::optional<std::int32_t> start = std::exchange(impl_->pendingStart, std::nullopt);
  if (!start) {
    if (impl_->playing) return;
    if (impl_->stoppedAt == impl_->length) start = 0;
  }
  // A start outside the sound is refused without a word, as the logic expects.
  if (start && (*start < 0 || *start > impl_->length)) return;
  if (impl_->playing) impl_->Pause();
  if (start && *start == impl_->length) {
    impl_->stoppedAt = impl_->length;
    return;
  }
  if (start || impl_->needsResync) {
    const std::int32_t from = start.value_or(impl_->stoppedAt);
    if (!sound.Seek(ToNs(from))) return;
    impl_->needsResync = false;
    impl_->stoppedAt = from;
  }
  sound.Play();
  impl_->playing = true;
}

void GstAudioPlayer::Stop() {
  impl_->Sound();
  impl_->CatchUp();
  if (impl_->playing) impl_->Pause();
}

}  // namespace mirelda
