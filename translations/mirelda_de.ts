<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Caption</name>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>Open sound</source>
        <translation>Aufnahme öffnen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>SubRip subtitles (.srt)…</source>
        <translation>SubRip-Untertitel (.srt) …</translation>
    </message>
    <message>
        <source>WebVTT subtitles (.vtt)…</source>
        <translation>WebVTT-Untertitel (.vtt) …</translation>
    </message>
    <message>
        <source>OpenDocument text (.odt)…</source>
        <translation>OpenDocument-Text (.odt) …</translation>
    </message>
    <message>
        <source>Word document (.docx)…</source>
        <translation>Word-Dokument (.docx) …</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Normal speed</source>
        <translation>Normales Tempo</translation>
    </message>
    <message>
        <source>Start fragments at pauses in speech</source>
        <translation>Abschnitte an Sprechpausen beginnen</translation>
    </message>
    <message>
        <source>Foot pedal…</source>
        <translation>Fußpedal …</translation>
    </message>
    <message>
        <source>Sound…</source>
        <translation>Ton …</translation>
    </message>
    <message>
        <source>Insert timestamp</source>
        <translation>Zeitstempel einfügen</translation>
    </message>
    <message>
        <source>Go to timestamp</source>
        <translation>Zum Zeitstempel springen</translation>
    </message>
    <message>
        <source>Time of recording start…</source>
        <translation>Aufnahmebeginn …</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Rücklauf</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Play/Stop</source>
        <translation>Abspielen/Stopp</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorlauf</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Zum Anfang</translation>
    </message>
    <message>
        <source>Snippet 1</source>
        <translation>Baustein 1</translation>
    </message>
    <message>
        <source>Snippet 2</source>
        <translation>Baustein 2</translation>
    </message>
    <message>
        <source>Snippet 3</source>
        <translation>Baustein 3</translation>
    </message>
    <message>
        <source>Snippet 4</source>
        <translation>Baustein 4</translation>
    </message>
    <message>
        <source>Snippet 5</source>
        <translation>Baustein 5</translation>
    </message>
    <message>
        <source>Snippet 6</source>
        <translation>Baustein 6</translation>
    </message>
    <message>
        <source>Snippet 7</source>
        <translation>Baustein 7</translation>
    </message>
    <message>
        <source>Snippet 8</source>
        <translation>Baustein 8</translation>
    </message>
    <message>
        <source>Snippet 9</source>
        <translation>Baustein 9</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Suchen …</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Ersetzen …</translation>
    </message>
    <message>
        <source>Snippets…</source>
        <translation>Textbausteine …</translation>
    </message>
    <message>
        <source>Check spelling as you type</source>
        <translation>Rechtschreibung beim Tippen prüfen</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
</context>
<context>
    <name>InPlaceSaveNote</name>
    <message>
        <source>%1 was saved by writing over it: its folder does not allow the new file beside it that a safe save writes first.

Before each such save its previous version is kept in %2.</source>
        <translation>%1 wurde durch Überschreiben gespeichert: Ihr Ordner erlaubt nicht die neue Datei daneben, die sicheres Speichern zuerst schreibt.

