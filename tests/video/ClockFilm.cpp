/*
 * Has ffmpeg generate a film and a sound file whose brightness and pitch step up each second,
 * reads the second back from a frame, and logs the frames a player sends. The log's methods share
 * one mutex, so frames can arrive on one thread while a test reads on another.
 */
#include "tests/video/ClockFilm.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace mirelda::test {
namespace {

// Grey in ffmpeg's video range: luma 16 is black, 235 white.
std::string Picture() {
  // Shrinks the step from full range to video range: 30 becomes about 25.8, which is 30 again once
  // decoded to RGB.
  const double lumaStep = kClockStep * 219.0 / 255.0;
  return "color=c=black:s=160x120:r=25:d=" + std::to_string(kClockSeconds) + ",geq=lum='16+" +
         std::to_string(lumaStep) + "*floor(T)':cb=128:cr=128";
}

std::string Tones() {
  // At each whole second the phase is a whole number of turns, so the pitch changes without a jump
  // in the wave.
  return "aevalsrc='0.5*sin(2*PI*(300+200*floor(t))*t)':s=48000:d=" + std::to_string(kClockSeconds);
}

void RunFfmpeg(const std::string& arguments, const std::string& path) {
  const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments + " '" + path + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not write " + path);
}

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

double ToneOfSecond(int second) { return 300.0 + 200.0 * second; }

void MakeClockFilm(const std::string& path) {
  RunFfmpeg("-f lavfi -i \"" + Picture() + "\" -f lavfi -i \"" + Tones() +
                "\" -c:v mjpeg -q:v 2 -c:a pcm_s16le -shortest",
            path);
}

void MakeClockSound(const std::string& path) { RunFfmpeg("-f lavfi -i \"" + Tones() + "\"", path); }

int SecondShown(const VideoFrame& frame) {
  const std::uint8_t* middle = frame.bytes.get() + (frame.height / 2) * frame.stride + (frame.width / 2) * 4;
  const int green = middle[1];
  // Rounding absorbs small coding errors: a green of 58 still gives second 2.
  return static_cast<int>(std::lround(double(green) / kClockStep));
}

void FrameLog::ShowFrame(VideoFrame frame) {
  // Stamped before taking the lock, so waiting for a reader does not make the frame seem late.
  const Shown shown{NowNs(), SecondShown(frame)};
  const std::lock_guard lock(mutex_);
  frames_.push_back(shown);
}

void FrameLog::ShowNoPicture() {
  const std::lock_guard lock(mutex_);
  ++noPictures_;
}

std::vector<FrameLog::Shown> FrameLog::Frames() const {
  const std::lock_guard lock(mutex_);
  return frames_;
}

int FrameLog::NoPictures() const {
  const std::lock_guard lock(mutex_);
  return noPictures_;
}

std::size_t FrameLog::Count() const {
  const std::lock_guard lock(mutex_);
  return frames_.size();
}

}  // namespace mirelda::test
