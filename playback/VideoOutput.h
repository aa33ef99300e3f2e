#pragma once

#include <cstdint>
#include <memory>

namespace mirelda {

// One decoded picture: rows of 4-byte pixels, blue, green, red and one byte
// unused, in memory order. The bytes stay valid for as long as any copy of
// the frame lives, so a frame can cross threads without being copied.
struct VideoFrame {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next
  std::shared_ptr<const std::uint8_t> bytes;
};

// Where the pictures of a video file go. The player calls it from its own
// threads, each frame at the moment its sound is heard.
class VideoFrameSink {
 public:
  virtual ~VideoFrameSink() = default;

  // Takes the place of the picture shown so far.
  virtual void ShowFrame(VideoFrame frame) = 0;
  // The sound now open has no picture, or no sound is open.
  virtual void ShowNoPicture() = 0;
};

// A player that can show the picture of a video file beside its sound.
class VideoSource {
 public:
  virtual ~VideoSource() = default;

  // With a sink the picture is decoded and sent there, from this moment on
  // and for every sound opened later; a sound that is open goes on from
  // where it is, playing or not. Null stops decoding the picture at all,
  // which is how every sound starts. The sink must outlive its use: set
  // null before it goes.
  virtual void SetVideoOutput(VideoFrameSink* sink) = 0;
  // The sink goes now: once this returns nothing reaches it. Builds
  // nothing, so a window that closes for good (the program quitting) calls
  // this rather than SetVideoOutput(nullptr), which builds the sound again
  // without the picture.
  virtual void ForgetVideoOutput() = 0;
  // The most room the picture has, in pixels: larger frames come scaled
  // down to fit it, their shape kept, which costs less than converting the
  // whole frame and scaling it afterwards. Needs no sink and no open sound.
  virtual void SetVideoBounds(int width, int height) = 0;
};

}  // namespace mirelda
