#include "player/GstAudioPlayer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "common/Error.h"
#include "player/BareStreamLength.h"
#include "player/FrameGate.h"
#include "player/Playbin.h"
#include "player/SoundFilterChain.h"

namespace mirelda {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;

// How often a playing sound's output is looked at, and how much more than it
// was built to hold it may hold before its stream is made anew.
constexpr std::int64_t kOutputLookUs = 1'000'000;
constexpr std::int64_t kOverfullSlackNs = 1'000 * kNsPerMs;

std::int64_t ToNs(std::int32_t ms) { return std::int64_t{ms} * kNsPerMs; }

std::int32_t ToMs(std::int64_t ns) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(ns / kNsPerMs, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string WithoutFullStop(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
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
  std::optional<std::int32_t> pendingEnd;

  // Null while no sound is open, and while the sound output is lost.
  std::unique_ptr<Playbin> sound;
  std::int32_t length = 0;
  std::int32_t stoppedAt = 0;  // the position whenever not playing
  bool playing = false;
  // Where the sound of the last play goes silent, when not at the end.
  std::optional<std::int32_t> playsUntil;
  std::int64_t playStartedUs = 0;  // when the current play began, GLib's monotonic clock
  // The sound output went away; the sound stays open, and its pipeline is
  // made anew by the next Play.
  bool outputLost = false;
  int speed = 100;  // percent
  // Set once any speed but normal was asked for: from then on every sound is
  // built with the time stretcher, which nothing needs before that.
  bool keepPitch = false;
  // The sound filters as chosen, and whether any was ever chosen: from then
  // on every sound is built with filters that can change while playing,
  // which nothing needs before that.
  std::string filters;
  bool withFilters = false;
  // Where the picture goes; null while nobody looks at it, and then it is
  // not decoded at all.
  VideoFrameSink* video = nullptr;
  FrameGate frames;  // what every pipeline with the picture sends it to
  VideoBounds videoBounds;
  // What failed while the sound played on its own, until it is taken.
  std::optional<PlayerFailure> failure;
  std::int64_t outputLookedAtUs = 0;

  void RequireOpen() const {
    if (!sound && !outputLost) throw Error(kNoDeviceOpen);
  }

  void Close() {
    sound.reset();
    playing = false;
    playsUntil.reset();
    outputLost = false;
    failure.reset();
    length = stoppedAt = 0;
    if (video) video->ShowNoPicture();
  }

  std::int32_t LivePosition() {
    const std::optional<std::int64_t> ns = sound->PositionNs();
    return ns ? std::min(ToMs(*ns), playsUntil.value_or(length)) : stoppedAt;
  }

  // A sound output that failed cannot be asked where it was (a dead sound
  // server's stream answers 0): the position is then reckoned from when the
  // play began and when the error came.
  std::int32_t PositionAtError() {
    if (!sound->ErrorCameFromOutput()) return LivePosition();
    const std::int64_t errorUs = sound->ErrorPostedUs();
    if (errorUs <= playStartedUs) return stoppedAt;
    const std::int64_t playedMs = (errorUs - playStartedUs) / 1000 * speed / 100;
    return static_cast<std::int32_t>(std::min<std::int64_t>(stoppedAt + playedMs, length));
  }

  // Takes in what happened since the last call: the end of the sound stops
  // the play at the length; an error stops it where it was and waits as the
  // failure, the first one kept until it is taken.
  void CatchUp() {
    // A dead output's pipeline has nothing more to say that the user needs.
    if (!sound) return;
    sound->Poll();
    const bool ended = sound->TakeEnded();
    const std::optional<std::string> error = sound->TakeError();
    if (!ended && !error) RenewOverfullOutput();
    if (playing && (ended || error)) {
      stoppedAt = error ? PositionAtError() : playsUntil.value_or(length);
      playing = false;
      sound->PauseSoon();
    }
    if (!error) return;
    const bool fromOutput = sound->ErrorCameFromOutput();
    if (fromOutput) {
      outputLost = true;
      // PulseAudio's sinks share one server connection in a process: a new
      // pipeline reaches the server again only once the dead one, and with
      // it the dead connection, is gone.
      sound.reset();
    }
    if (failure) return;
    failure = fromOutput ? PlayerFailure{"The sound output was lost (" + WithoutFullStop(*error) + ")", true}
                         : PlayerFailure{*error, false};
  }

  // PulseAudio has been seen, after half an hour of short plays, to take a
  // stream's sound as due years ahead: the sound falls silent for good while
  // the position runs on. A sound output holding far more than it was built
  // to hold gets a stream made anew, and the sound plays on where it was.
  void RenewOverfullOutput() {
    const std::int64_t now = g_get_monotonic_time();
    if (!playing || now - outputLookedAtUs < kOutputLookUs) return;
    outputLookedAtUs = now;
    const std::optional<OutputFill> fill = sound->OutputFillNow();
    if (!fill || fill->heldNs <= fill->capacityNs + kOverfullSlackNs) return;
    g_message("The sound output held %.1f s of sound, built to hold %.1f s; its stream is made anew",
              static_cast<double>(fill->heldNs) / 1e9, static_cast<double>(fill->capacityNs) / 1e9);
    const std::int32_t at = LivePosition();
    try {
      sound->Pause();
      sound->RenewOutput();
      playing = false;
      stoppedAt = at;
      PlayFrom(at);
    } catch (const Error& error) {
      // Asked from a query, which must not throw: the next command or tick
      // reports it.
      playing = false;
      stoppedAt = at;
      if (!failure) failure = PlayerFailure{error.what(), false};
    }
  }

  // A command fails with what failed before it, or in it.
  void CatchUpOrThrow() {
    CatchUp();
    if (!failure) return;
    const PlayerFailure failed = *std::exchange(failure, std::nullopt);
    if (failed.outputLost) throw OutputLost(failed.message);
    throw Error(failed.message);
  }

  // A lost output cannot be revived: the pipeline is built again for the
  // same file, and is taken only when it reaches a real output, so that
  // Play does not go on in silence while the sound server is still gone.
  void RenewLostOutput() {
    std::unique_ptr<Playbin> renewed = Build();
    if (!renewed->HasSoundOutput())
      throw OutputLost("The sound output is still lost: no sound server or sound device answers");
    sound = std::move(renewed);
    outputLost = false;
  }

  std::unique_ptr<Playbin> Build() {
    std::unique_ptr<Playbin> built =
        Playbin::Open(fileName, keepPitch, withFilters ? std::optional(filters) : std::nullopt,
                      video ? &frames : nullptr, videoBounds);
    built->SetRate(speed / 100.0);
    return built;
  }

  // A new speed while playing takes effect at once, from where the sound
  // is; while stopped, the next play starts at it. A sound built without
  // the stretcher is built again with it, where it stands.
  void ApplySpeed() { Restart(keepPitch && !sound->KeepsPitch()); }

  // New filters take the place of the old ones at the data that comes next;
  // a sound built without filters is built again with them. Either way the
  // sound starts again from where it is heard: what the sound server holds
  // already passed the old filters, and would be heard for up to a second.
  void ApplyFilters() {
    if (sound->HasSoundFilters()) {
      sound->SetSoundFilters(filters);
      Restart(false);
    } else if (withFilters) {
      Restart(true);
    }
  }

  void Restart(bool rebuild) {
    CatchUpOrThrow();
    const bool wasPlaying = playing;
    const std::int32_t at = playing ? LivePosition() : stoppedAt;
    if (rebuild) {
      const FrameGate::Shut startHidden(frames);
      sound = Build();
      playing = false;
    } else {
      sound->SetRate(speed / 100.0);
    }
    stoppedAt = at;
    if (!wasPlaying) {
      if (rebuild) ShowStill(at);
      return;
    }
    // A sound just built has never started; one playing goes on playing
    // through the seek.
    sound->RenewOutputBeforeFirstStart();
    PlayFrom(at);
  }

  // Plays from `from` to the end or to playsUntil; nothing plays when the
  // stream refuses the seek there.
  void PlayFrom(std::int32_t from) {
    if (!SeekFrom(from)) return;
    stoppedAt = from;
    sound->Play();
    playing = true;
    playStartedUs = g_get_monotonic_time();
  }

  // A pipeline just built shows its first frame; a picture shown while
  // stopped is the one at the position. The seek that follows at Play stays
  // due.
  void ShowStill(std::int32_t at) {
    if (!sound->ShowsVideo() || at >= length) return;
    sound->SeekAndWait(ToNs(at));
  }

  bool SeekFrom(std::int32_t from) {
    return sound->Seek(ToNs(from), playsUntil ? std::optional(ToNs(*playsUntil)) : std::nullopt);
  }

  void Pause() {
    sound->Pause();
    CatchUpOrThrow();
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
  std::unique_ptr<Playbin> sound = impl_->Build();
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
  impl_->CatchUp();
  return impl_->length;
}

std::int32_t GstAudioPlayer::Position() {
  impl_->CatchUp();
  return impl_->playing ? impl_->LivePosition() : impl_->stoppedAt;
}

std::optional<PlayerFailure> GstAudioPlayer::TakeFailure() {
  impl_->CatchUp();
  return std::exchange(impl_->failure, std::nullopt);
}

void GstAudioPlayer::Seek(std::int32_t position) {
  impl_->RequireOpen();
  impl_->CatchUpOrThrow();
  const std::int32_t target = std::clamp(position, 0, impl_->length);
  if (impl_->outputLost) {
    impl_->stoppedAt = target;
    return;
  }
  if (impl_->playing) impl_->Pause();
  // The end needs no seek: from there Play either starts over at 0 or
  // jumps to its pending start, and both seek.
  if (target == impl_->length) {
    impl_->stoppedAt = target;
    return;
  }
  impl_->playsUntil.reset();
  if (!impl_->sound->SeekAndWait(ToNs(target))) return;
  impl_->stoppedAt = target;
  impl_->CatchUpOrThrow();
}

void GstAudioPlayer::SetStartPosition(std::int32_t position) { impl_->pendingStart = position; }

void GstAudioPlayer::SetEndPosition(std::int32_t position) { impl_->pendingEnd = position; }

void GstAudioPlayer::Play() {
  impl_->RequireOpen();
  impl_->CatchUpOrThrow();
  if (impl_->outputLost) impl_->RenewLostOutput();
  Playbin& sound = *impl_->sound;
  std::optional<std::int32_t> start = std::exchange(impl_->pendingStart, std::nullopt);
  std::optional<std::int32_t> end = std::exchange(impl_->pendingEnd, std::nullopt);
  if (end && *end >= impl_->length) end.reset();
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
  const std::int32_t from = start.value_or(impl_->stoppedAt);
  // An end at or before the start leaves nothing to play.
  if (end && *end <= from) {
    impl_->stoppedAt = from;
    return;
  }
  // Every play gets a sound output stream of its own, as the first play of
  // a sound always did: PulseAudio's stream, stopped and started again for
  // each of hundreds of plays, once took its sound as due years ahead and
  // fell silent for good. (Plays heard short or skipping after the better
  // part of an hour come with a fresh stream too; their cause is not this.)
  sound.RenewOutput();
  impl_->playsUntil = end;
  impl_->PlayFrom(from);
}

void GstAudioPlayer::SetSpeed(int percent) {
  if (percent == impl_->speed) return;
  impl_->speed = percent;
  impl_->keepPitch |= percent != 100;
  if (impl_->sound && !impl_->outputLost) impl_->ApplySpeed();
}

void GstAudioPlayer::SetSoundChoices(const SoundChoices& choices) {
  std::string filters = SoundFilterDescription(choices);
  if (filters == impl_->filters) return;
  impl_->filters = std::move(filters);
  impl_->withFilters |= !impl_->filters.empty();
  if (impl_->sound && !impl_->outputLost) impl_->ApplyFilters();
}

std::string GstAudioPlayer::TakeSoundChoicesFailure() {
  if (!impl_->sound) return {};
  const std::string failure = impl_->sound->TakeSoundFilterFailure();
  if (failure.empty()) return {};
  return "The sound could not be changed while playing (" + failure + "); it plays as before";
}

void GstAudioPlayer::Stop() {
  impl_->RequireOpen();
  impl_->CatchUpOrThrow();
  if (impl_->playing) impl_->Pause();
}

// The picture goes on being decoded, for nobody, until the sound is built
// again or the player goes.
void GstAudioPlayer::ForgetVideoOutput() {
  impl_->frames.SetTarget(nullptr);
  impl_->video = nullptr;
}

// The sound is built again, with or without the picture, where it stands.
void GstAudioPlayer::SetVideoOutput(VideoFrameSink* sink) {
  if (sink == impl_->video) return;
  impl_->video = sink;
  impl_->frames.SetTarget(sink);
  if (sink) sink->ShowNoPicture();
  if (impl_->sound && !impl_->outputLost) impl_->Restart(true);
}

void GstAudioPlayer::SetVideoBounds(int width, int height) {
  impl_->videoBounds = VideoBounds{width, height};
  if (impl_->sound) impl_->sound->SetVideoBounds(impl_->videoBounds);
}

}  // namespace mirelda