Vor jedem solchen Speichern wird die vorige Fassung in %2 aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Timestamps</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>Der Text ist zu lang für das Textfeld</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Die Datei %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Fehler beim Lesen</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Fehler beim Schreiben</translation>
    </message>
    <message>
        <source>%1. %2 could not be put back as it was; its previous version is kept in %3</source>
        <translation>%1. %2 konnte nicht wiederhergestellt werden; die vorige Fassung liegt in %3</translation>
    </message>
    <message>
        <source>Cannot create file %1. Its folder %2 takes no new file, so it can only be written over, and its previous version could not be kept in %3 first</source>
        <translation>Die Datei %1 kann nicht angelegt werden. Ihr Ordner %2 nimmt keine neue Datei auf, sie kann also nur überschrieben werden, und ihre vorige Fassung konnte vorher nicht in %3 gesichert werden</translation>
    </message>
    <message>
        <source>Only one sound and one transcript can be opened at a time; not opened: %1</source>
        <translation>Es können nur eine Aufnahme und ein Transkript zugleich geöffnet werden; nicht geöffnet: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time. Type the time of recording start as hh:mm:ss, for example 01:30:00</source>
        <translation>„%1“ ist keine Uhrzeit. Geben Sie den Aufnahmebeginn als hh:mm:ss ein, zum Beispiel 01:30:00</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation>Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Export failed: %1. Nothing was written, and a file already there is as it was</source>
        <translation>Export fehlgeschlagen: %1. Es wurde nichts geschrieben, eine bereits vorhandene Datei ist unverändert</translation>
    </message>
    <message>
        <source>There is no text after a timestamp to show as subtitles. Nothing was exported</source>
        <translation>Nach keinem Zeitstempel steht Text, der als Untertitel gezeigt werden könnte. Es wurde nichts exportiert</translation>
    </message>
    <message>
        <source>Line %1: the timestamp %2 is earlier than the time of recording start. Nothing was exported</source>
        <translation>Zeile %1: Der Zeitstempel %2 liegt vor dem Aufnahmebeginn. Es wurde nichts exportiert</translation>
    </message>
    <message>
        <source>Line %1: the timestamp %2 is earlier than %3 on line %4 above it. Put the timestamps in order and export again; nothing was exported</source>
        <translation>Zeile %1: Der Zeitstempel %2 liegt vor %3 in Zeile %4 darüber. Bringen Sie die Zeitstempel in die richtige Reihenfolge und exportieren Sie erneut; es wurde nichts exportiert</translation>
    </message>
    <message>
        <source>%1 could not be made: %2</source>
        <translation>%1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>The Word document</source>
        <translation>Das Word-Dokument</translation>
    </message>
    <message>
        <source>The OpenDocument text</source>
        <translation>Der OpenDocument-Text</translation>
    </message>
    <message>
        <source>No MCI device open</source>
        <translation>Kein Audiogerät geöffnet</translation>
    </message>
    <message>
        <source>Unknown error code</source>
        <translation>Unbekannter Fehlercode</translation>
    </message>
    <message>
        <source>GStreamer&apos;s %1 element is not installed</source>
        <translation>Das GStreamer-Element %1 ist nicht installiert</translation>
    </message>
    <message>
        <source>The sound output was lost (%1)</source>
        <translation>Die Tonausgabe ist verloren gegangen (%1)</translation>
    </message>
    <message>
        <source>The sound output is still lost: no sound server or sound device answers</source>
        <translation>Die Tonausgabe fehlt weiterhin: Kein Soundserver und kein Audiogerät antwortet</translation>
    </message>
    <message>
        <source>The length of the sound file could not be determined</source>
        <translation>Die Länge der Audiodatei konnte nicht ermittelt werden</translation>
    </message>
    <message>
        <source>The sound could not be changed while playing (%1); it plays as before</source>
        <translation>Der Ton konnte während der Wiedergabe nicht geändert werden (%1); er klingt weiter wie zuvor</translation>
    </message>
    <message>
        <source>The sound file did not become ready within 10 seconds</source>
        <translation>Die Audiodatei war nicht innerhalb von 10 Sekunden bereit</translation>
    </message>
    <message>
        <source>The sound device did not respond within 10 seconds</source>
        <translation>Das Audiogerät hat nicht innerhalb von 10 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>The sound file is damaged or in a form that cannot be played</source>
        <translation>Die Audiodatei ist beschädigt oder in einem Format, das nicht abgespielt werden kann</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <translation>%1 kann nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Playing: %1</source>
        <translation>Wiedergabe: %1</translation>
    </message>
    <message>
        <source>Cycle: %1</source>
        <translation>Zyklus: %1</translation>
    </message>
    <message>
        <source>Position: %1 from %2</source>
        <translation>Position: %1 von %2</translation>
    </message>
    <message>
        <source> File: %1</source>
        <translation> Datei: %1</translation>
    </message>
    <message>
        <source>Speed: %1%</source>
        <translation>Tempo: %1 %</translation>
    </message>
</context>
<context>
    <name>PedalChoice</name>
    <message>
        <source>Hold to play</source>
        <translation>Halten zum Abspielen</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nichts</translation>
    </message>
