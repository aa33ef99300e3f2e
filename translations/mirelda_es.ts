<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Caption</name>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>Open sound</source>
        <translation>Abrir grabación</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>SubRip subtitles (.srt)…</source>
        <translation>Subtítulos SubRip (.srt)…</translation>
    </message>
    <message>
        <source>WebVTT subtitles (.vtt)…</source>
        <translation>Subtítulos WebVTT (.vtt)…</translation>
    </message>
    <message>
        <source>OpenDocument text (.odt)…</source>
        <translation>Texto OpenDocument (.odt)…</translation>
    </message>
    <message>
        <source>Word document (.docx)…</source>
        <translation>Documento de Word (.docx)…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Más lento</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Más rápido</translation>
    </message>
    <message>
        <source>Normal speed</source>
        <translation>Velocidad normal</translation>
    </message>
    <message>
        <source>Start fragments at pauses in speech</source>
        <translation>Empezar los fragmentos en las pausas del habla</translation>
    </message>
    <message>
        <source>Foot pedal…</source>
        <translation>Pedal…</translation>
    </message>
    <message>
        <source>Sound…</source>
        <translation>Sonido…</translation>
    </message>
    <message>
        <source>Insert timestamp</source>
        <translation>Insertar marca de tiempo</translation>
    </message>
    <message>
        <source>Go to timestamp</source>
        <translation>Ir a la marca de tiempo</translation>
    </message>
    <message>
        <source>Time of recording start…</source>
        <translation>Inicio de la grabación…</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Play/Stop</source>
        <translation>Reproducir/Parar</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Saltar</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avance</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Al inicio</translation>
    </message>
    <message>
        <source>Snippet 1</source>
        <translation>Fragmento 1</translation>
    </message>
    <message>
        <source>Snippet 2</source>
        <translation>Fragmento 2</translation>
    </message>
    <message>
        <source>Snippet 3</source>
        <translation>Fragmento 3</translation>
    </message>
    <message>
        <source>Snippet 4</source>
        <translation>Fragmento 4</translation>
    </message>
    <message>
        <source>Snippet 5</source>
        <translation>Fragmento 5</translation>
    </message>
    <message>
        <source>Snippet 6</source>
        <translation>Fragmento 6</translation>
    </message>
    <message>
        <source>Snippet 7</source>
        <translation>Fragmento 7</translation>
    </message>
    <message>
        <source>Snippet 8</source>
        <translation>Fragmento 8</translation>
    </message>
    <message>
        <source>Snippet 9</source>
        <translation>Fragmento 9</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Buscar…</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Buscar anterior</translation>
    </message>
    <message>
        <source>Replace…</source>
        <translation>Reemplazar…</translation>
    </message>
    <message>
        <source>Snippets…</source>
        <translation>Fragmentos de texto…</translation>
    </message>
    <message>
        <source>Check spelling as you type</source>
        <translation>Revisar la ortografía al escribir</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
</context>
<context>
    <name>InPlaceSaveNote</name>
    <message>
        <source>%1 was saved by writing over it: its folder does not allow the new file beside it that a safe save writes first.

Before each such save its previous version is kept in %2.</source>
        <translation>%1 se guardó sobrescribiéndolo: su carpeta no admite el archivo nuevo a su lado que un guardado seguro escribe primero.

