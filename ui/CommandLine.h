#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace mirelda {

// What the command line `mirelda [options] [SOUND] [TRANSCRIPT]` asks for.
struct CommandLine {
  // Set when the program is to print and exit without a window: 0 after
  // --help or --version, 2 after a usage error.
  std::optional<int> exitCode;
  QString standardOutput;
  QString standardError;
  // The file arguments as absolute local paths, in the order given.
  QStringList files;
};

// Reads `arguments` (the program's name first), taking relative paths from
// `workingFolder`. Needs no application object, so --help and --version work
// where no window can be opened. Qt's own options (-platform, -style, ...) are
// accepted and left for QApplication.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder);

// A file argument as an absolute, clean local path: a file URI (as a file
// manager passes it) is decoded, anything else is a path.
QString LocalPathOfArgument(const QString& argument, const QString& workingFolder);

}  // namespace mirelda
