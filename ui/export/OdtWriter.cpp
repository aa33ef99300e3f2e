#include "ui/export/OdtWriter.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include "common/Error.h"
#include "transcript/export/DocumentLines.h"

namespace mirelda {

namespace {

constexpr double kHeadingPointSize = 16;

QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

struct RunFormats {
  RunFormats() {
    timestamp.setForeground(QColor(0x80, 0x80, 0x80));
    speaker.setFontWeight(QFont::Bold);
  }
  const QTextCharFormat& Of(RunKind kind) const {
    switch (kind) {
      case RunKind::Timestamp: return timestamp;
      case RunKind::Speaker: return speaker;
      case RunKind::Text: break;
    }
    return text;
  }
  QTextCharFormat text;
  QTextCharFormat timestamp;
  QTextCharFormat speaker;
};

void InsertHeading(QTextCursor& cursor, const std::string& heading) {
  QTextBlockFormat block;
  block.setHeadingLevel(1);
  QTextCharFormat format;
  format.setFontWeight(QFont::Bold);
  format.setFontPointSize(kHeadingPointSize);
  cursor.setBlockFormat(block);
  cursor.insertText(Qs(heading), format);
}

}  // namespace

std::string OdtBytes(std::string_view text, const std::string& heading, const ExportProgress& progress) {
  QTextDocument document;
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  const RunFormats formats;
  bool firstBlock = true;
  if (!heading.empty()) {
    InsertHeading(cursor, heading);
    firstBlock = false;
  }
  ForEachDocumentLine(
      text,
      [&](std::span<const TextRun> runs) {
        if (!firstBlock) cursor.insertBlock(QTextBlockFormat(), formats.text);
        firstBlock = false;
        for (const TextRun& run : runs) cursor.insertText(Qs(run.text), formats.Of(run.kind));
      },
      Part(progress, 0, 0.6));

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
  if (!writer.write(&document)) throw Error("The OpenDocument text could not be made");
  Report(progress, 1);
  const QByteArray& bytes = buffer.data();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace mirelda