Antes de cada guardado así, su versión anterior se guarda en %2.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Ortografía</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Reproducción</translation>
    </message>
    <message>
        <source>Timestamps</source>
        <translation>Marcas de tiempo</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>El texto supera la capacidad del área de texto</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>No se puede abrir el archivo %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>No se puede crear el archivo %1</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Error de lectura</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Error de escritura</translation>
    </message>
    <message>
        <source>%1. %2 could not be put back as it was; its previous version is kept in %3</source>
        <translation>%1. No se pudo devolver %2 a su estado anterior; su versión anterior se guarda en %3</translation>
    </message>
    <message>
        <source>Cannot create file %1. Its folder %2 takes no new file, so it can only be written over, and its previous version could not be kept in %3 first</source>
        <translation>No se puede crear el archivo %1. Su carpeta %2 no admite archivos nuevos, así que solo puede sobrescribirse, y antes no se pudo guardar su versión anterior en %3</translation>
    </message>
    <message>
        <source>Only one sound and one transcript can be opened at a time; not opened: %1</source>
        <translation>Solo se puede abrir una grabación y una transcripción a la vez; no se abrió: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time. Type the time of recording start as hh:mm:ss, for example 01:30:00</source>
        <translation>«%1» no es una hora. Escriba la hora de inicio de la grabación como hh:mm:ss, por ejemplo 01:30:00</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation>La exportación falló: %1</translation>
    </message>
    <message>
        <source>Export failed: %1. Nothing was written, and a file already there is as it was</source>
        <translation>La exportación falló: %1. No se escribió nada y un archivo ya existente sigue como estaba</translation>
    </message>
    <message>
        <source>There is no text after a timestamp to show as subtitles. Nothing was exported</source>
        <translation>No hay texto tras ninguna marca de tiempo que mostrar como subtítulos. No se exportó nada</translation>
    </message>
    <message>
        <source>Line %1: the timestamp %2 is earlier than the time of recording start. Nothing was exported</source>
        <translation>Línea %1: la marca de tiempo %2 es anterior a la hora de inicio de la grabación. No se exportó nada</translation>
    </message>
    <message>
        <source>Line %1: the timestamp %2 is earlier than %3 on line %4 above it. Put the timestamps in order and export again; nothing was exported</source>
        <translation>Línea %1: la marca de tiempo %2 es anterior a %3, en la línea %4 de más arriba. Ordene las marcas de tiempo y vuelva a exportar; no se exportó nada</translation>
    </message>
    <message>
        <source>%1 could not be made: %2</source>
        <translation>No se pudo crear %1: %2</translation>
    </message>
    <message>
        <source>The Word document</source>
        <translation>el documento de Word</translation>
    </message>
    <message>
        <source>The OpenDocument text</source>
        <translation>el texto OpenDocument</translation>
    </message>
    <message>
        <source>No MCI device open</source>
        <translation>No hay ningún dispositivo de audio abierto</translation>
    </message>
    <message>
        <source>Unknown error code</source>
        <translation>Código de error desconocido</translation>
    </message>
    <message>
        <source>GStreamer&apos;s %1 element is not installed</source>
        <translation>El elemento %1 de GStreamer no está instalado</translation>
    </message>
    <message>
        <source>The sound output was lost (%1)</source>
        <translation>Se perdió la salida de sonido (%1)</translation>
    </message>
    <message>
        <source>The sound output is still lost: no sound server or sound device answers</source>
        <translation>La salida de sonido sigue perdida: no responde ningún servidor ni dispositivo de sonido</translation>
    </message>
    <message>
        <source>The length of the sound file could not be determined</source>
        <translation>No se pudo determinar la duración del archivo de sonido</translation>
    </message>
    <message>
        <source>The sound could not be changed while playing (%1); it plays as before</source>
        <translation>No se pudo cambiar el sonido durante la reproducción (%1); suena como antes</translation>
    </message>
    <message>
        <source>The sound file did not become ready within 10 seconds</source>
        <translation>El archivo de sonido no estuvo listo en 10 segundos</translation>
    </message>
    <message>
        <source>The sound device did not respond within 10 seconds</source>
        <translation>El dispositivo de sonido no respondió en 10 segundos</translation>
    </message>
    <message>
        <source>The sound file is damaged or in a form that cannot be played</source>
        <translation>El archivo de sonido está dañado o en un formato que no se puede reproducir</translation>
    </message>
    <message>
        <source>Cannot load %1: %2</source>
        <translation>No se puede cargar %1: %2</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Playing: %1</source>
        <translation>Reproduciendo: %1</translation>
    </message>
    <message>
        <source>Cycle: %1</source>
        <translation>Ciclo: %1</translation>
    </message>
    <message>
        <source>Position: %1 from %2</source>
        <translation>Posición: %1 de %2</translation>
    </message>
    <message>
        <source> File: %1</source>
        <translation> Archivo: %1</translation>
    </message>
    <message>
        <source>Speed: %1%</source>
        <translation>Velocidad: %1 %</translation>
    </message>
</context>
<context>
    <name>PedalChoice</name>
    <message>
        <source>Hold to play</source>
        <translation>Mantener para reproducir</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nada</translation>
    </message>
