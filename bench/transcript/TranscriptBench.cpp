// A 20 MB transcript in the real window (shown on the offscreen platform):
// File, Open and Save as the menu runs them (the middle of three runs), the
// open again as the first thing a freshly started program does, a
// timestamp inserted at its start, middle and end, and keys typed into a
// 20 MB file that is one single line. The codec alone and the steps of an
// open are printed beside them. Prints MB/s and the time of each step, and
// each figure against its target.

#include "bench/common/ChildRun.h"
#include "bench/common/Figure.h"
#include "bench/common/MadeTranscript.h"
#include "bench/common/Measures.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakeAudioPlayer.h"
#include "ui/commands/CommandSet.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/SettingsSandbox.h"
#include "transcript/TranscriptCodec.h"
#include "session/QtTranscriptFiles.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/editor/EditCommands.h"
#include "ui/editor/FindWindow.h"

namespace {

using mirelda::bench::Median;
using mirelda::bench::SecondsOf;

constexpr std::size_t kTranscriptBytes = 20'000'000;
constexpr double kOpenTargetSeconds = 1.0;
constexpr double kFirstScreenTargetSeconds = 0.1;
constexpr double kSaveTargetSeconds = 0.2;
constexpr double kTimestampTargetSeconds = 0.005;
constexpr double kKeyTargetSeconds = 0.1;
constexpr double kFindTargetSeconds = 0.05;
constexpr double kReplaceAllTargetSeconds = 1.0;
constexpr double kSnippetTargetSeconds = 0.005;
constexpr std::size_t kReplacedWords = 100'000;
constexpr int kRuns = 3;
constexpr const char* kOpenOnce = "--open-once";

double MegabytesPerSecond(std::size_t bytes, double seconds) { return static_cast<double>(bytes) / 1e6 / seconds; }

// Dictation-like text, some accented letters; with `lineBreaks` false, all
// one line.
std::string MakeTranscript(std::size_t size, bool lineBreaks) {
  static const char* const kWords[] = {"the",  "speaker", "said",   "that", "caf\xC3\xA9", "we",
                                       "will", "meet",    "again",  "on",   "Monday",      "na\xC3\xAFve",
                                       "and",  "then",    "record", "it",   "tomorrow",    "r\xC3\xA9sum\xC3\xA9"};
  return mirelda::bench::MadeTranscript(size, kWords, lineBreaks ? "\r\n" : "");
}

void Report(const char* step, std::size_t bytes, double seconds) {
  std::printf("%-44s %8.3f s  %8.1f MB/s\n", step, seconds, MegabytesPerSecond(bytes, seconds));
}

void Figure(const std::string& name, double seconds, double target) {
  const int decimals = target < 0.01 ? 2 : 0;
  std::printf("%-44s %8.2f ms   target %.0f ms: %s\n", name.c_str(), seconds * 1000, target * 1000,
              seconds <= target ? "met" : "MISSED");
  mirelda::bench::PrintFigure("transcript 20 MB: " + name, mirelda::bench::Fixed(seconds * 1000, decimals, "ms"),
                              "<= " + mirelda::bench::Fixed(target * 1000, 0, "ms"), seconds <= target ? "pass" : "FAIL");
}

// A figure with what it is measured beside: the same work done the
// plainest way, in the same run.
void FigureBeside(const std::string& name, double seconds, double target, const std::string& anchorName,
                  double anchorSeconds) {
  const bool met = seconds <= target;
  const double ratio = seconds / anchorSeconds;
  std::printf("%-44s %8.2f ms   target %.0f ms: %s   (%s %.2f ms, x%.1f)\n", name.c_str(), seconds * 1000,
              target * 1000, met ? "met" : "MISSED", anchorName.c_str(), anchorSeconds * 1000, ratio);
  const int decimals = target < 0.01 ? 2 : 0;
  mirelda::bench::PrintFigure("transcript 20 MB: " + name, mirelda::bench::Fixed(seconds * 1000, decimals, "ms"),
                              "<= " + mirelda::bench::Fixed(target * 1000, 0, "ms"), met ? "pass" : "FAIL",
                              anchorName + " " + mirelda::bench::Fixed(anchorSeconds * 1000, 2, "ms"),
                              mirelda::bench::Fixed(ratio, 1, "x"));
}

// The transcript with `count` of its "Monday"s, every other one, made a
// speaker's name of the same length, "Speker".
std::string WithSpeakers(std::string text, std::size_t count) {
  std::size_t made = 0;
  bool take = false;
  for (std::size_t at = text.find("Monday"); at != std::string::npos && made < count;
       at = text.find("Monday", at + 6)) {
    take = !take;
    if (!take) continue;
    text.replace(at, 6, "Speker");
    ++made;
  }
  return text;
}

// Lets the window catch up and paints what it shows, as the screen would.
void Settle(mirelda::TForm1& form) {
  QApplication::processEvents();
  form.Memo1->viewport()->grab();
}

// A long text shows its first screen and takes in the rest behind it;
// waits until all of it is in.
void SettleWhole(mirelda::TForm1& form) {
  Settle(form);
  while (form.Memo1->Loading()) QApplication::processEvents();
  Settle(form);
}

enum class Place { Start, Middle, End };
constexpr Place kPlaces[] = {Place::Start, Place::Middle, Place::End};

void PlaceCursor(mirelda::Memo& memo, Place place) {
  QTextCursor cursor = memo.textCursor();
  const int end = memo.document()->characterCount() - 1;
  cursor.setPosition(place == Place::Start ? 0 : place == Place::Middle ? end / 2 : end);
  memo.setTextCursor(cursor);
}

void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

QAction* InsertTimestampAction(mirelda::TForm1& form) {
  for (QAction* action : form.TimestampsMenu->actions()) {
    if (action->text() == QStringLiteral("Insert timestamp")) return action;
  }
  return nullptr;
}

// The slowest key, with the screen brought up to date after it, of those
// typed at the start, in the middle and at the end of the text: a letter,
// Backspace, Enter, and Ctrl+Z taking the line break back.
double SlowestKey(mirelda::TForm1& form) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
  };
  const Key keys[] = {{Qt::Key_X, Qt::NoModifier, "x"},
                      {Qt::Key_Backspace, Qt::NoModifier, ""},
                      {Qt::Key_Return, Qt::NoModifier, "\r"},
                      {Qt::Key_Z, Qt::ControlModifier, ""}};
  double slowest = 0;
  for (const Place place : kPlaces) {
    PlaceCursor(*form.Memo1, place);
    Settle(form);
    for (const Key& key : keys) {
      slowest = std::max(slowest, SecondsOf([&] {
                           PressKey(form.Memo1, key.key, key.modifiers, QString::fromLatin1(key.text));
                           Settle(form);
                         }));
    }
  }
  return slowest;
}

