#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace mirelda {

// What a file handed to the program (on the command line, or dropped on the
// window) is taken for.
enum class FileKind {
  Sound,       // anything that is not text; the player says whether it plays
  Transcript,  // a text file
  Unopenable,  // a folder
};

// Which of the handed files are opened as what, by index into the list.
struct OpeningPlan {
  std::optional<std::size_t> sound;
  std::optional<std::size_t> transcript;
  // A second sound or transcript, or a folder: not opened.
  std::vector<std::size_t> leftOver;

  // True when every file has its place and there is at least one.
  bool OpensAll() const { return leftOver.empty() && (sound || transcript); }
};

// The window holds one sound and one transcript, so the first file of each
// kind is opened, in whichever order they came; the kind, not the position,
// decides, so "talk.mp3 notes.txt" and "notes.txt talk.mp3" mean the same.
OpeningPlan PlanOpening(const std::vector<FileKind>& kinds);

}  // namespace mirelda