</context>
<context>
    <name>PedalDialog</name>
    <message>
        <source>Install the Mirelda package, whose rule lets the person at the computer read foot pedals, then unplug the pedal and plug it in again.</source>
        <translation>Installieren Sie das Mirelda-Paket, dessen Regel der Person am Computer erlaubt, Fußpedale zu lesen, und stecken Sie das Pedal dann aus und wieder ein.</translation>
    </message>
    <message>
        <source>Unplug the pedal and plug it in again, or run: sudo udevadm trigger --subsystem-match=hidraw</source>
        <translation>Stecken Sie das Pedal aus und wieder ein oder führen Sie aus: sudo udevadm trigger --subsystem-match=hidraw</translation>
    </message>
    <message>
        <source>%1: ready. Its pedals are read as published for this model, not yet tried on one: if the wrong pedal lights up, please tell us.</source>
        <translation>%1: bereit. Seine Pedale werden gelesen, wie es für dieses Modell veröffentlicht ist, aber noch nicht an einem erprobt: Wenn das falsche Pedal aufleuchtet, sagen Sie es uns bitte.</translation>
    </message>
    <message>
        <source>%1: ready.</source>
        <translation>%1: bereit.</translation>
    </message>
    <message>
        <source>%1: found, but this user may not read it. %2</source>
        <translation>%1: gefunden, aber dieser Benutzer darf es nicht lesen. %2</translation>
    </message>
    <message>
        <source>%1: found, but it cannot be read (%2). Unplug the pedal and plug it in again.</source>
        <translation>%1: gefunden, kann aber nicht gelesen werden (%2). Stecken Sie das Pedal aus und wieder ein.</translation>
    </message>
    <message>
        <source>No foot pedal found. Plug one in and it appears here. Pedals that type keys work through F5 to F10 as the keys do.</source>
        <translation>Kein Fußpedal gefunden. Stecken Sie eines ein, dann erscheint es hier. Pedale, die Tasten senden, wirken über F5 bis F10 wie die Tasten.</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Time of recording start</source>
        <translation>Aufnahmebeginn</translation>
    </message>
    <message>
        <source>The time on the recording&apos;s own clock where it starts (hh:mm:ss):</source>
        <translation>Die Uhrzeit der Aufnahme selbst, zu der sie beginnt (hh:mm:ss):</translation>
    </message>
    <message>
        <source>Text not saved!</source>
        <translation>Text nicht gespeichert!</translation>
    </message>
    <message>
        <source>Save before continue?</source>
        <translation>Vor dem Fortfahren speichern?</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Play</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Zyklen</translation>
    </message>
    <message>
        <source>Shift back</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>SoundDialog</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Mäßig</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Beide</translation>
    </message>
    <message>
        <source>Left only</source>
        <translation>Nur links</translation>
    </message>
    <message>
        <source>Right only</source>
        <translation>Nur rechts</translation>
    </message>
</context>
<context>
    <name>VideoWindow</name>
    <message>
        <source>No picture</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>Showing the picture</source>
        <translation>Bild wird gezeigt</translation>
    </message>
</context>
<context>
    <name>mirelda::BackgroundWork</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation>Exportfortschritt</translation>
    </message>
</context>
<context>
    <name>mirelda::EditCommands</name>
    <message>
        <source>“%1” not found</source>
        <translation>„%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>Passed the end; went on from the start</source>
        <translation>Ende erreicht; am Anfang fortgesetzt</translation>
    </message>
    <message>
        <source>Passed the start; went on from the end</source>
        <translation>Anfang erreicht; am Ende fortgesetzt</translation>
    </message>
    <message>
        <source>Replaced; no more found</source>
        <translation>Ersetzt; keine weiteren Treffer</translation>
    </message>
    <message>
        <source>%1 replaced</source>
        <translation>%1 ersetzt</translation>
    </message>
</context>
<context>
    <name>mirelda::ExportCommands</name>
    <message>
        <source>transcript</source>
        <translation>Transkript</translation>
    </message>
    <message>
        <source>Exporting to %1…</source>
        <translation>Export nach %1 …</translation>
    </message>
    <message>
        <source>The subtitles start at the first timestamp: the %1 characters before it were left out.</source>
        <translation>Die Untertitel beginnen beim ersten Zeitstempel: Die %1 Zeichen davor wurden ausgelassen.</translation>
    </message>
</context>
<context>
    <name>mirelda::FindWindow</name>
    <message>
        <source>Find and replace</source>
        <translation>Suchen und ersetzen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Find or replace</source>
        <translation>Suchen oder ersetzen</translation>
    </message>
    <message>
        <source>Find what</source>
        <translation>Suchen nach</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>&amp;Ersetzen durch:</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Whole words</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Nur ganze Wörter</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Alle ersetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>Suchergebnis</translation>
    </message>
</context>
<context>
    <name>mirelda::PanelStatusBar</name>
    <message>
        <source>Fragment time</source>
        <translation>Zeit im Abschnitt</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Zyklus</translation>
    </message>
    <message>
        <source>Sound position</source>
        <translation>Position in der Aufnahme</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Audiodatei</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>Wiedergabetempo</translation>
    </message>
</context>
<context>
    <name>mirelda::PedalDialog</name>
    <message>
        <source>Foot pedal</source>
        <translation>Fußpedal</translation>
    </message>
    <message>
        <source>Pedals found</source>
        <translation>Gefundene Pedale</translation>
    </message>
    <message>
        <source>%1 does</source>
        <translation>%1 bewirkt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>pressed</source>
        <translation>gedrückt</translation>
    </message>
    <message>
        <source>up</source>
        <translation>losgelassen</translation>
    </message>
    <message>
        <source>Left pedal</source>
        <translation>Linkes Pedal</translation>
    </message>
    <message>
        <source>Middle pedal</source>
        <translation>Mittleres Pedal</translation>
    </message>
    <message>
        <source>Right pedal</source>
        <translation>Rechtes Pedal</translation>
    </message>
    <message>
        <source>Fourth pedal</source>
        <translation>Viertes Pedal</translation>
    </message>
