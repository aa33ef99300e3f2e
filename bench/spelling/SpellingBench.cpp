// Spelling checked as you type, with a day's transcript (20 MB) and the
// American English dictionary, in the real window on the offscreen
// platform. Each figure is printed beside the same step with checking
// turned off, measured in the same run: open and save (the middle of three
// runs), the slowest key anywhere in 20 MB of lines and in a 20 MB single
// line, a page scrolled into text not yet checked, and the memory that
// checking adds (each in a fresh program).

#include <time.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/ChildRun.h"
#include "bench/common/Figure.h"
#include "bench/common/MadeTranscript.h"
#include "bench/common/Measures.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/SettingsSandbox.h"
#include "tests/ui/WindowKit.h"
#include "session/QtTranscriptFiles.h"
#include "session/RememberedChoices.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/spelling/Spelling.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTranscriptBytes = 20'000'000;
constexpr int kRuns = 3;
constexpr int kPagesScrolled = 40;
constexpr double kOpenTargetMs = 1000;
constexpr double kSaveTargetMs = 200;
constexpr double kKeyTargetMs = 16;
constexpr double kPageTargetMs = 5;
constexpr double kMemoryTargetMiB = 30;
constexpr const char* kMemoryMode = "--memory";

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A step's time: the window's thread's own (what the figures use), and the
// wall clock's. On a quiet machine they agree; on a shared one the wall
// clock mostly tells how busy the other programs were.
struct Took {
  double cpu = 0;
  double wall = 0;
};

Took MsOf(const std::function<void()>& step) {
  const auto start = Clock::now();
  const double cpuStart = ThreadCpuMs();
  step();
  return {ThreadCpuMs() - cpuStart, std::chrono::duration<double, std::milli>(Clock::now() - start).count()};
}

Took Slowest(const std::vector<Took>& all) {
  return *std::max_element(all.begin(), all.end(), [](const Took& a, const Took& b) { return a.cpu < b.cpu; });
}

Took Median(std::vector<Took> all) {
  std::sort(all.begin(), all.end(), [](const Took& a, const Took& b) { return a.cpu < b.cpu; });
  return all[all.size() / 2];
}

// Dictation as typed behind the sound: a name or a typo every 24 words
// or so (a generous rate), with timestamps, an address, a number.
std::string MakeTranscript(std::size_t size, bool lineBreaks) {
  static const char* const kWords[] = {
      "the",   "speaker",  "said",       "that",   "caf\xC3\xA9", "we",      "will",
      "meet",  "again",    "on",         "Monday", "and",         "then",    "record",
      "it",    "tomorrow", "[01:02:03]", "we'll",  "well-known",  "about",   "www.example.org",
      "mp3",   "Okonkwo",  "people",     "there",  "were",        "many",    "of",
      "them",  "in",       "a",          "room",   "she",         "told",    "us",
      "agian", "what",     "happened",   "after",  "lunch",       "because", "nobody",
      "could", "hear",     "anything",   "from",   "outside",     "today"};
  return mirelda::bench::MadeTranscript(size, kWords, lineBreaks ? "\n" : "");
}

void Settle(mirelda::TForm1& form) {
  QApplication::processEvents();
  form.Memo1->viewport()->grab();
}

// A long transcript shows its first screen and takes in the rest behind
// it; the figures are of the whole text.
void SettleWhole(mirelda::TForm1& form) {
  Settle(form);
  while (form.Memo1->Loading()) QApplication::processEvents();
  Settle(form);
}

