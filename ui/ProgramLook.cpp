#include "ui/ProgramLook.h"

namespace mirelda {

QFont ProgramFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  return font;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/mirelda-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QPixmap ProgramPicture() { return QPixmap(QStringLiteral(":/icons/mirelda-256.png")); }

}  // namespace mirelda
