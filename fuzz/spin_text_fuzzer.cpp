// Any text in an integer spin field: reading it gives the integer when the
// text is one (and leaves the text alone), otherwise the minimum (and puts
// the minimum into the field); leaving the field brings it into range.
//
// Input: bytes 0-3 and 4-7 are the two ends of the range (little-endian
// 32-bit, either order), the rest is the field's text as UTF-8.
#include <QApplication>
#include <QFocusEvent>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "ui/controls/SpinEdit.h"

namespace {

// An optional minus, then one or more ASCII digits, within 32 bits. Worked
// out here independently of the field's own parsing.
std::optional<int> AsInteger(const QString& text) {
  qsizetype at = text.startsWith(u'-') ? 1 : 0;
  if (at == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const char16_t c = text[at].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    magnitude = std::min<std::int64_t>(magnitude * 10 + (c - u'0'), std::int64_t{1} << 32);
  }
  const std::int64_t value = text.startsWith(u'-') ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::int32_t ReadInt32(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  return static_cast<std::int32_t>(value);
}

void Require(bool holds, const char* law, const QString& text) {
  if (holds) return;
  std::fprintf(stderr, "spin field broken: %s (text \"%s\")\n", law, text.toUtf8().constData());
  std::abort();
}

}  // namespace

// Fontconfig keeps its font cache until the process ends; that is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Laying out arbitrary text makes Qt warn about missing fonts at every turn.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "spin_text_fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t header[8] = {};
  std::memcpy(header, data, std::min<std::size_t>(size, sizeof header));
  const int first = ReadInt32(header);
  const int second = ReadInt32(header + 4);
  const int min = std::min(first, second);
  const int max = std::max(first, second);
  const std::size_t textSize = size > sizeof header ? size - sizeof header : 0;

  mirelda::TCSpinEdit field(min, max);
  field.setText(QString::fromUtf8(reinterpret_cast<const char*>(data + sizeof header),
                                  static_cast<qsizetype>(textSize)));
  const QString typed = field.text();

  const int value = field.Value();
  if (const std::optional<int> integer = AsInteger(typed)) {
    Require(value == *integer, "an integer reads as another value", typed);
    Require(field.text() == typed, "reading an integer changed the text", typed);
  } else {
    Require(value == min, "a text that is no integer does not read as the minimum", typed);
    Require(field.text() == QString::number(min), "a text that is no integer was not replaced by the minimum",
            typed);
  }

  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&field, &leave);
  const int left = field.Value();
  Require(left >= min && left <= max, "leaving the field left the value out of range", typed);
  Require(AsInteger(field.text()) == left, "leaving the field left a text that is not its value", typed);
  return 0;
}
