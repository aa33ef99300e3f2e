#pragma once

#include <functional>

#include <QStringList>

class QWidget;

namespace mirelda {

// Lets files be dropped anywhere on `window`, the text area and the cycle
// fields included, and hands them to `open` once the drop is over. A drop is
// taken when its files can all be opened together (a sound, a transcript, or
// one of each); other files are refused with the no-drop cursor, so a file's
// name is never typed into a control. Dragged text keeps its usual meaning.
// Call once the window's controls exist.
void AcceptFileDrops(QWidget* window, std::function<void(const QStringList&)> open);

}  // namespace mirelda