std::unique_ptr<mirelda::TForm1> NewWindow(mirelda::AudioPlayer& player, mirelda::testing::WindowKit& kit) {
  auto form = std::make_unique<mirelda::TForm1>(kit.Parts(player));
  form->Timer1->stop();
  form->show();
  Settle(*form);
  // The dictionary is read once the transcript has had text; read here, it
  // is not part of the figures.
  form->Memo1->setPlainText(QStringLiteral("x"));
  form->Memo1->clear();
  const bool checkingOn = form->Commands().Checked(mirelda::CommandId::CheckSpelling);
  const bool loaded = QTest::qWaitFor(
      [&] {
        const mirelda::Spelling& speller = *form->Speller;
        return speller.Ready() && (speller.Checking() || !checkingOn || speller.Language().isEmpty());
      },
      30'000);
  if (!loaded) std::printf("NO DICTIONARY LOADED\n");
  return form;
}

void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// The slowest of a letter, a space, Backspace, Enter and Ctrl+Z at the
// start, in the middle and at the end, the screen brought up to date after
// each.
Took SlowestKey(mirelda::TForm1& form) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
  };
  const Key keys[] = {{Qt::Key_X, Qt::NoModifier, "x"},
                      {Qt::Key_Space, Qt::NoModifier, " "},
                      {Qt::Key_Backspace, Qt::NoModifier, ""},
                      {Qt::Key_Return, Qt::NoModifier, "\r"},
                      {Qt::Key_Z, Qt::ControlModifier, ""}};
  std::vector<Took> times;
  const int end = form.Memo1->document()->characterCount() - 1;
  for (const int position : {0, end / 2, end}) {
    QTextCursor cursor = form.Memo1->textCursor();
    cursor.setPosition(position);
    form.Memo1->setTextCursor(cursor);
    Settle(form);
    for (const Key& key : keys) {
      times.push_back(MsOf([&] {
        PressKey(form.Memo1, key.key, key.modifiers, QString::fromLatin1(key.text));
        Settle(form);
      }));
    }
  }
  return Slowest(times);
}

// A page at a time through text never shown: the time the scroll itself
// takes, the check of what comes into view with it, but not the painting.
std::vector<Took> PageScrolls(mirelda::TForm1& form) {
  QScrollBar* bar = form.Memo1->verticalScrollBar();
  bar->setValue(bar->maximum() / 3);
  Settle(form);
  std::vector<Took> times;
  for (int page = 0; page < kPagesScrolled; ++page) {
    times.push_back(MsOf([&] { bar->setValue(bar->value() + bar->pageStep()); }));
    Settle(form);
  }
  return times;
}

struct Figures {
  Took open;
  Took save;
  Took keyInLines;
  Took keyInOneLine;
  Took pageMedian;
  Took pageSlowest;
};

Figures Measure(bool checking, const std::string& linesPath, const std::string& oneLinePath) {
  mirelda::RememberedChoices().RememberSpellingOn(checking);
  mirelda::testing::FakeAudioPlayer player;
  mirelda::testing::FakeDialogs dialogs;
  mirelda::testing::WindowKit kit(dialogs);
  std::vector<Took> opens, saves;
  std::unique_ptr<mirelda::TForm1> form;
  for (int run = 0; run < kRuns; ++run) {
    form.reset();
    form = NewWindow(player, kit);
    opens.push_back(MsOf([&] {
      form->OpenTranscriptFile(QString::fromStdString(linesPath));
      SettleWhole(*form);
    }));
    saves.push_back(MsOf([&] { form->Save1Click(); }));
  }
  Figures figures;
  figures.open = Median(opens);
  figures.save = Median(saves);
  figures.keyInLines = SlowestKey(*form);
  const std::vector<Took> pages = PageScrolls(*form);
  figures.pageMedian = Median(pages);
  figures.pageSlowest = Slowest(pages);
  form->OpenTranscriptFile(QString::fromStdString(oneLinePath));
  Settle(*form);
  figures.keyInOneLine = SlowestKey(*form);
  if (!dialogs.errors.empty()) std::printf("ERROR: %s\n", dialogs.errors.front().toStdString().c_str());
  return figures;
}

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// The child's part of the memory figure: the transcript open and a few
// pages looked at, with checking on or off. Prints MiB resident.
int MemoryInFreshProgram(bool checking, const QString& path) {
  mirelda::testing::SettingsSandbox settings;
  mirelda::RememberedChoices().RememberSpellingLanguage(QStringLiteral("en_US"));
  mirelda::RememberedChoices().RememberSpellingOn(checking);
  mirelda::testing::FakeAudioPlayer player;
  mirelda::testing::FakeDialogs dialogs;
  mirelda::testing::WindowKit kit(dialogs);
  auto form = NewWindow(player, kit);
  form->OpenTranscriptFile(path);
  SettleWhole(*form);
  PageScrolls(*form);
  std::printf("%.1f\n", ResidentMiB());
  return 0;
}

