#include "ui/export/DocxWriter.h"

#include <zip.h>

#include <cstdio>
#include <exception>

#include "common/Error.h"
#include "transcript/export/DocumentLines.h"
#include "transcript/export/XmlText.h"

namespace mirelda {

namespace {

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Fast compression: the text is long and repetitive, and the file small
// enough at the lowest level.
constexpr zip_uint32_t kCompressionLevel = 1;

constexpr std::string_view kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>";

constexpr std::string_view kPackageRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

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
  for (std::size_t start = 0;;) {
    const std::size_t tab = text.find('\t', start);
    const std::string_view piece = text.substr(start, tab == std::string_view::npos ? tab : tab - start);
    if (!piece.empty()) {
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
  xml.reserve(text.size() * 2);
  xml += "<w:document xmlns:w=\"";
  xml += kMainNamespace;
  xml += "\"><w:body>";
  if (!heading.empty()) {
    xml += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>";
    AppendRun(xml, RunKind::Text, heading);
    xml += "</w:p>";
  }
  ForEachDocumentLine(
      text,
      [&](std::span<const TextRun> runs) {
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

// libzip's progress and cancel callbacks run inside C code, which no
// exception may cross: the progress's exception is kept here and thrown
// again once libzip has given up.
struct ZipProgress {
  ExportProgress progress;
  std::exception_ptr stopped;
};

void OnZipProgress(zip_t*, double fraction, void* state) {
  auto* zipProgress = static_cast<ZipProgress*>(state);
  if (zipProgress->stopped) return;
  try {
    Report(zipProgress->progress, fraction);
  } catch (...) {
    zipProgress->stopped = std::current_exception();
  }
}

int ZipCancelled(zip_t*, void* state) { return static_cast<ZipProgress*>(state)->stopped ? 1 : 0; }

[[noreturn]] void ThrowZipError(zip_error_t* error) {
  throw Error(std::string("The Word document could not be made: ") + zip_error_strerror(error));
}

// A zip archive built in memory, so that the file is written in one piece
// by the caller's safe writer.
class MemoryZip {
 public:
  MemoryZip() {
    zip_error_t error;
    zip_error_init(&error);
    source_ = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (source_ == nullptr) ThrowZipError(&error);
    archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error);
    if (archive_ == nullptr) {
      zip_source_free(source_);
      ThrowZipError(&error);
    }
    zip_source_keep(source_);  // it holds the bytes once the archive is closed
  }
  ~MemoryZip() {
    if (archive_ != nullptr) zip_discard(archive_);
    zip_source_free(source_);
  }
  MemoryZip(const MemoryZip&) = delete;
  MemoryZip& operator=(const MemoryZip&) = delete;

  // `content` must live until Close.
  void Add(const char* name, const std::string& content) {
    zip_source_t* data = zip_source_buffer(archive_, content.data(), content.size(), 0);
    if (data == nullptr) ThrowZipError(zip_get_error(archive_));
    const zip_int64_t index = zip_file_add(archive_, name, data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      ThrowZipError(zip_get_error(archive_));
    }
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kCompressionLevel) != 0) {
      ThrowZipError(zip_get_error(archive_));
    }
  }

  // Compresses, and gives the archive's bytes.
  std::string Close(const ExportProgress& progress) {
    ZipProgress state{progress, nullptr};
    zip_register_progress_callback_with_state(archive_, 0.01, OnZipProgress, nullptr, &state);
    zip_register_cancel_callback_with_state(archive_, ZipCancelled, nullptr, &state);
    if (zip_close(archive_) != 0) {
      if (state.stopped) std::rethrow_exception(state.stopped);
      ThrowZipError(zip_get_error(archive_));
    }
    archive_ = nullptr;
    return Contents();
  }

 private:
  std::string Contents() {
    if (zip_source_open(source_) != 0) ThrowZipError(zip_source_error(source_));
    std::string bytes;
    if (zip_source_seek(source_, 0, SEEK_END) == 0) {
      const zip_int64_t size = zip_source_tell(source_);
      if (size > 0 && zip_source_seek(source_, 0, SEEK_SET) == 0) {
        bytes.resize(static_cast<std::size_t>(size));
        if (zip_source_read(source_, bytes.data(), bytes.size()) != size) bytes.clear();
      }
    }
    zip_source_close(source_);
    if (bytes.empty()) ThrowZipError(zip_source_error(source_));
    return bytes;
  }

  zip_source_t* source_ = nullptr;
  zip_t* archive_ = nullptr;
};

}  // namespace

std::string DocxBytes(std::string_view text, const std::string& heading, const ExportProgress& progress) {
  const std::string contentTypes = WithDeclaration(kContentTypes);
  const std::string packageRelationships = WithDeclaration(kPackageRelationships);
  const std::string documentRelationships = WithDeclaration(kDocumentRelationships);
  const std::string styles = StylesXml();
  const std::string document = DocumentXml(text, heading, Part(progress, 0, 0.5));
  MemoryZip zip;
  zip.Add("[Content_Types].xml", contentTypes);
  zip.Add("_rels/.rels", packageRelationships);
  zip.Add("word/_rels/document.xml.rels", documentRelationships);
  zip.Add("word/styles.xml", styles);
  zip.Add("word/document.xml", document);
  return zip.Close(Part(progress, 0.5, 1));
}

}  // namespace mirelda
