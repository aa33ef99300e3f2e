#include "ui/CommandLine.h"

#include <array>

#include <QCommandLineParser>
#include <QDir>
#include <QUrl>

#include "ui/BuildSettings.h"

namespace mirelda {

namespace {

const QString kUsage = QStringLiteral("Usage: mirelda [options] [SOUND] [TRANSCRIPT]\n");

// The options QGuiApplication and QApplication take out of the arguments
// themselves. They are known here only so they are not refused; the parse
// runs before the application object exists to take them.
constexpr std::array<const char*, 16> kQtValueOptions{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "title", "name", "visual", "style", "stylesheet",
    "qmljsdebugger"};
constexpr std::array<const char*, 6> kQtFlagOptions{"reverse", "widgetcount", "testability", "sync", "nograb", "dograb"};

void AddHiddenQtOptions(QCommandLineParser& parser) {
  for (const char* name : kQtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

void DescribeCommandLine(QCommandLineParser& parser, const QList<QCommandLineOption>& options) {
  parser.setApplicationDescription(
      QStringLiteral("Plays a recording in short repeated fragments while you type what is said.\n"
                     "A text file is opened as the transcript, any other file as the sound,\n"
                     "in either order. Files may be given as paths or as file:// URIs."));
  // Qt's options come with one dash ("-platform offscreen").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOptions(options);
  AddHiddenQtOptions(parser);
  parser.addPositionalArgument(QStringLiteral("SOUND"), QStringLiteral("The recording to open, as File, Open sound."),
                               QStringLiteral("[SOUND]"));
  parser.addPositionalArgument(QStringLiteral("TRANSCRIPT"), QStringLiteral("The text file to open, as File, Open."),
                               QStringLiteral("[TRANSCRIPT]"));
}

// Without an application object the parser cannot know the program's name,
// so its own usage line is replaced by ours.
QString HelpText(const QCommandLineParser& parser) {
  const QString generated = parser.helpText();
  return kUsage + generated.section(QLatin1Char('\n'), 1);
}

}  // namespace

QString LocalPathOfArgument(const QString& argument, const QString& workingFolder) {
  if (argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
    QUrl url(argument);
    // "file://localhost/..." names this machine, like "file:///...".
    if (url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) url.setHost(QString());
    const QString local = url.isLocalFile() && url.host().isEmpty() ? url.toLocalFile() : QString();
    // "file:notes.txt" is no URI a file manager makes, but a file's name.
    if (QDir::isAbsolutePath(local)) return QDir::cleanPath(local);
  }
  return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument));
}

CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder) {
  QCommandLineParser parser;
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  DescribeCommandLine(parser, {help, version});

  if (!parser.parse(arguments)) {
    return {2, {}, QStringLiteral("mirelda: %1\n%2Try 'mirelda --help' for more information.\n")
                       .arg(parser.errorText(), kUsage), {}};
  }
  if (parser.isSet(help)) return {0, HelpText(parser), {}, {}};
  if (parser.isSet(version)) return {0, QStringLiteral("Mirelda %1\n").arg(QString::fromLatin1(kVersion)), {}, {}};
  CommandLine line;
  for (const QString& argument : parser.positionalArguments()) {
    line.files << LocalPathOfArgument(argument, workingFolder);
  }
  return line;
}

}  // namespace mirelda