// Find next from the start to a word typed at the very end, right after
// that typing and again; a snippet typed at the start, middle and end;
// replace all of a speaker's name that occurs 100,000 times, and its undo. Each beside the plainest way to do the
// same work in the same run: QString's own search and replace over the
// same text, and the timestamp key.
void FindAndReplace(mirelda::TForm1& form, const std::string& speakersPath, double slowestStamp) {
  mirelda::FindWindow& finder = form.Editing->Finder();
  PlaceCursor(*form.Memo1, Place::Start);
  Settle(form);
  const double openFinder = SecondsOf([&] {
    form.Editing->FindItem->trigger();
    Settle(form);
  });
  std::printf("%-44s %8.2f ms\n", "open the find window (reads the text)", openFinder * 1000);
  finder.FindField->setText(QStringLiteral("Zanzibar"));
  PlaceCursor(*form.Memo1, Place::End);
  form.Memo1->insertPlainText(QStringLiteral(" zanzibar"));
  PlaceCursor(*form.Memo1, Place::Start);
  Settle(form);
  const double findCold = SecondsOf([&] {
    finder.FindNextButton->click();
    Settle(form);
  });
  const int found = form.Memo1->textCursor().selectionStart();
  PlaceCursor(*form.Memo1, Place::Start);
  Settle(form);
  const double findWarm = SecondsOf([&] {
    form.Editing->FindNextItem->trigger();
    Settle(form);
  });
  const QString text = form.Memo1->Text();
  qsizetype indexOf = -1;
  const double findAnchor =
      SecondsOf([&] { indexOf = text.indexOf(QStringLiteral("Zanzibar"), 0, Qt::CaseInsensitive); });
  if (found != indexOf) std::printf("FIND SELECTED %d, NOT %lld\n", found, static_cast<long long>(indexOf));
  FigureBeside("find next, the match at the end, after typing", findCold, kFindTargetSeconds, "QString::indexOf",
               findAnchor);
  FigureBeside("find next again, the text read already", findWarm, kFindTargetSeconds, "QString::indexOf",
               findAnchor);

  double slowestSnippet = 0;
  for (const Place place : kPlaces) {
    PlaceCursor(*form.Memo1, place);
    Settle(form);
    slowestSnippet = std::max(slowestSnippet, SecondsOf([&] {
                                form.Commands().Action(mirelda::CommandId::Snippet1)->trigger();
                                Settle(form);
                              }));
  }
  FigureBeside("insert a snippet (slowest of start, middle, end)", slowestSnippet, kSnippetTargetSeconds,
               "insert a timestamp", slowestStamp);

  form.OpenTranscriptFile(QString::fromStdString(speakersPath));
  SettleWhole(form);
  const QString before = form.Memo1->Text();
  finder.FindField->setText(QStringLiteral("Speker"));
  finder.ReplaceField->setText(QStringLiteral("Speaker Anna"));
  finder.WholeWords->setChecked(true);
  finder.MatchCase->setChecked(true);
  const std::clock_t replaceCpuStart = std::clock();
  const double replaceAll = SecondsOf([&] {
    finder.ReplaceAllButton->click();
    Settle(form);
  });
  const double replaceCpu = static_cast<double>(std::clock() - replaceCpuStart) / CLOCKS_PER_SEC;
  std::printf("%-44s %s\n", "replace all said", finder.Said().toStdString().c_str());
  const std::clock_t undoCpuStart = std::clock();
  const double undo = SecondsOf([&] {
    form.Editing->UndoItem->trigger();
    Settle(form);
  });
  const double undoCpu = static_cast<double>(std::clock() - undoCpuStart) / CLOCKS_PER_SEC;
  // On a shared machine the processor time shows what the wait was made of.
  std::printf("%-44s %8.2f ms, undo %.2f ms\n", "processor time: replace all", replaceCpu * 1000, undoCpu * 1000);
  if (form.Memo1->Text() != before) std::printf("UNDO DID NOT BRING THE TEXT BACK\n");
  QString replaced = before;
  const double replaceAnchor = SecondsOf(
      [&] { replaced.replace(QStringLiteral("Speker"), QStringLiteral("Speaker Anna"), Qt::CaseSensitive); });
  FigureBeside("replace all, 100,000 names", replaceAll, kReplaceAllTargetSeconds, "QString::replace", replaceAnchor);
  FigureBeside("undo of that replace all", undo, kReplaceAllTargetSeconds, "QString::replace", replaceAnchor);

  // The first edit after that undo drops the redo history Qt keeps of
  // it: a one-off cost, printed beside the figures.
  PlaceCursor(*form.Memo1, Place::Start);
  Settle(form);
  std::printf("%-44s %8.2f ms\n", "first key after that undo (drops its redo)", SecondsOf([&] {
                PressKey(form.Memo1, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
                Settle(form);
              }) * 1000);
}

// The child's part of the fresh-program figure: a window shown, the
// transcript opened and the window painted. Prints the milliseconds.
int OpenOnceInFreshProgram(const QString& path) {
  mirelda::testing::SettingsSandbox settings;
  mirelda::testing::FakeAudioPlayer player;
  mirelda::testing::FakeDialogs dialogs;
  mirelda::testing::WindowKit kit(dialogs);
  mirelda::TForm1 form(kit.Parts(player));
  form.Timer1->stop();
  form.show();
  QApplication::processEvents();
  const double seconds = SecondsOf([&] {
    form.OpenTranscriptFile(path);
    SettleWhole(form);
  });
  std::printf("%.3f\n", seconds);
  return dialogs.errors.empty() ? 0 : 1;
}

// A program's first open meets memory that no earlier open has touched.
double FreshProgramOpen(const std::string& path) {
  std::vector<double> seconds;
  for (int run = 0; run < kRuns; ++run) {
    seconds.push_back(std::stod(mirelda::bench::RunChild({mirelda::bench::Self(), kOpenOnce, path}).output));
  }
  return Median(seconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::string(argv[1]) == kOpenOnce) {
    QApplication app(argc, argv);
    return OpenOnceInFreshProgram(QString::fromLocal8Bit(argv[2]));
  }
  QTemporaryDir folder;
  // Recovery copies go to the scratch folder, not the user's.
  qputenv("XDG_STATE_HOME", folder.filePath(QStringLiteral("state")).toLocal8Bit());
  QApplication app(argc, argv);
  mirelda::testing::SettingsSandbox settings;
  const std::string linesPath = folder.filePath("transcript.txt").toStdString();
  const std::string smallPath = folder.filePath("small.txt").toStdString();
  const std::string oneLinePath = folder.filePath("one-line.txt").toStdString();
  const std::string speakersPath = folder.filePath("speakers.txt").toStdString();
  mirelda::QtTranscriptFiles files;

  {
    const std::string fileBytes = MakeTranscript(kTranscriptBytes, true);
    files.WriteAll(linesPath, fileBytes);
    files.WriteAll(smallPath, MakeTranscript(1000, true));
    files.WriteAll(oneLinePath, MakeTranscript(kTranscriptBytes, false));
    files.WriteAll(speakersPath, WithSpeakers(fileBytes, kReplacedWords));
    std::printf("transcript: %zu bytes\n\n", fileBytes.size());

    // The codec alone.
    mirelda::DecodedTranscript decoded;
    Report("decode", fileBytes.size(), SecondsOf([&] { decoded = mirelda::DecodeTranscript(fileBytes); }));
    mirelda::EncodedTranscript encoded;
    Report("encode", fileBytes.size(),
           SecondsOf([&] { encoded = mirelda::EncodeTranscript(decoded.text, decoded.encoding); }));
    if (encoded.bytes != fileBytes) std::printf("ROUND TRIP CHANGED THE BYTES\n");
  }

  // The steps of an open, one by one, into a text area of its own.
  {
    mirelda::Memo memo;
    memo.resize(865, 441);
    memo.show();
    QApplication::processEvents();
    std::optional<std::string> read;
    mirelda::DecodedTranscript decoded;
    Report("open steps: read file", kTranscriptBytes,
           SecondsOf([&] { read = files.ReadAll(linesPath, mirelda::kMemoCapacityBytes); }));
    Report("open steps: decode in place", kTranscriptBytes,
           SecondsOf([&] { decoded = mirelda::DecodeTranscript(std::move(*read)); }));
    Report("open steps: text area set and first paint", kTranscriptBytes, SecondsOf([&] {
             memo.SetUtf8Text(decoded.text);
             QApplication::processEvents();
             memo.viewport()->grab();
           }));
    Report("open steps: the rest taken in behind", kTranscriptBytes, SecondsOf([&] {
             while (memo.Loading()) QApplication::processEvents();
           }));
  }

  // The window, as the menu commands run. Open and save are the middle of
  // three runs of the program, each a fresh window, so that one slow moment
  // of a shared machine does not make the figure.
  mirelda::testing::FakeAudioPlayer player;
  player.AddSound("/sounds/day.wav", 8 * 3'600'000);
  mirelda::testing::FakeDialogs dialogs;
  mirelda::testing::WindowKit kit(dialogs);
  std::vector<double> opens, firstScreens, smallOpens, saves;
  double slowestStamp = 0;
  std::unique_ptr<mirelda::TForm1> form;
  for (int run = 0; run < kRuns; ++run) {
    form.reset();
    form = std::make_unique<mirelda::TForm1>(kit.Parts(player));
    form->Timer1->stop();  // no tick, and so no recovery copy, in the middle of a figure
    form->show();
    QApplication::processEvents();
    form->OpenSoundFile(QStringLiteral("/sounds/day.wav"));
    form->Playback().PlayStop();
    player.Advance(5 * 3'600'000 + 1234);

    smallOpens.push_back(SecondsOf([&] {
      form->OpenTranscriptFile(QString::fromStdString(smallPath));
      Settle(*form);
    }));
    const auto openStart = std::chrono::steady_clock::now();
    form->OpenTranscriptFile(QString::fromStdString(linesPath));
    // Painted as the screen would, without running the loop, which would
    // take in some of the rest before the paint.
    form->Memo1->viewport()->grab();
    firstScreens.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - openStart).count());
    SettleWhole(*form);
    opens.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - openStart).count());
    for (const Place place : kPlaces) {
      PlaceCursor(*form->Memo1, place);
      Settle(*form);
      slowestStamp = std::max(slowestStamp, SecondsOf([&] {
                                InsertTimestampAction(*form)->trigger();
                                Settle(*form);
                              }));
    }
    saves.push_back(SecondsOf([&] { form->Save1Click(); }));
    if (!dialogs.errors.empty()) std::printf("ERROR: %s\n", dialogs.errors.front().toStdString().c_str());
    std::printf("run %d: open %.0f ms, save %.0f ms\n", run + 1, opens.back() * 1000, saves.back() * 1000);
  }
  FigureBeside("open, its first screen painted", Median(firstScreens), kFirstScreenTargetSeconds,
               "open of a 1 KB transcript", Median(smallOpens));
  Figure("open, until all of it is in", Median(opens), kOpenTargetSeconds);
  Figure("open, first thing in a fresh program", FreshProgramOpen(linesPath), kOpenTargetSeconds);
  Figure("save", Median(saves), kSaveTargetSeconds);
  Figure("insert a timestamp (slowest of start, middle, end)", slowestStamp, kTimestampTargetSeconds);

  FindAndReplace(*form, speakersPath, slowestStamp);

  Report("scroll to the end and paint", kTranscriptBytes, SecondsOf([&] {
           form->Memo1->verticalScrollBar()->setValue(form->Memo1->verticalScrollBar()->maximum());
           Settle(*form);
         }));
  // Printed beside the figures, not one of them: in a file of many lines Qt
  // goes over every line to find the widest when the widest one shrinks,
  // whatever the text area does.
  std::printf("%-44s %8.2f ms\n", "type a key in 20 MB of lines (slowest)", SlowestKey(*form) * 1000);

  Report("open a 20 MB single-line file", kTranscriptBytes, SecondsOf([&] {
           form->OpenTranscriptFile(QString::fromStdString(oneLinePath));
           Settle(*form);
         }));
  Figure("type a key in a 20 MB single line (slowest)", SlowestKey(*form), kKeyTargetSeconds);
  return 0;
}
