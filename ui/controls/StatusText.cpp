#include "ui/controls/StatusText.h"

#include <QLabel>

namespace mirelda {

// Qt sends the description's change event itself.
void ShowStatus(QLabel& label, const QString& text) {
  label.setText(text);
  label.setAccessibleDescription(text);
}

}  // namespace mirelda
