/*
 * Translates finished English error messages by recognising the sentence they were built from. The
 * whole text goes to one shared TextTemplates, which tries the longest sentences first, captures
 * what stands at each place holder, translates those parts in turn and fills them into the
 * translated sentence. The entries must agree character for character with the texts built
 * elsewhere, such as "Cannot create file %1" in WriteInPlace or the two in WhyNotOpened: a
 * sentence reworded in one place only no longer matches its template.
 */
#include "ui/MessageTexts.h"

#include <QtGlobal>

#include "ui/TextTemplates.h"

namespace mirelda {

// The table is built at the first call and its patterns are kept for later ones. It holds only the
// English sources, and the translation is looked up at each call. Entries may stand in any order,
// because the constructor sorts them by length.
QString TranslatedMessage(const QString& message) {
  // Each sentence exactly as its layer writes it, %1 ... for what it puts in.
  static const TextTemplates kMessages(
      "Message",
      {
          // The transcript and its files.
          QT_TRANSLATE_NOOP("Message", "Text exceeds memo capacity"),
          QT_TRANSLATE_NOOP("Message", "Cannot open file %1"),
          QT_TRANSLATE_NOOP("Message", "Cannot create file %1"),
          QT_TRANSLATE_NOOP("Message", "Stream read error"),
          QT_TRANSLATE_NOOP("Message", "Stream write error"),
          QT_TRANSLATE_NOOP("Message", "%1. %2 could not be put back as it was; its previous version is kept in %3"),
          QT_TRANSLATE_NOOP("Message",
                            "Cannot create file %1. Its folder %2 takes no new file, so it can only be written "
                            "over, and its previous version could not be kept in %3 first"),
          QT_TRANSLATE_NOOP("Message", "Only one sound and one transcript can be opened at a time; not opened: %1"),
          QT_TRANSLATE_NOOP("Message",
                            "\"%1\" is not a time. Type the time of recording start as hh:mm:ss, for example "
                            "01:30:00"),
          // Exports.
          QT_TRANSLATE_NOOP("Message", "Export failed: %1"),
          QT_TRANSLATE_NOOP("Message", "Export failed: %1. Nothing was written, and a file already there is as it was"),
          QT_TRANSLATE_NOOP("Message", "There is no text after a timestamp to show as subtitles. Nothing was exported"),
          QT_TRANSLATE_NOOP("Message",
                            "Line %1: the timestamp %2 is earlier than the time of recording start. Nothing was "
                            "exported"),
          QT_TRANSLATE_NOOP("Message",
                            "Line %1: the timestamp %2 is earlier than %3 on line %4 above it. Put the timestamps "
                            "in order and export again; nothing was exported"),
          QT_TRANSLATE_NOOP("Message", "%1 could not be made: %2"),
          QT_TRANSLATE_NOOP("Message", "The Word document"),
          QT_TRANSLATE_NOOP("Message", "The OpenDocument text"),
          QT_TRANSLATE_NOOP("Message", "Cannot load %1: %2"),
          // The player.
          QT_TRANSLATE_NOOP("Message", "No MCI device open"),
          QT_TRANSLATE_NOOP("Message", "Unknown error code"),
          QT_TRANSLATE_NOOP("Message", "GStreamer's %1 element is not installed"),
          QT_TRANSLATE_NOOP("Message", "The sound output was lost (%1)"),
          QT_TRANSLATE_NOOP("Message", "The sound output is still lost: no sound server or sound device answers"),
          QT_TRANSLATE_NOOP("Message", "The length of the sound file could not be determined"),
          QT_TRANSLATE_NOOP("Message", "The sound could not be changed while playing (%1); it plays as before"),
          QT_TRANSLATE_NOOP("Message", "The sound file did not become ready within 10 seconds"),
          QT_TRANSLATE_NOOP("Message", "The sound device did not respond within 10 seconds"),
          QT_TRANSLATE_NOOP("Message", "The sound file is damaged or in a form that cannot be played"),
      },
      true);
  // "Export failed: Cannot open file /a/b.txt" matches "Export failed: %1"; the captured "Cannot
  // open file /a/b.txt" is then translated by its own entry, and the path, which fits no template,
  // comes back unchanged. In the same way "The Word document" can be translated as a part of "%1
  // could not be made: %2".
  return kMessages.Translate(message);
}

}  // namespace mirelda
