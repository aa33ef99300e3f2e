#include "ui/ProgramLook.h"

// The pictures are compiled into the ui library; a static library's resources
// must be registered by hand, since nothing refers to them by name.
static void RegisterPictures() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(mirelda);
    return true;
  }();
  (void)registered;
}

namespace mirelda {

QFont ProgramFont() {
  // Liberation Sans has Arial's metrics; at 10 pixels "Shift back" and the
  // other labels fit the 13-pixel-high places laid out for them.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(10);
  return font;
}

QFont TranscriptFont() {
  // Hours of reading and typing: the transcript gets a larger face than the
  // captions around it.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(14);
  return font;
}

QIcon ProgramIcon() {
  RegisterPictures();
  QIcon icon;
  // Window icons only: every size given here is decoded and sent to the X
  // server when a window is shown, so the large ones stay with the About box
  // and the installed theme icons.
  for (int size : {16, 24, 32, 48, 64}) {
    icon.addFile(QStringLiteral(":/icons/mirelda-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QPixmap ProgramPicture() {
  RegisterPictures();
  return QPixmap(QStringLiteral(":/icons/mirelda-256.png"));
}

}  // namespace mirelda
