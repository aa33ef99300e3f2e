#include "ui/TextTemplates.h"

#include <algorithm>

#include <QCoreApplication>

namespace mirelda {

namespace {

// "Cannot open file %1" matches "Cannot open file /a/b.txt" and captures
// the path. A place holder takes as little as it can, so in "%1. %2 could
// not ..." the first message ends at the first ". ", not inside a path.
QRegularExpression PatternOf(const QString& source) {
  static const QRegularExpression placeHolder(QStringLiteral("%[1-9]"));
  QString pattern;
  qsizetype at = 0;
  for (auto match = placeHolder.globalMatch(source); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    pattern += QRegularExpression::escape(source.mid(at, found.capturedStart() - at));
    pattern += QStringLiteral("(.*?)");
    at = found.capturedEnd();
  }
  pattern += QRegularExpression::escape(source.mid(at));
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                            QRegularExpression::DotMatchesEverythingOption);
}

// %1 ... %9 replaced in one pass, so a file name holding "%2" stays as it is.
QString FillIn(const QString& translation, const QStringList& parts) {
  QString text;
  for (qsizetype i = 0; i < translation.size(); ++i) {
    const QChar c = translation.at(i);
    if (c == u'%' && i + 1 < translation.size() && translation.at(i + 1) >= u'1' && translation.at(i + 1) <= u'9') {
      const qsizetype index = translation.at(i + 1).unicode() - u'1';
      if (index < parts.size()) {
        text += parts.at(index);
        ++i;
        continue;
      }
    }
    text += c;
  }
  return text;
}

}  // namespace

TextTemplates::TextTemplates(const char* context, std::initializer_list<const char*> sources, bool nested)
    : context_(context), nested_(nested) {
  for (const char* source : sources) templates_.push_back({source, PatternOf(QString::fromUtf8(source))});
  // The longest first: "Export failed: %1. Nothing was written ..." before
  // "Export failed: %1", which would match it too.
  std::stable_sort(templates_.begin(), templates_.end(), [](const Template& a, const Template& b) {
    return std::char_traits<char>::length(a.source) > std::char_traits<char>::length(b.source);
  });
}

QString TextTemplates::Translate(const QString& text) const {
  for (const Template& known : templates_) {
    const QRegularExpressionMatch match = known.pattern.match(text);
    if (!match.hasMatch()) continue;
    QStringList parts = match.capturedTexts().mid(1);
    if (nested_) {
      for (QString& part : parts) part = Translate(part);
    }
    return FillIn(QCoreApplication::translate(context_, known.source), parts);
  }
  return text;
}

}  // namespace mirelda
