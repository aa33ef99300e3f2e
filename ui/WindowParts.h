#pragma once

namespace mirelda {

class AudioPlayer;
class Dialogs;
class PauseAnalysis;
class PedalWatcher;
class TAboutBox;
class VideoSource;

// What the main window works with, made by main before the window and
// living longer than it: the window uses each and never asks whether it is
// there. Tests give fakes in their place.
struct WindowParts {
  AudioPlayer& player;
  // Where the pauses in speech are found, for fragments that keep to them,
  // and the waveform's peaks.
  PauseAnalysis& pauseAnalysis;
  // What decodes the picture of a video file while View, Video is on.
  VideoSource& video;
  Dialogs& dialogs;
  TAboutBox& aboutBox;
  // Whose pedals fire commands; main starts it once the window follows it.
  PedalWatcher& pedals;
};

}  // namespace mirelda
