// Opening and saving a 20 MB transcript: the codec alone, the disk, and the
// real text area (word wrap on, window shown on the offscreen platform).
// Prints MB/s and the time of each step against its target.

#include "bench/common/Figure.h"
#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "transcript/TranscriptCodec.h"
#include "ui/QtTranscriptFiles.h"
#include "ui/controls/Memo.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTranscriptBytes = 20'000'000;
constexpr double kOpenTargetSeconds = 1.0;
constexpr double kSaveTargetSeconds = 0.2;

double SecondsOf(const std::function<void()>& step) {
  const auto start = Clock::now();
  step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double MegabytesPerSecond(std::size_t bytes, double seconds) { return static_cast<double>(bytes) / 1e6 / seconds; }

// Dictation-like text: sentences of short words, some accented letters, a
// paragraph break every few lines.
std::string MakeTranscript(std::size_t size) {
  static const char* const kWords[] = {"the",  "speaker", "said",   "that", "caf\xC3\xA9", "we",
                                       "will", "meet",    "again",  "on",   "Monday",      "na\xC3\xAFve",
                                       "and",  "then",    "record", "it",   "tomorrow",    "r\xC3\xA9sum\xC3\xA9"};
  std::string text;
  text.reserve(size + 200);
  std::size_t word = 0;
  std::size_t line = 0;
  while (text.size() < size) {
    for (std::size_t w = 0; w < 14; ++w) {
      text += kWords[(word * 7 + w) % std::size(kWords)];
      text += ' ';
      ++word;
    }
    text += (++line % 5 == 0) ? "\r\n\r\n" : "\r\n";
  }
  text.resize(size);
  return text;
}

void Report(const char* step, std::size_t bytes, double seconds, double target = 0) {
  std::printf("%-40s %8.3f s  %8.1f MB/s", step, seconds, MegabytesPerSecond(bytes, seconds));
  if (target > 0) std::printf("   target %.1f s: %s", target, seconds <= target ? "met" : "MISSED");
  std::printf("\n");
  if (target > 0) {
    mirelda::bench::PrintFigure(std::string("transcript 20 MB: ") + step, mirelda::bench::Fixed(seconds * 1000, 0, "ms"),
                                "<= " + mirelda::bench::Fixed(target * 1000, 0, "ms"), seconds <= target ? "pass" : "FAIL");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  const std::string path = folder.filePath("transcript.txt").toStdString();
  mirelda::QtTranscriptFiles files;

  const std::string fileBytes = MakeTranscript(kTranscriptBytes);
  files.WriteAll(path, fileBytes);
  std::printf("transcript: %zu bytes\n\n", fileBytes.size());

  // The codec alone.
  mirelda::DecodedTranscript decoded;
  Report("decode", fileBytes.size(), SecondsOf([&] { decoded = mirelda::DecodeTranscript(fileBytes); }));
  mirelda::EncodedTranscript encoded;
  Report("encode", fileBytes.size(),
         SecondsOf([&] { encoded = mirelda::EncodeTranscript(decoded.text, decoded.encoding); }));
  if (encoded.bytes != fileBytes) std::printf("ROUND TRIP CHANGED THE BYTES\n");

  // Through the text area, as Open and Save run it.
  mirelda::Memo memo;
  memo.resize(865, 441);
  memo.show();
  QApplication::processEvents();

  std::optional<std::string> read;
  const double readSeconds = SecondsOf([&] { read = files.ReadAll(path, mirelda::kMemoCapacityBytes); });
  const double decodeSeconds = SecondsOf([&] { decoded = mirelda::DecodeTranscript(*read); });
  QString qtext;
  const double convertSeconds = SecondsOf([&] { qtext = QString::fromStdString(decoded.text); });
  const double showSeconds = SecondsOf([&] {
    memo.SetText(qtext);
    QApplication::processEvents();
    memo.viewport()->grab();  // paints the first screenful
  });
  Report("open: read file", read->size(), readSeconds);
  Report("open: decode", read->size(), decodeSeconds);
  Report("open: to QString", read->size(), convertSeconds);
  Report("open: text area set and first paint", read->size(), showSeconds);
  Report("open: total", read->size(), readSeconds + decodeSeconds + convertSeconds + showSeconds,
         kOpenTargetSeconds);

  Report("scroll to the end and paint", read->size(), SecondsOf([&] {
           memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
           QApplication::processEvents();
           memo.viewport()->grab();
         }));
  Report("type one character at the end", read->size(), SecondsOf([&] {
           memo.moveCursor(QTextCursor::End);
           memo.insertPlainText(QStringLiteral("x"));
           QApplication::processEvents();
           memo.viewport()->grab();
         }));

  std::string text;
  const double takeSeconds = SecondsOf([&] { qtext = memo.Text(); });
  const double convertBackSeconds = SecondsOf([&] { text = qtext.toStdString(); });
  const double encodeSeconds = SecondsOf([&] { encoded = mirelda::EncodeTranscript(text, decoded.encoding); });
  const double writeSeconds = SecondsOf([&] { files.WriteAll(path, encoded.bytes); });
  Report("save: take the text area's text", encoded.bytes.size(), takeSeconds);
  Report("save: to UTF-8", encoded.bytes.size(), convertBackSeconds);
  Report("save: encode", encoded.bytes.size(), encodeSeconds);
  Report("save: write file", encoded.bytes.size(), writeSeconds);
  Report("save: total", encoded.bytes.size(), takeSeconds + convertBackSeconds + encodeSeconds + writeSeconds, kSaveTargetSeconds);
  return 0;
}