</context>
<context>
    <name>PedalDialog</name>
    <message>
        <source>Install the Mirelda package, whose rule lets the person at the computer read foot pedals, then unplug the pedal and plug it in again.</source>
        <translation>Instale el paquete de Mirelda, cuya regla permite a quien está ante el ordenador leer los pedales, y luego desconecte el pedal y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>Unplug the pedal and plug it in again, or run: sudo udevadm trigger --subsystem-match=hidraw</source>
        <translation>Desconecte el pedal y vuelva a conectarlo, o ejecute: sudo udevadm trigger --subsystem-match=hidraw</translation>
    </message>
    <message>
        <source>%1: ready. Its pedals are read as published for this model, not yet tried on one: if the wrong pedal lights up, please tell us.</source>
        <translation>%1: listo. Sus pedales se leen según lo publicado para este modelo, aún sin probarlo en uno: si se ilumina el pedal equivocado, avísenos.</translation>
    </message>
    <message>
        <source>%1: ready.</source>
        <translation>%1: listo.</translation>
    </message>
    <message>
        <source>%1: found, but this user may not read it. %2</source>
        <translation>%1: encontrado, pero este usuario no puede leerlo. %2</translation>
    </message>
    <message>
        <source>%1: found, but it cannot be read (%2). Unplug the pedal and plug it in again.</source>
        <translation>%1: encontrado, pero no se puede leer (%2). Desconecte el pedal y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>No foot pedal found. Plug one in and it appears here. Pedals that type keys work through F5 to F10 as the keys do.</source>
        <translation>No se ha encontrado ningún pedal. Conecte uno y aparecerá aquí. Los pedales que pulsan teclas funcionan con F5 a F10 igual que las teclas.</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Time of recording start</source>
        <translation>Inicio de la grabación</translation>
    </message>
    <message>
        <source>The time on the recording&apos;s own clock where it starts (hh:mm:ss):</source>
        <translation>La hora del propio reloj de la grabación en que empieza (hh:mm:ss):</translation>
    </message>
    <message>
        <source>Text not saved!</source>
        <translation>¡Texto sin guardar!</translation>
    </message>
    <message>
        <source>Save before continue?</source>
        <translation>¿Guardar antes de continuar?</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Play</source>
        <translation>Oír</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Ciclos</translation>
    </message>
    <message>
        <source>Shift back</source>
        <translation>Solape</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
</context>
<context>
    <name>SoundDialog</name>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Moderado</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Fuerte</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Ambos</translation>
    </message>
    <message>
        <source>Left only</source>
        <translation>Solo izquierdo</translation>
    </message>
    <message>
        <source>Right only</source>
        <translation>Solo derecho</translation>
    </message>
</context>
<context>
    <name>VideoWindow</name>
    <message>
        <source>No picture</source>
        <translation>Sin imagen</translation>
    </message>
    <message>
        <source>Showing the picture</source>
        <translation>Mostrando la imagen</translation>
    </message>
</context>
<context>
    <name>mirelda::BackgroundWork</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Export progress</source>
        <translation>Progreso de la exportación</translation>
    </message>
</context>
<context>
    <name>mirelda::EditCommands</name>
    <message>
        <source>“%1” not found</source>
        <translation>No se encontró «%1»</translation>
    </message>
    <message>
        <source>Passed the end; went on from the start</source>
        <translation>Se llegó al final; se siguió desde el principio</translation>
    </message>
    <message>
        <source>Passed the start; went on from the end</source>
        <translation>Se llegó al principio; se siguió desde el final</translation>
    </message>
    <message>
        <source>Replaced; no more found</source>
        <translation>Reemplazado; no hay más coincidencias</translation>
    </message>
    <message>
        <source>%1 replaced</source>
        <translation>Reemplazos: %1</translation>
    </message>
</context>
<context>
    <name>mirelda::ExportCommands</name>
    <message>
        <source>transcript</source>
        <translation>transcripción</translation>
    </message>
    <message>
        <source>Exporting to %1…</source>
        <translation>Exportando a %1…</translation>
    </message>
    <message>
        <source>The subtitles start at the first timestamp: the %1 characters before it were left out.</source>
        <translation>Los subtítulos empiezan en la primera marca de tiempo: se omitieron los %1 caracteres anteriores.</translation>
    </message>
</context>
<context>
    <name>mirelda::FindWindow</name>
    <message>
        <source>Find and replace</source>
        <translation>Buscar y reemplazar</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Find or replace</source>
        <translation>Buscar o reemplazar</translation>
    </message>
    <message>
        <source>Find what</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Reemplazar por</translation>
    </message>
    <message>
        <source>Re&amp;place with:</source>
        <translation>R&amp;eemplazar por:</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>&amp;Whole words</source>
        <translation>&amp;Palabras completas</translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation>Palabras completas</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Buscar anterior</translation>
    </message>
    <message>
        <source>Replace all</source>
        <translation>Reemplazar todo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>Resultado de la búsqueda</translation>
    </message>
</context>
<context>
    <name>mirelda::PanelStatusBar</name>
    <message>
        <source>Fragment time</source>
        <translation>Tiempo del fragmento</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Ciclo</translation>
    </message>
    <message>
        <source>Sound position</source>
        <translation>Posición en la grabación</translation>
    </message>
    <message>
        <source>Sound file</source>
        <translation>Archivo de sonido</translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation>Velocidad de reproducción</translation>
    </message>
