#include "ui/PanelTexts.h"

#include <QtGlobal>

#include "ui/TextTemplates.h"

namespace mirelda {

QString TranslatedPanel(const QString& text) {
  // Each panel's text as the playback logic writes it; %1 and %2 are numbers,
  // except in the file panel, where %1 is the sound's path.
  static const TextTemplates kPanels("Panel",
                                     {
                                         QT_TRANSLATE_NOOP("Panel", "Playing: %1"),
                                         QT_TRANSLATE_NOOP("Panel", "Cycle: %1"),
                                         QT_TRANSLATE_NOOP("Panel", "Position: %1 from %2"),
                                         QT_TRANSLATE_NOOP("Panel", " File: %1"),
                                         QT_TRANSLATE_NOOP("Panel", "Speed: %1%"),
                                     },
                                     false);
  return kPanels.Translate(text);
}

}  // namespace mirelda
