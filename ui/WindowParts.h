#pragma once

namespace mirelda {

class Dialogs;
class Session;
class AboutBoxOnDemand;
class VideoSource;

// What the main window works with, made by main before the window and
// living longer than it: the window uses each and never asks whether it is
// there. Tests give fakes in their place.
struct WindowParts {
  // The playback and its tick, the transcript and the pedals' watcher,
  // which the window shows and drives.
  Session& session;
  // What decodes the picture of a video file while View, Video is on.
  VideoSource& video;
  Dialogs& dialogs;
  AboutBoxOnDemand& aboutBox;
};

}  // namespace mirelda