</context>
<context>
    <name>mirelda::PedalDialog</name>
    <message>
        <source>Foot pedal</source>
        <translation>Pedal</translation>
    </message>
    <message>
        <source>Pedals found</source>
        <translation>Pedales encontrados</translation>
    </message>
    <message>
        <source>%1 does</source>
        <translation>%1 hace</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>pressed</source>
        <translation>pulsado</translation>
    </message>
    <message>
        <source>up</source>
        <translation>suelto</translation>
    </message>
    <message>
        <source>Left pedal</source>
        <translation>Pedal izquierdo</translation>
    </message>
    <message>
        <source>Middle pedal</source>
        <translation>Pedal central</translation>
    </message>
    <message>
        <source>Right pedal</source>
        <translation>Pedal derecho</translation>
    </message>
    <message>
        <source>Fourth pedal</source>
        <translation>Cuarto pedal</translation>
    </message>
</context>
<context>
    <name>mirelda::SnippetsDialog</name>
    <message>
        <source>Snippets</source>
        <translation>Fragmentos de texto</translation>
    </message>
    <message>
        <source>Ctrl+1 to Ctrl+9 type these at the cursor. {time} stands for the sound&apos;s current time, written as Insert timestamp writes it.</source>
        <translation>Ctrl+1 a Ctrl+9 los escriben en el cursor. {time} representa la hora actual de la grabación, escrita como la escribe «Insertar marca de tiempo».</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Tecla</translation>
    </message>
    <message>
        <source>Snippet</source>
        <translation>Fragmento</translation>
    </message>
    <message>
        <source>Types now</source>
        <translation>Escribe ahora</translation>
    </message>
    <message>
        <source>Snippet %1</source>
        <translation>Fragmento %1</translation>
    </message>
    <message>
        <source>Snippet %1 as typed now</source>
        <translation>Fragmento %1 tal como se escribe ahora</translation>
    </message>
    <message>
        <source>Snippets buttons</source>
        <translation>Botones de los fragmentos</translation>
    </message>
</context>
<context>
    <name>mirelda::SoundDialog</name>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Louder</source>
        <translation>Más &amp;alto</translation>
    </message>
    <message>
        <source>Raises a quiet recording; a limiter keeps the loud parts from distorting.</source>
        <translation>Sube el volumen de una grabación baja; un limitador evita que las partes fuertes se distorsionen.</translation>
    </message>
    <message>
        <source>&amp;Even out loud and quiet voices</source>
        <translation>&amp;Igualar voces fuertes y débiles</translation>
    </message>
    <message>
        <source>Brings a quiet speaker and a loud one close to the same level.</source>
        <translation>Acerca al mismo nivel a quien habla bajo y a quien habla alto.</translation>
    </message>
    <message>
        <source>Reduce background &amp;noise</source>
        <translation>Reducir el &amp;ruido de fondo</translation>
    </message>
    <message>
        <source>Lowers steady noise such as a fan, hum or traffic; Strong removes more but may colour the voice.</source>
        <translation>Reduce el ruido constante como un ventilador, un zumbido o el tráfico; Fuerte quita más pero puede alterar la voz.</translation>
    </message>
    <message>
        <source>&amp;Channels</source>
        <translation>&amp;Canales</translation>
    </message>
    <message>
        <source>Plays one channel of a stereo recording on both ears, such as one side of a phone call.</source>
        <translation>Reproduce un canal de una grabación estéreo en ambos oídos, por ejemplo un lado de una llamada telefónica.</translation>
    </message>
    <message>
        <source>&amp;Step back when Play starts again</source>
        <translation>&amp;Retroceder al volver a reproducir</translation>
    </message>
    <message>
        <source>After you stop, Play resumes this many seconds earlier, so you hear the last words again.</source>
        <translation>Tras detener, la reproducción se reanuda estos segundos antes, para que oiga de nuevo las últimas palabras.</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problema</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>mirelda::Spelling</name>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>No dictionaries installed</source>
        <translation>No hay diccionarios instalados</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <translation>Sin sugerencias</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Añadir al diccionario</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
</context>
<context>
    <name>mirelda::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>mirelda::TCSpinEdit</name>
    <message>
        <source>Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bajar</translation>
    </message>
</context>
<context>
    <name>mirelda::TForm1</name>
    <message>
        <source>Mirelda cannot keep a copy of your unsaved text in %1, so what you typed since your last save would be lost if Mirelda stopped. Save the transcript to keep it. Mirelda goes on trying to keep copies.</source>
        <translation>Mirelda no puede guardar una copia de su texto sin guardar en %1, así que lo escrito desde la última vez que guardó se perdería si Mirelda se cerrara. Guarde la transcripción para conservarlo. Mirelda sigue intentando guardar copias.</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Transcripción</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
</context>
<context>
    <name>mirelda::VideoWindow</name>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
</context>
<context>
    <name>mirelda::WaveformStrip</name>
    <message>
        <source>Waveform</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>The recording around the position; click to play a fragment from there, Ctrl and the mouse wheel to zoom</source>
        <translation>La grabación alrededor de la posición; haga clic para reproducir un fragmento desde ahí, Ctrl y la rueda del ratón para ampliar</translation>
    </message>
</context>
</TS>
