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
#include "ui/export/MemoryZip.h"

namespace mirelda {

namespace {

constexpr double kHeadingPointSize = 16;

// Qt keeps every style in the content and writes no styles part, which the
// format allows but some readers (pandoc) insist on: an empty one is added,
// and the manifest lists it.
constexpr std::string_view kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "office:version=\"1.2\"><office:styles/></office:document-styles>\n";
constexpr std::string_view kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:media-type=\"application/vnd.oasis.opendocument.text\" "
    "manifest:full-path=\"/\"/>\n"
    " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"content.xml\"/>\n"
    " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"styles.xml\"/>\n"
    "</manifest:manifest>\n";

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

bool IsBlank(const TextRun& run) {
  return run.kind == RunKind::Text && run.text.find_first_not_of(" \t") == std::string_view::npos;
}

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
  // One edit for the whole text: the document tells of its change once,
  // not after every piece.
  cursor.beginEditBlock();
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
        // Spaces between two runs take the format of the run before, which
        // shows them the same and saves the writer a piece of text to
        // write: a day's transcript is written in half the time.
        const QTextCharFormat* format = &formats.text;
        for (const TextRun& run : runs) {
          if (!IsBlank(run)) format = &formats.Of(run.kind);
          cursor.insertText(Qs(run.text), *format);
        }
      },
      Part(progress, 0, 0.6));
  cursor.endEditBlock();

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
  if (!writer.write(&document)) throw Error("The OpenDocument text could not be made");
  Report(progress, 0.9);
  const QByteArray& written = buffer.data();
  MemoryZip zip("The OpenDocument text", std::string_view(written.constData(), static_cast<std::size_t>(written.size())));
  zip.Add("styles.xml", kStyles);
  zip.Add("META-INF/manifest.xml", kManifest);
  return zip.Close(Part(progress, 0.9, 1));
}

}  // namespace mirelda
