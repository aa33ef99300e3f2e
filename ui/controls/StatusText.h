#pragma once

#include <QString>

class QLabel;

namespace mirelda {

// Shows a status in a label that keeps its accessible name ("Search
// result", "Pedals found"): the text goes to its accessible description as
// well, so a screen reader reads what the label says, not only what it is,
// and announces each change.
void ShowStatus(QLabel& label, const QString& text);

}  // namespace mirelda
