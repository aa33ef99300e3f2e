#pragma once

#include <cstddef>
#include <optional>

#include <QObject>
#include <QString>

#include "transcript/TextPositions.h"
#include "transcript/TextSearch.h"

namespace mirelda {

class Memo;

// Find and replace in the text area as in the file it holds: a match may
// run across the breaks the text area makes in a long line, and is found,
// selected and replaced whole. The text is read once and kept: stepping
// from match to match costs only the search, and after typing only the
// stretch typed over is read again.
class TextAreaSearch final : public QObject {
  Q_OBJECT

 public:
  explicit TextAreaSearch(Memo& memo);

  // Reads the text now rather than at the first search: the find window
  // opens while the user has yet to type what to find.
  void Prepare() { Current(); }

  // Selects the next match and scrolls it into view; none leaves the
  // selection as it was.
  std::optional<TextMatch> Find(const QString& needle, const SearchOptions& options, SearchDirection direction);
  // When the selection is a match, puts `replacement` in its place; then
  // finds the next match. Whether it replaced, and what it found.
  struct ReplaceResult {
    bool replaced = false;
    std::optional<TextMatch> next;
  };
  ReplaceResult Replace(const QString& needle, const QString& replacement, const SearchOptions& options);
  // Every match replaced as one step for undo; how many.
  std::size_t ReplaceAll(const QString& needle, const QString& replacement, const SearchOptions& options);

 private:
  struct Snapshot {
    QString text;
    TextPositions positions;
    // Read from a document without soft breaks: offsets are positions.
    bool plain = false;
  };
  // The positions [from, oldTo) of the snapshot have become [from, newTo)
  // of the document.
  struct Stale {
    int from;
    int oldTo;
    int newTo;
  };
  const Snapshot& Current();
  Snapshot Read() const;
  void NoteChange(int position, int removed, int added);
  // Brings a plain snapshot up to date with the stale stretch; false when
  // it must be read afresh.
  bool Patch(Snapshot& snapshot, const Stale& stale) const;
  void Select(const TextMatch& match);

  Memo& memo_;
  std::optional<Snapshot> snapshot_;
  std::optional<Stale> stale_;
};

}  // namespace mirelda