</context>
<context>
    <name>mirelda::SnippetsDialog</name>
    <message>
        <source>Snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>Ctrl+1 to Ctrl+9 type these at the cursor. {time} stands for the sound&apos;s current time, written as Insert timestamp writes it.</source>
        <translation>Strg+1 bis Strg+9 tippen diese an der Schreibmarke. {time} steht für die aktuelle Zeit in der Aufnahme, geschrieben wie von „Zeitstempel einfügen“.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Snippet</source>
        <translation>Baustein</translation>
    </message>
    <message>
        <source>Types now</source>
        <translation>Tippt jetzt</translation>
    </message>
    <message>
        <source>Snippet %1</source>
        <translation>Baustein %1</translation>
    </message>
    <message>
        <source>Snippet %1 as typed now</source>
        <translation>Baustein %1, wie er jetzt getippt wird</translation>
    </message>
    <message>
        <source>Snippets buttons</source>
        <translation>Schaltflächen der Textbausteine</translation>
    </message>
</context>
<context>
    <name>mirelda::SoundDialog</name>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Louder</source>
        <translation>&amp;Lauter</translation>
    </message>
    <message>
        <source>Raises a quiet recording; a limiter keeps the loud parts from distorting.</source>
        <translation>Hebt eine leise Aufnahme an; ein Begrenzer verhindert, dass laute Stellen verzerren.</translation>
    </message>
    <message>
        <source>&amp;Even out loud and quiet voices</source>
        <translation>Laute und leise Stimmen &amp;angleichen</translation>
    </message>
    <message>
        <source>Brings a quiet speaker and a loud one close to the same level.</source>
        <translation>Bringt eine leise und eine laute Stimme auf nahezu dieselbe Lautstärke.</translation>
    </message>
    <message>
        <source>Reduce background &amp;noise</source>
        <translation>&amp;Hintergrundgeräusche verringern</translation>
    </message>
    <message>
        <source>Lowers steady noise such as a fan, hum or traffic; Strong removes more but may colour the voice.</source>
        <translation>Senkt gleichbleibende Geräusche wie Lüfter, Brummen oder Verkehr; Stark entfernt mehr, kann aber die Stimme verfärben.</translation>
    </message>
    <message>
        <source>&amp;Channels</source>
        <translation>&amp;Kanäle</translation>
    </message>
    <message>
        <source>Plays one channel of a stereo recording on both ears, such as one side of a phone call.</source>
        <translation>Spielt einen Kanal einer Stereoaufnahme auf beiden Ohren, etwa eine Seite eines Telefongesprächs.</translation>
    </message>
    <message>
        <source>&amp;Step back when Play starts again</source>
        <translation>&amp;Zurückspringen, wenn die Wiedergabe wieder beginnt</translation>
    </message>
    <message>
        <source>After you stop, Play resumes this many seconds earlier, so you hear the last words again.</source>
        <translation>Nach einem Stopp setzt die Wiedergabe so viele Sekunden früher ein, damit Sie die letzten Worte noch einmal hören.</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>mirelda::Spelling</name>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>No dictionaries installed</source>
        <translation>Keine Wörterbücher installiert</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <translation>Keine Vorschläge</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
</context>
<context>
    <name>mirelda::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>mirelda::TCSpinEdit</name>
    <message>
        <source>Up</source>
        <translation>Höher</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Niedriger</translation>
    </message>
</context>
<context>
    <name>mirelda::TForm1</name>
    <message>
        <source>Mirelda cannot keep a copy of your unsaved text in %1, so what you typed since your last save would be lost if Mirelda stopped. Save the transcript to keep it. Mirelda goes on trying to keep copies.</source>
        <translation>Mirelda kann keine Kopie Ihres ungespeicherten Textes in %1 anlegen; was Sie seit dem letzten Speichern getippt haben, ginge also verloren, wenn Mirelda beendet würde. Speichern Sie das Transkript, um es zu behalten. Mirelda versucht weiter, Kopien anzulegen.</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Transkript</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>mirelda::VideoWindow</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
</context>
<context>
    <name>mirelda::WaveformStrip</name>
    <message>
        <source>Waveform</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>The recording around the position; click to play a fragment from there, Ctrl and the mouse wheel to zoom</source>
        <translation>Die Aufnahme um die Position; ein Klick spielt von dort einen Abschnitt, Strg und das Mausrad zoomen</translation>
    </message>
</context>
</TS>
