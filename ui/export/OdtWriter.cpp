#include "ui/export/OdtWriter.h"

#include <algorithm>
#include <string>

#include "transcript/export/DocumentLines.h"
#include "transcript/export/XmlText.h"
#include "ui/export/MemoryZip.h"

namespace mirelda {

namespace {

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view kMediaType = "application/vnd.oasis.opendocument.text";

constexpr std::string_view kManifest =
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:media-type=\"application/vnd.oasis.opendocument.text\" "
    "manifest:full-path=\"/\"/>"
    "<manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"content.xml\"/>"
    "<manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"styles.xml\"/>"
    "</manifest:manifest>";

// Named styles rather than automatic ones, so that a reader who edits the
// document finds the heading under the name word processors know it by,
// and can change how every timestamp looks at once.
constexpr std::string_view kStyles =
    "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\">"
    "<office:styles>"
    "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>"
    "<style:style style:name=\"Heading_20_1\" style:display-name=\"Heading 1\" style:family=\"paragraph\" "
    "style:parent-style-name=\"Standard\" style:next-style-name=\"Standard\" style:default-outline-level=\"1\" "
    "style:class=\"text\">"
    "<style:paragraph-properties fo:margin-top=\"12pt\" fo:margin-bottom=\"6pt\" fo:keep-with-next=\"always\"/>"
    "<style:text-properties fo:font-size=\"16pt\" fo:font-weight=\"bold\"/></style:style>"
    "<style:style style:name=\"Timestamp\" style:family=\"text\">"
    "<style:text-properties fo:color=\"#808080\"/></style:style>"
    "<style:style style:name=\"Speaker\" style:family=\"text\">"
    "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
    "</office:styles></office:document-styles>";

constexpr std::string_view kContentStart =
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
    "<office:body><office:text>";
constexpr std::string_view kContentEnd = "</office:text></office:body></office:document-content>";

std::string WithDeclaration(std::string_view content) { return std::string(kXmlDeclaration) + std::string(content); }

std::string_view SpanStyle(RunKind kind) {
  switch (kind) {
    case RunKind::Timestamp: return "Timestamp";
    case RunKind::Speaker: return "Speaker";
    case RunKind::Text: break;
  }
  return {};
}

// A paragraph's text as OpenDocument keeps it. A reader collapses each run
// of spaces to one, drops spaces at the start and turns a tab into a
// space, so every space but the first after words is a <text:s/> and a tab
// is a <text:tab/>. One is made per paragraph: whether a space follows
// words carries over from one run to the next.
class ParagraphText {
 public:
  explicit ParagraphText(std::string& xml) : xml_(xml) {}

  void AppendRun(const TextRun& run) {
    const std::string_view style = SpanStyle(run.kind);
    if (style.empty()) {
      Append(run.text);
      return;
    }
    xml_ += "<text:span text:style-name=\"";
    xml_ += style;
    xml_ += "\">";
    Append(run.text);
    xml_ += "</text:span>";
  }

  // A carriage return is left out: it ends a line saved with CR LF, and a
  // reader would show it as a space.
  void Append(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t blank = std::min(text.find_first_of(" \t\r", at), text.size());
      AppendWords(text.substr(at, blank - at));
      if (blank == text.size()) break;
      if (text[blank] == ' ') {
        const std::size_t end = std::min(text.find_first_not_of(' ', blank), text.size());
        AppendSpaces(end - blank);
        at = end;
      } else {
        if (text[blank] == '\t') AppendTab();
        at = blank + 1;
      }
    }
  }

 private:
  void AppendWords(std::string_view words) {
    const std::size_t before = xml_.size();
    AppendXmlText(xml_, words);
    if (xml_.size() > before) afterWords_ = true;  // not all left out as characters XML cannot hold
  }

  void AppendSpaces(std::size_t count) {
    if (afterWords_) {
      xml_ += ' ';
      --count;
    }
    afterWords_ = false;
    if (count == 1) {
      xml_ += "<text:s/>";
    } else if (count > 1) {
      xml_ += "<text:s text:c=\"";
      xml_ += std::to_string(count);
      xml_ += "\"/>";
    }
  }

  void AppendTab() {
    xml_ += "<text:tab/>";
    afterWords_ = false;
  }

  std::string& xml_;
  bool afterWords_ = false;
};

std::string ContentXml(std::string_view text, const std::string& heading, const ExportProgress& progress) {
  std::string xml(kXmlDeclaration);
  xml.reserve(text.size() * 2);
  xml += kContentStart;
  if (!heading.empty()) {
    xml += "<text:h text:style-name=\"Heading_20_1\" text:outline-level=\"1\">";
    ParagraphText(xml).Append(heading);
    xml += "</text:h>";
  }
  ForEachDocumentLine(
      text,
      [&](std::span<const TextRun> runs) {
        xml += "<text:p>";
        ParagraphText paragraph(xml);
        for (const TextRun& run : runs) paragraph.AppendRun(run);
        xml += "</text:p>";
      },
      progress);
  xml += kContentEnd;
  return xml;
}

}  // namespace

std::string OdtBytes(std::string_view text, const std::string& heading, const ExportProgress& progress) {
  const std::string manifest = WithDeclaration(kManifest);
  const std::string styles = WithDeclaration(kStyles);
  const std::string content = ContentXml(text, heading, Part(progress, 0, 0.5));
  MemoryZip zip("The OpenDocument text");
  // Readers tell the format by this file alone, at the archive's start.
  zip.Add("mimetype", kMediaType, MemoryZip::Method::Stored);
  zip.Add("META-INF/manifest.xml", manifest);
  zip.Add("styles.xml", styles);
  zip.Add("content.xml", content);
  return zip.Close(Part(progress, 0.5, 1));
}

}  // namespace mirelda
