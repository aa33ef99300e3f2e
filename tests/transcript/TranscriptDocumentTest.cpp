/*
 * Runs the document's commands against a fake text area, scripted dialogs and an in-memory disk. A
 * command asks through the prompts, reads or writes through the files, and changes the text area,
 * which calls back into the document when its text really changed; that callback is what marks the
 * text as unsaved. The fixture wires these together and brings the document into a starting state
 * by the same commands a user would give. One table covers the commands with their answers and
 * failures, and the last tests cover the mark and the encoding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "common/Error.h"
#include "transcript/TranscriptDocument.h"

namespace mirelda {
namespace {

// Behaves like the window's text area: notifies only on a real change.
class FakeTextArea final : public TextArea {
 public:
  // Set by the fixture once the document exists, since the document is built from this area. It
  // must be set before the first change of text, because SetText calls through it.
  TranscriptDocument* document = nullptr;
  std::string text;
  int notifications = 0;

  // In pieces of a few bytes, cut between characters, as a long text would be.
  void ReadText(const PieceSink& sink) const override {
    // For an empty text the sink is not called at all.
    std::size_t at = 0;
    while (at < text.size()) {
      // Aims at three bytes, then grows to the end of the character. In "ab" and a euro sign the
      // first cut would fall at 3, inside the sign, and moves to 5.
      std::size_t end = std::min(at + 3, text.size());
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      sink(std::string_view(text).substr(at, end - at));
      at = end;
    }
  }
  void SetText(std::string newText) override {
    // An equal text sends no notification, so a command can't count on one to update the mark.
    if (text == newText) return;
    // The text is stored before the document is told, so a document that reads it during the call
    // sees the new text.
    text = std::move(newText);
    ++notifications;
    document->TextAreaChanged();
  }
  // Typing an empty string changes nothing and so does not mark the text.
  void Type(std::string_view typed) { SetText(text + std::string(typed)); }
};

// Scripted answers; `log` records which prompts were shown, in order.
class FakePrompts final : public DocumentPrompts {
 public:
  SaveAnswer answer = SaveAnswer::Cancel;
  // nullopt in either path stands for a cancelled dialog.
  std::optional<std::string> openPath;
  std::optional<std::string> savePath;
  std::string log;

  std::optional<std::string> AskOpenPath() override {
    log += "open;";
    return openPath;
  }
  std::optional<std::string> AskSavePath(const std::string& initial) override {
    // The path offered to the dialog goes into the log, so "save();" shows that an untitled
    // document offered none.
    log += "save(" + initial + ");";
    return savePath;
  }
  SaveAnswer AskSaveBeforeContinue() override {
    log += "ask;";
    return answer;
  }
};

class FakeFiles final : public TranscriptFiles {
 public:
  // Path to file bytes. Tests compare the whole map to see what was written and that nothing else
  // was.
  std::map<std::string, std::string> disk;
  // Paths of files one byte over `maxBytes`, whatever the limit.
  std::set<std::string> tooLarge;
  bool failWrite = false;
  // The limit of the last read, kept so that a test can check which one the document passed.
  std::size_t lastMaxBytes = 0;

  // Two failures look different: a file over the limit returns nullopt, and a missing one throws.
  std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes) override {
    lastMaxBytes = maxBytes;
    // Comes before the lookup, so a file that is too large needs no contents on the fake disk.
    if (tooLarge.contains(path)) return std::nullopt;
    const auto found = disk.find(path);
    if (found == disk.end()) throw Error("Cannot open file " + path);
    if (found->second.size() > maxBytes) return std::nullopt;
    return found->second;
  }
  // The file is replaced only once every piece is written, as a real save does.
  void WriteAll(const std::string& path, const std::function<void(const PieceSink&)>& write) override {
    std::string bytes;
    write([&](std::string_view piece) { bytes += piece; });
    // The pieces have been produced by now, but the disk is untouched, so a failed save leaves the
    // old file as it was.
    if (failWrite) throw Error("Stream write error");
    disk[path] = bytes;
  }
};

// The document is declared last because it is built from the three fakes, and it is destroyed
// before them.
struct Fixture {
  FakeTextArea area;
  FakePrompts prompts;
  FakeFiles files;
  TranscriptDocument document{area, prompts, files};

  Fixture() { area.document = &document; }

  // Reaches a state the way a user would: open `name` (or stay untitled),
  // type `text`, and save it unless it should stay marked.
  void Start(const std::string& text, const std::string& name, bool mark) {
    // The file is opened empty, which gives the document its name. The text typed afterwards sets
    // the mark.
    if (!name.empty()) {
      files.disk[name] = "";
      prompts.openPath = name;
      document.Open();
    }
    area.Type(text);
    // An empty text can only be marked by a change that is undone: typing a letter and clearing it
    // sends two notifications.
    if (mark && text.empty()) {
      area.Type("x");
      area.SetText("");
    }
    // Saving is what removes the mark, and it needs a name to avoid the save dialog. An untitled
    // text that is not empty therefore stays marked, whatever the caller asked for.
    if (!mark && !name.empty()) document.Save();
    // Drops what the setup wrote and asked, so that only the command's own effects are compared.
    // The document keeps its name.
    files.disk.clear();
    prompts.log.clear();
  }

  // The error message the command threw, or "" when it succeeded.
  template <typename Command>
  std::string Run(Command command) {
    // Only the program's own error type becomes a result. Another exception escapes and fails the
    // test.
    try {
      (document.*command)();
    } catch (const Error& error) {
      return error.what();
    }
    return "";
  }
};

using Command = void (TranscriptDocument::*)();

// A state, a command with the answers waiting for it, and the state expected afterwards.
struct CommandCase {
  const char* name;
  // Before
  std::string text;
  // Empty for an untitled document, here and in the name expected afterwards.
  std::string fileName;
  bool mark;
  // The command and what the user and the disk do
  Command command;
  SaveAnswer answer;
  std::optional<std::string> openPath;
  std::optional<std::string> savePath;
  bool failWrite;
  // After
  std::string prompts;
  // Empty when the command must not throw.
  std::string error;
  std::string textAfter;
  std::string fileNameAfter;
  bool markAfter;
  // The files left on disk, path to bytes. An empty map says that the command wrote nothing.
  std::map<std::string, std::string> written;
};

TEST(TranscriptDocumentTest, CommandsAskSaveAndClearAsTheUserAnswers) {
  using enum SaveAnswer;
  const Command New = &TranscriptDocument::New;
  const Command Open = &TranscriptDocument::Open;
  const Command Save = &TranscriptDocument::Save;
  const Command SaveAs = &TranscriptDocument::SaveAs;
  const std::nullopt_t none = std::nullopt;
  // New does not reset the mark: clearing a text that was not empty marks it again, and a marked
  // empty text stays marked. Open ends unmarked although the new text sent a change, so it has to
  // drop the mark after setting the text. Save as takes the chosen path before it writes, so a
  // failed write leaves the new name with the mark still on.
  const CommandCase cases[] = {
      // New
      {"New, untouched empty text: nothing asked, nothing changes", "", "", false, New, Cancel, none, none, false,
       "", "", "", "", false, {}},
      {"New, saved text: cleared without asking, clearing marks it", "a\nb", "t.txt", false, New, Cancel, none, none,
       false, "", "", "", "", true, {}},
      {"New, Cancel: nothing changes", "a", "t.txt", true, New, Cancel, none, none, false, "ask;", "", "a", "t.txt",
       true, {}},
      {"New, No: cleared unsaved", "a", "t.txt", true, New, No, none, none, false, "ask;", "", "", "", true, {}},
      {"New, marked but already empty: still asks", "", "t.txt", true, New, No, none, none, false, "ask;", "", "", "",
       true, {}},
      {"New, Yes, titled: saved then cleared", "a\nb", "t.txt", true, New, Yes, none, none, false, "ask;", "", "", "",
       true, {{"t.txt", "a\r\nb"}}},
      {"New, Yes, untitled: save dialog then cleared", "a", "", true, New, Yes, none, "u.txt", false,
       "ask;save();", "", "", "", true, {{"u.txt", "a"}}},
      {"New, Yes, save dialog cancelled: text kept", "a", "", true, New, Yes, none, none, false, "ask;save();", "",
       "a", "", true, {}},
      {"New, Yes, save fails: stops before clearing", "a", "t.txt", true, New, Yes, none, none, true, "ask;",
       "Stream write error", "a", "t.txt", true, {}},
      // Open
      {"Open cancelled", "a", "t.txt", true, Open, Cancel, none, none, false, "open;", "", "a", "t.txt", true, {}},
      {"Open replaces unsaved text without asking", "a", "t.txt", true, Open, Cancel, "o.txt", none, false, "open;",
       "", "one\ntwo", "o.txt", false, {}},
      {"Open of a missing file changes nothing", "a", "t.txt", true, Open, Cancel, "missing", none, false, "open;",
       "Cannot open file missing", "a", "t.txt", true, {}},
      {"Open of a file over the capacity changes nothing", "a", "t.txt", true, Open, Cancel, "huge.txt", none, false,
       "open;", "Text exceeds memo capacity", "a", "t.txt", true, {}},
      // Save
      {"Save, titled: no dialog", "a\nb\n", "t.txt", true, Save, Cancel, none, none, false, "", "", "a\nb\n",
       "t.txt", false, {{"t.txt", "a\r\nb\r\n"}}},
      {"Save, untitled: runs Save as", "a", "", true, Save, Cancel, none, "u.txt", false, "save();", "", "a", "u.txt",
       false, {{"u.txt", "a"}}},
      {"Save, untitled, dialog cancelled", "a", "", true, Save, Cancel, none, none, false, "save();", "", "a", "",
       true, {}},
      {"Save of an empty text writes no bytes", "", "t.txt", true, Save, Cancel, none, none, false, "", "", "",
       "t.txt", false, {{"t.txt", ""}}},
      {"Save fails: mark kept", "a", "t.txt", true, Save, Cancel, none, none, true, "", "Stream write error", "a",
       "t.txt", true, {}},
      // Save as
      {"Save as shows the file name and takes the new path", "a", "t.txt", false, SaveAs, Cancel, none, "n.txt",
       false, "save(t.txt);", "", "a", "n.txt", false, {{"n.txt", "a"}}},
      {"Save as cancelled: name and mark unchanged", "a", "t.txt", true, SaveAs, Cancel, none, none, false,
       "save(t.txt);", "", "a", "t.txt", true, {}},
      {"Save as fails: the chosen path is the name already", "a", "t.txt", true, SaveAs, Cancel, none, "n.txt", true,
       "save(t.txt);", "Stream write error", "a", "n.txt", true, {}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Start(c.text, c.fileName, c.mark);
    // Stops the row if the starting state was not reached, as the results below would then mean
    // nothing.
    ASSERT_EQ(f.area.text, c.text);
    ASSERT_EQ(f.document.FileName(), c.fileName);
    ASSERT_EQ(f.document.TextChanged(), c.mark);

    // Placed after Start, which empties the disk. The CR LF in it must reach the text area as LF.
    f.files.disk["o.txt"] = "one\r\ntwo";
    f.files.tooLarge.insert("huge.txt");
    f.prompts.answer = c.answer;
    f.prompts.openPath = c.openPath;
    f.prompts.savePath = c.savePath;
    // Set after Start as well, because the setup may save and that save has to succeed.
    f.files.failWrite = c.failWrite;

    // Also holds for commands that succeed, where both sides are empty.
    EXPECT_EQ(f.Run(c.command), c.error);

    EXPECT_EQ(f.prompts.log, c.prompts);
    EXPECT_EQ(f.area.text, c.textAfter);
    EXPECT_EQ(f.document.FileName(), c.fileNameAfter);
    EXPECT_EQ(f.document.TextChanged(), c.markAfter);
    // This file was put there by the test, so it is taken out before the disk is compared with
    // what the command wrote.
    f.files.disk.erase("o.txt");
    EXPECT_EQ(f.files.disk, c.written);
  }
}

TEST(TranscriptDocumentTest, OpenOfTheSameTextSendsNoChangeButStillTakesTheFile) {
  Fixture f;
  f.area.Type("same\nlines");
  // Decodes to exactly the text already typed, so the area sees no change.
  f.files.disk["s.txt"] = "same\r\nlines";
  f.prompts.openPath = "s.txt";
  const int before = f.area.notifications;

  f.document.Open();

  EXPECT_EQ(f.area.notifications, before);
  EXPECT_EQ(f.document.FileName(), "s.txt");
  // Typing had marked the text and no notification follows the open, so Open must clear the mark
  // itself.
  EXPECT_FALSE(f.document.TextChanged());
  EXPECT_EQ(f.files.lastMaxBytes, kMemoCapacityBytes);
}

TEST(TranscriptDocumentTest, SavingKeepsTheOpenedFilesEncodingWhileTheTextFitsIt) {
  Fixture f;
  // E9 followed by a line break is not valid UTF-8, so the file is opened as Latin-1.
  f.files.disk["l.txt"] = "caf\xE9\nfin";
  f.prompts.openPath = "l.txt";
  f.document.Open();

  f.document.Save();
  // The accented letter keeps its single byte, while the lone LF is saved as CR LF even without an
  // edit.
  EXPECT_EQ(f.files.disk["l.txt"], "caf\xE9\r\nfin");

  f.area.Type(" \xE2\x82\xAC");  // a euro sign has no Latin-1 byte
  f.document.Save();
  // One character that does not fit moves the whole file to UTF-8, so the letter saved as E9
  // before is now C3 A9.
  EXPECT_EQ(f.files.disk["l.txt"], "caf\xC3\xA9\r\nfin \xE2\x82\xAC");

  // New starts a UTF-8 document again.
  f.document.Open();
  f.prompts.answer = SaveAnswer::No;
  f.document.New();
  f.area.Type("\xC3\xA9");
  // New has left the document without a name, so Save asks for a path.
  f.prompts.savePath = "u.txt";
  f.document.Save();
  EXPECT_EQ(f.files.disk["u.txt"], "\xC3\xA9");
}

}  // namespace
}  // namespace mirelda
