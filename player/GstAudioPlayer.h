/*
 * Puts sound playback and a picture source behind one object, so that both interfaces act on the
 * same state. That state is held through a single pointer to Impl, so this header needs no
 * GStreamer include.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "playback/AudioPlayer.h"
#include "playback/VideoOutput.h"

namespace mirelda {

// The audio player on GStreamer. GStreamer is initialised by the first Open.
// It shows a video file's picture too, while asked to.
class GstAudioPlayer final : public AudioPlayer, public VideoSource {
 public:
  GstAudioPlayer();
  // Has to be defined where Impl is complete, because unique_ptr deletes it there.
  ~GstAudioPlayer() override;
  // With copying deleted there is no implicit move either, so a player keeps its address for life.
  GstAudioPlayer(const GstAudioPlayer&) = delete;
  GstAudioPlayer& operator=(const GstAudioPlayer&) = delete;

  void SetFileName(const std::string& path) override;
  const std::string& FileName() const override;
  void Open() override;
  void SetTimeFormat(TimeFormat format) override;
  std::int32_t Length() override;
  std::int32_t Position() override;
  std::optional<PlayerFailure> TakeFailure() override;
  void Seek(std::int32_t position) override;
  void SetStartPosition(std::int32_t position) override;
  void SetEndPosition(std::int32_t position) override;
  void Play() override;
  void Stop() override;
  void SetSpeed(int percent) override;
  void SetSoundChoices(const SoundChoices& choices) override;
  std::string TakeSoundChoicesFailure() override;
  void SetVideoOutput(VideoFrameSink* sink) override;
  void ForgetVideoOutput() override;
  void SetVideoBounds(int width, int height) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mirelda
