/*
 * Turns a transcript into the bytes of a Word document, which is a zip of XML parts. Only the
 * document part depends on the text: each line becomes a paragraph, and each run of a line a run
 * with the look of its kind. The other parts are fixed and tell a reader where the document and
 * its styles are. DocxBytes builds every part as a string before it packs them, and gives half of
 * the progress to each of the two stages.
 */
#include "ui/export/DocxWriter.h"

#include "common/Error.h"
#include "transcript/export/DocumentLines.h"
#include "transcript/export/XmlText.h"
#include "ui/export/MemoryZip.h"

namespace mirelda {

namespace {

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Gives the type of each part, by extension or, for the two WordprocessingML parts, by path. Those
// paths must match the names under which DocxBytes adds the parts.
constexpr std::string_view kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>";

// The way into the package: a reader follows this relationship to find the main document. Its
// target is relative to the package's root.
constexpr std::string_view kPackageRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// Relationships of word/document.xml. The target is relative to that part's folder, hence
// "styles.xml" for word/styles.xml.
constexpr std::string_view kDocumentRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
    "</Relationships>";

// The heading's style carries the name Word and other readers know it by.
constexpr std::string_view kStyles =
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
    "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/>"
    "<w:pPr><w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\"0\"/></w:pPr>"
    "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>";

std::string WithDeclaration(std::string_view content) { return std::string(kXmlDeclaration) + std::string(content); }

// Plain text gets no properties of its own, so it keeps the look of its paragraph's style. The
// heading relies on this: it is added as a Text run and takes its size and weight from Heading1.
std::string_view RunProperties(RunKind kind) {
  switch (kind) {
    case RunKind::Timestamp: return "<w:rPr><w:color w:val=\"808080\"/></w:rPr>";
    case RunKind::Speaker: return "<w:rPr><w:b/></w:rPr>";
    case RunKind::Text: break;
  }
  return {};
}

// A run's text; a tab is an element of its own in WordprocessingML.
void AppendRun(std::string& xml, RunKind kind, std::string_view text) {
  xml += "<w:r>";
  xml += RunProperties(kind);
  // Each turn writes the piece up to the next tab, then the tab. "a\tb" gives text, tab, text;
  // "\tb" starts with the tab, as empty pieces are skipped. After a tab at the very end, start
  // equals the text's size, which substr still accepts, and the last piece is empty.
  for (std::size_t start = 0;;) {
    const std::size_t tab = text.find('\t', start);
    const std::string_view piece = text.substr(start, tab == std::string_view::npos ? tab : tab - start);
    if (!piece.empty()) {
      // Without xml:space a reader may drop spaces at the ends of a piece, and runs that meet at a
      // space would then stick together.
      xml += "<w:t xml:space=\"preserve\">";
      AppendXmlText(xml, piece);
      xml += "</w:t>";
    }
    if (tab == std::string_view::npos) break;
    xml += "<w:tab/>";
    start = tab + 1;
  }
  xml += "</w:r>";
}

std::string DocumentXml(std::string_view text, const std::string& heading, const ExportProgress& progress) {
  std::string xml(kXmlDeclaration);
  // Room for the tags as well as the text. It is only a starting size: many short lines need more,
  // and the string then grows.
  xml.reserve(text.size() * 2);
  xml += "<w:document xmlns:w=\"";
  xml += kMainNamespace;
  xml += "\"><w:body>";
  if (!heading.empty()) {
    // The value must be the styleId given in kStyles, not the style's name, "heading 1".
    xml += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>";
    AppendRun(xml, RunKind::Text, heading);
    xml += "</w:p>";
  }
  ForEachDocumentLine(
      text,
      [&](std::span<const TextRun> runs) {
        // A line without runs still gives an empty paragraph.
        xml += "<w:p>";
        for (const TextRun& run : runs) AppendRun(xml, run.kind, run.text);
        xml += "</w:p>";
      },
      progress);
  xml += "</w:body></w:document>";
  return xml;
}

std::string StylesXml() {
  return std::string(kXmlDeclaration) + "<w:styles xmlns:w=\"" + std::string(kMainNamespace) + "\">" +
         std::string(kStyles) + "</w:styles>";
}

}  // namespace

std::string DocxBytes(std::string_view text, const std::string& heading, const ExportProgress& progress) {
  const std::string contentTypes = WithDeclaration(kContentTypes);
  const std::string packageRelationships = WithDeclaration(kPackageRelationships);
  const std::string documentRelationships = WithDeclaration(kDocumentRelationships);
  const std::string styles = StylesXml();
  // A cancellation is thrown from the progress report and leaves through here, before anything has
  // been packed.
  const std::string document = DocumentXml(text, heading, Part(progress, 0, 0.5));
  MemoryZip zip("The Word document");
  zip.Add("[Content_Types].xml", contentTypes);
  zip.Add("_rels/.rels", packageRelationships);
  zip.Add("word/_rels/document.xml.rels", documentRelationships);
  zip.Add("word/styles.xml", styles);
  zip.Add("word/document.xml", document);
  return zip.Close(Part(progress, 0.5, 1));
}

}  // namespace mirelda
