#pragma once

#include <initializer_list>
#include <vector>

#include <QRegularExpression>
#include <QString>

namespace mirelda {

// Texts that the plain C++ layers build in English, from fixed sentences and
// the file names, numbers and other messages put into them, are translated
// here at the edge where they are shown: each sentence is a template whose
// %1, %2 ... stand for what was put in, and a text that fills in one of them
// is shown as that template's translation filled in the same way.
class TextTemplates {
 public:
  // `context` and `sources` as marked for lupdate with QT_TRANSLATE_NOOP.
  // With `nested`, what fills a template is translated as well, for
  // messages that wrap another message.
  TextTemplates(const char* context, std::initializer_list<const char*> sources, bool nested);

  // The text in the user's language; a text that fills no template is
  // returned as it is, and so is every text while English is in use.
  QString Translate(const QString& text) const;

 private:
  struct Template {
    const char* source;
    QRegularExpression pattern;
  };

  const char* context_;
  std::vector<Template> templates_;
  bool nested_;
};

}  // namespace mirelda
