#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/Error.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/ProbeSink.h"
#include "tests/player/SoundFiles.h"

namespace mirelda::test {

// Built with AddressSanitizer, which makes everything several times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

inline void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Polls `done` until it holds or `boundMs` passes; returns whether it held.
inline bool WaitUntil(const std::function<bool()>& done, int boundMs = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    SleepMs(5);
  }
  return true;
}

// Plays into the probe sink, which records what is played.
inline void UseProbeSink() {
  RegisterProbeSink();
  setenv("MIRELDA_AUDIO_SINK", kProbeSinkDescription, 1);
  ResetProbe();
}

// The message a player call throws, or "(nothing thrown)".
inline std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "(nothing thrown)";
}

inline void OpenFile(AudioPlayer& player, const std::string& path) {
  player.SetFileName(path);
  player.Open();
  player.SetTimeFormat(TimeFormat::Milliseconds);
}

// Jumps to `target` and plays until the probe has heard `heard` samples;
// returns how far, in milliseconds, from the target those samples are found
// in `reference` (the file's plain decode), searched `radiusMs` either side.
// None when no sound came.
inline std::optional<double> LandingErrorMs(AudioPlayer& player, const std::vector<float>& reference,
                                            std::int32_t target, std::size_t heard, long radiusMs) {
  constexpr long kPerMs = kProbeRate / 1000;
  player.Stop();
  ResetProbe();
  player.SetStartPosition(target);
  player.Play();
  const bool sounded = WaitUntil([heard] { return PlayedCount() >= heard; });
  player.Stop();
  if (!sounded) return std::nullopt;
  std::vector<float> excerpt = PlayedSamples();
  excerpt.resize(heard);
  const long found = Locate(reference, excerpt, target * kPerMs, radiusMs * kPerMs);
  return std::abs(found - target * kPerMs) / double{kPerMs};
}

}  // namespace mirelda::test
