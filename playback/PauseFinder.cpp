/*
 * Samples pass the high-pass filter and are summed into frames, and each full frame leaves one dB
 * level in levels_. Advance sets a threshold per block once enough later levels exist, and
 * Classify joins the frames under it into quiet runs, which CloseRun keeps or drops by length.
 * Feed ends by publishing what is final, so the map trails the input by about half a minute.
 * Finish must come last, as it judges the frames still waiting for later context.
 */
#include "playback/PauseFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace mirelda {
namespace {

constexpr int kFramesPerSecond = 100;
constexpr std::size_t kBlockFrames = 500;  // one threshold per 5 s
// The statistics of a block reach this far either side of it: a minute in all.
constexpr std::size_t kReachFrames = 2750;
constexpr std::size_t kShortestPauseFrames = 15;
constexpr std::size_t kLongestBlipFrames = 2;
constexpr double kCutoffHz = 200;
constexpr float kSilenceDb = -120;

// Reorders values, and needs at least one, since size() - 1 would wrap around on an empty vector.
// For 6000 levels, 0.05 picks index 299.
float PercentileOf(std::vector<float>& values, double fraction) {
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

// A second-order Butterworth high-pass (the audio EQ cookbook's).
PauseFinder::PauseFinder(int sampleRate, PauseMap& map)
    : sampleRate_(std::max(sampleRate, kFramesPerSecond)),
      map_(map),
      frameSamples_(static_cast<std::size_t>(sampleRate_ / kFramesPerSecond)) {
  // The cutoff is held to a quarter of the sample rate, so that it stays below half the rate even
  // for very low rates.
  const double w0 = 2 * std::numbers::pi * std::min(kCutoffHz, sampleRate_ / 4.0) / sampleRate_;
  constexpr double kQ = std::numbers::sqrt2 / 2;
  const double alpha = std::sin(w0) / (2 * kQ);
  const double cosw = std::cos(w0);
  const double a0 = 1 + alpha;
  highPass_ = HighPass{(1 + cosw) / 2 / a0, -(1 + cosw) / a0, (1 + cosw) / 2 / a0, -2 * cosw / a0,
                       (1 - alpha) / a0};
}

double PauseFinder::HighPass::Filter(double x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

void PauseFinder::Feed(const float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double y = highPass_.Filter(samples[i]);
    frameEnergy_ += y * y;
    if (++frameFill_ == frameSamples_) EndFrame();
  }
  Advance(false);
  Publish();
}

void PauseFinder::Finish() {
  if (frameFill_ > 0) EndFrame();
  Advance(true);
  // A run still open at the end stops before the one or two loud frames that may trail it, as no
  // quiet frame followed to bridge them.
  if (runStart_) CloseRun(levels_.size() - std::min(loudStreak_, levels_.size()));
  map_.Add(found_, kWholeRecording);
  found_.clear();
}

void PauseFinder::EndFrame() {
  // Dividing by the samples actually gathered keeps the level right for the short last frame that
  // Finish closes.
  const double meanSquare = frameEnergy_ / static_cast<double>(frameFill_);
  levels_.push_back(meanSquare > 0 ? std::max(kSilenceDb, static_cast<float>(10 * std::log10(meanSquare)))
                                   : kSilenceDb);
  frameEnergy_ = 0;
  frameFill_ = 0;
}

void PauseFinder::Advance(bool finished) {
  for (;;) {
    const std::size_t block = thresholds_.size();
    const std::size_t blockEnd = (block + 1) * kBlockFrames;
    const bool windowComplete = levels_.size() >= blockEnd + kReachFrames;
    // Block 0 waits for 500 + 2750 = 3250 levels, or 32.5 s. After the end, a block needs only one
    // level of its own, and its window is cut short.
    if (!windowComplete && !(finished && block * kBlockFrames < levels_.size())) break;
    thresholds_.push_back(ThresholdOfBlock(block));
    const std::size_t end = std::min(blockEnd, levels_.size());
    for (; classified_ < end; ++classified_)
      Classify(classified_, levels_[classified_] < thresholds_.back());
  }
}

// Between the floor and the speech level, nearer the floor; where a minute
// shows no contrast it is all pause or all speech, told apart by the speech
// heard so far.
float PauseFinder::ThresholdOfBlock(std::size_t block) {
  const std::size_t from = block * kBlockFrames > kReachFrames ? block * kBlockFrames - kReachFrames : 0;
  const std::size_t to = std::min(levels_.size(), (block + 1) * kBlockFrames + kReachFrames);
  std::vector<float> window(levels_.begin() + static_cast<std::ptrdiff_t>(from),
                            levels_.begin() + static_cast<std::ptrdiff_t>(to));
  const float floor = PercentileOf(window, 0.05);
  const float speech = PercentileOf(window, 0.90);
  constexpr float kLeastContrastDb = 6;
  if (speech - floor >= kLeastContrastDb) {
    speechLevel_ = std::max(speechLevel_.value_or(speech), speech);
    // With a floor of -60 dB and speech at -20 dB, 0.3 of the contrast is 12, so frames below -48
    // dB are quiet.
    return floor + std::clamp((speech - floor) * 0.3f, 3.0f, 12.0f);
  }
  constexpr float kQuietBelowSpeechDb = 20;
  if (speechLevel_ && speech < *speechLevel_ - kQuietBelowSpeechDb) return speech + 6;
  // No level is below minus infinity, so the whole block counts as loud.
  return -std::numeric_limits<float>::infinity();
}

void PauseFinder::Classify(std::size_t frame, bool quiet) {
  if (quiet) {
    if (!runStart_) runStart_ = frame;
    loudStreak_ = 0;
    return;
  }
  if (!runStart_) return;
  if (++loudStreak_ > kLongestBlipFrames) {
    // The run ends where the loud streak began: if frames 50, 51 and 52 are loud, the third closes
    // it at 53 - 3 = 50, exclusive.
    CloseRun(frame + 1 - loudStreak_);
    loudStreak_ = 0;
  }
}

void PauseFinder::CloseRun(std::size_t endFrame) {
  if (endFrame - *runStart_ >= kShortestPauseFrames) found_.push_back({FrameMs(*runStart_), FrameMs(endFrame)});
  runStart_.reset();
}

// A quiet run still under way may yet become a pause: the map is final only
// up to where it began.
void PauseFinder::Publish() {
  const std::size_t settled = runStart_.value_or(classified_);
  map_.Add(found_, FrameMs(settled));
  found_.clear();
}

std::int64_t PauseFinder::FrameMs(std::size_t frame) const {
  // Multiplying before dividing keeps rounding from piling up. At 22050 Hz a frame is 220 samples,
  // so frame 100 is at 997 ms, not 1000.
  return static_cast<std::int64_t>(frame) * static_cast<std::int64_t>(frameSamples_) * 1000 / sampleRate_;
}

}  // namespace mirelda