void Row(const char* name, Took took, Took anchorTook, double target, int decimals = 1) {
  const double value = took.cpu;
  const double anchor = anchorTook.cpu;
  const bool met = value <= target;
  std::printf("%-46s %8.*f ms (wall %8.*f)  without checking %8.*f ms (wall %8.*f)  target %.0f ms: %s\n", name,
              decimals, value, decimals, took.wall, decimals, anchor, decimals, anchorTook.wall, target,
              met ? "met" : "MISSED");
  mirelda::bench::PrintFigure(std::string("spelling 20 MB: ") + name, mirelda::bench::Fixed(value, decimals, "ms"),
                              "<= " + mirelda::bench::Fixed(target, 0, "ms"), met ? "pass" : "FAIL",
                              mirelda::bench::Fixed(anchor, decimals, "ms") + " (checking off)",
                              anchor > 0 ? mirelda::bench::Fixed(value / anchor, 2, "") : "-");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir folder;
  // Recovery copies and the personal word list go to the scratch folder.
  qputenv("XDG_STATE_HOME", folder.filePath(QStringLiteral("state")).toLocal8Bit());
  qputenv("ENCHANT_CONFIG_DIR", folder.filePath(QStringLiteral("enchant")).toLocal8Bit());
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == kMemoryMode) {
    return MemoryInFreshProgram(std::string(argv[2]) == "on", QString::fromLocal8Bit(argv[3]));
  }
  mirelda::testing::SettingsSandbox settings;
  mirelda::RememberedChoices().RememberSpellingLanguage(QStringLiteral("en_US"));
  const std::string linesPath = folder.filePath("transcript.txt").toStdString();
  const std::string oneLinePath = folder.filePath("one-line.txt").toStdString();
  mirelda::QtTranscriptFiles files;
  files.WriteAll(linesPath, MakeTranscript(kTranscriptBytes, true));
  files.WriteAll(oneLinePath, MakeTranscript(kTranscriptBytes, false));

  const Figures off = Measure(false, linesPath, oneLinePath);
  const Figures on = Measure(true, linesPath, oneLinePath);
  Row("open", on.open, off.open, kOpenTargetMs, 0);
  Row("save", on.save, off.save, kSaveTargetMs, 0);
  Row("slowest key in 20 MB of lines", on.keyInLines, off.keyInLines, kKeyTargetMs, 2);
  Row("slowest key in a 20 MB single line", on.keyInOneLine, off.keyInOneLine, kKeyTargetMs, 2);
  Row("scroll a page into unchecked text (median)", on.pageMedian, off.pageMedian, kPageTargetMs, 2);
  Row("scroll a page into unchecked text (slowest)", on.pageSlowest, off.pageSlowest, kPageTargetMs, 2);

  const auto memory = [&](const char* mode) {
    return std::stod(mirelda::bench::RunChild({mirelda::bench::Self(), kMemoryMode, mode, linesPath}).output);
  };
  const double without = memory("off");
  const double with = memory("on");
  const double added = with - without;
  std::printf("%-52s %9.1f MiB (%.1f MiB resident, %.1f without checking)  target %.0f MiB: %s\n",
              "memory added by checking", added, with, without, kMemoryTargetMiB,
              added <= kMemoryTargetMiB ? "met" : "MISSED");
  mirelda::bench::PrintFigure("spelling 20 MB: memory added by checking", mirelda::bench::Fixed(added, 1, "MiB"),
                              "<= " + mirelda::bench::Fixed(kMemoryTargetMiB, 0, "MiB"),
                              added <= kMemoryTargetMiB ? "pass" : "FAIL",
                              mirelda::bench::Fixed(without, 1, "MiB") + " (checking off)");
  return 0;
}
