#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "transcript/TranscriptCodec.h"

namespace mirelda {

// The largest transcript file Open takes: 64 MiB of file bytes. Larger files
// are refused ("Text exceeds memo capacity") before any of them is read, so a
// huge or endless file never fills the memory or freezes the text area.
inline constexpr std::size_t kMemoCapacityBytes = std::size_t{64} * 1024 * 1024;

// Receives a text or a file's bytes piece by piece, in order.
using PieceSink = std::function<void(std::string_view piece)>;

// The window's text area as the document sees it: UTF-8 text whose line
// breaks are single '\n' characters.
class TextArea {
 public:
  virtual ~TextArea() = default;
  // Hands the text to `sink` in pieces of any size, each ending between two
  // characters, so that a long text is never copied whole.
  virtual void ReadText(const PieceSink& sink) const = 0;
  // Sends the change notification only when the content really changes.
  // Takes the text over: a long one may be kept while it goes in.
  virtual void SetText(std::string text) = 0;
};

enum class SaveAnswer { Yes, No, Cancel };

// The questions the document asks the user.
class DocumentPrompts {
 public:
  virtual ~DocumentPrompts() = default;
  // The open dialog; nullopt when cancelled.
  virtual std::optional<std::string> AskOpenPath() = 0;
  // The save dialog showing `initial`; nullopt when cancelled.
  virtual std::optional<std::string> AskSavePath(const std::string& initial) = 0;
  // "Text not saved!" / "Save before continue?"
  virtual SaveAnswer AskSaveBeforeContinue() = 0;
};

// Whole-file reading and writing; failures throw mirelda::Error with the
// user's message.
class TranscriptFiles {
 public:
  virtual ~TranscriptFiles() = default;
  // The file's bytes, or nullopt when it holds more than `maxBytes` (then no
  // more than maxBytes + 1 of them are read).
  virtual std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes) = 0;
  // The file's text, decoded; nullopt as for ReadAll. A store may have read
  // and decoded it ahead.
  virtual std::optional<DecodedTranscript> ReadText(const std::string& path, std::size_t maxBytes) {
    std::optional<std::string> bytes = ReadAll(path, maxBytes);
    if (!bytes) return std::nullopt;
    // Not const: the decoder takes the bytes over and works in them, where
    // a const copy would have it copy the whole file once more.
    return DecodeTranscript(std::move(*bytes));
  }
  // Replaces the file's content with the bytes `write` hands to its sink;
  // a failed write, or an error thrown by `write`, leaves the old content
  // whole.
  virtual void WriteAll(const std::string& path, const std::function<void(const PieceSink&)>& write) = 0;
  void WriteAll(const std::string& path, std::string_view bytes) {
    WriteAll(path, [bytes](const PieceSink& sink) { sink(bytes); });
  }
};

// What happened to the text, for those that keep copies of it.
class DocumentEvents {
 public:
  virtual ~DocumentEvents() = default;
  // The text is on disk in the document's file.
  virtual void TextSaved() = 0;
  // The user chose to throw the unsaved text away (New, answered No).
  virtual void TextDiscarded() = 0;
  // Open is about to replace the text, without asking about unsaved changes.
  virtual void TextReplacing() = 0;
};

// The transcript's file commands and its modified mark.
class TranscriptDocument {
 public:
  TranscriptDocument(TextArea& area, DocumentPrompts& prompts, TranscriptFiles& files);

  bool TextChanged() const { return textChanged_; }
  const std::string& FileName() const { return fileName_; }
  // The encoding Save would write the text in.
  TextEncoding Encoding() const { return encoding_; }
  // Optional; told of saves and of text thrown away or replaced.
  void SetEvents(DocumentEvents* events) { events_ = events; }

  void TextAreaChanged();  // the text area's change notification
  void New();
  void Open();
  // Open without the dialog, for a path the user gave otherwise.
  void OpenFile(const std::string& path);
  void Save();
  void SaveAs();

 private:
  // Both return false when the user cancelled the save dialog.
  bool SaveToFileName();
  bool SaveToChosenPath();
  void Write(const std::string& path);
  // The opened file's encoding while the text still fits it, else UTF-8.
  TextEncoding SaveEncoding() const;

  TextArea& area_;
  DocumentPrompts& prompts_;
  TranscriptFiles& files_;
  DocumentEvents* events_ = nullptr;
  bool textChanged_ = false;
  std::string fileName_;
  // The encoding of the file the text came from, used again when saving.
  TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace mirelda
