/*
 * Makes speech recordings in many audio and video formats on demand, from a table of pipeline
 * fragments. Missing tells whether the tools for a format are there, without an instance or any
 * file. Of has the shared instance speak one WAV through Speech, then transcodes it with the
 * format's fragment. Results are remembered only once made, so a request that throws can be tried
 * again.
 */
#include "tests/player/SpeechFiles.h"

#include <gst/gst.h>

#include <fstream>
#include <stdexcept>

#include "player/GstHandles.h"

namespace mirelda::test {
namespace {

// Some thirty seconds at espeak-ng's usual pace.
constexpr const char* kWords =
    "Thank you for coming in today. Could you tell me where you were on the evening of the "
    "fourteenth? I was at home with my sister until about nine, and then I walked down to the "
    "harbour to meet a friend. We talked for an hour or so, mostly about the boat he wants to "
    "sell. Did anyone else see you there? The man who runs the kiosk by the pier waved at us, "
    "and I think he would remember, because it started to rain just as we left. After that I took "
    "the last bus home, and I was asleep before midnight. Is there anything else you would like "
    "to add? Only that I never saw the car you asked about.";

// Twenty seconds of small pictures, shorter than the speech, so the sound
// sets the length of the film.
constexpr const char* kPictures =
    "videotestsrc num-buffers=100 ! video/x-raw,width=64,height=48,framerate=5/1";

// The sound comes first because Of puts the decoded speech right before this text, and the muxer
// last because Of links the file sink right after it. The queues let the muxer wait for one branch
// without stalling the other.
std::string Film(const std::string& picture, const std::string& sound, const std::string& muxer) {
  return sound + " ! queue ! mux. " + kPictures + " ! " + picture + " ! queue ! mux. " + muxer +
         " name=mux";
}

}  // namespace

// Names have to be unique, since Of uses them alone as cache key. Caps such as rate=8000 at the
// head of an encoder text make the audioresample before it convert the speech.
const std::vector<SpeechFormat>& SpeechFormats() {
  static const std::vector<SpeechFormat> formats{
      {"vorbis", ".ogg", "vorbisenc ! oggmux", {"vorbisenc", "oggmux"}},
      {"opus", ".opus", "opusenc ! oggmux", {"opusenc", "oggmux"}},
      {"flac", ".flac", "flacenc", {"flacenc"}},
      {"mp3_id3v2", ".mp3", "lamemp3enc ! taginject tags=\"title=Interview\" ! id3v2mux",
       {"lamemp3enc", "taginject", "id3v2mux"}},
      {"m4a", ".m4a", "avenc_aac ! mp4mux", {"avenc_aac", "mp4mux"}},
      {"wma", ".wma", "avenc_wmav2 ! asfmux", {"avenc_wmav2", "asfmux"}},
      {"wav_24bit_96k_stereo", ".wav", "audio/x-raw,format=S24LE,rate=96000,channels=2 ! wavenc",
       {"wavenc"}},
      {"wav_mulaw_8k", ".wav", "audio/x-raw,rate=8000 ! mulawenc ! wavenc", {"mulawenc", "wavenc"}},
      {"speex", ".spx", "audio/x-raw,rate=16000 ! speexenc ! oggmux", {"speexenc", "oggmux"}},
      {"aiff", ".aiff", "aiffmux", {"aiffmux"}},
      {"ac3", ".ac3", "avenc_ac3", {"avenc_ac3"}},
      {"aac_adts", ".aac", "avenc_aac ! aacparse ! audio/mpeg,stream-format=adts",
       {"avenc_aac", "aacparse"}},
      {"amr_nb", ".amr", "audio/x-raw,rate=8000,channels=1 ! amrnbenc", {"amrnbenc"}, "#!AMR\n"},
      {"amr_3gp", ".3gp", "audio/x-raw,rate=8000,channels=1 ! amrnbenc ! 3gppmux",
       {"amrnbenc", "3gppmux"}},
      {"mp4_h264_aac", ".mp4", Film("x264enc", "avenc_aac", "mp4mux"),
       {"x264enc", "avenc_aac", "mp4mux"}},
      {"webm_vp8_opus", ".webm", Film("vp8enc", "opusenc", "webmmux"),
       {"vp8enc", "opusenc", "webmmux"}},
  };
  return formats;
}

void PrintTo(const SpeechFormat& format, std::ostream* out) { *out << format.name; }

SpeechFiles& SpeechFiles::Get() {
  static SpeechFiles files;
  return files;
}

// Reports the first gap it meets, not a full list. GStreamer has to be initialized before its
// registry can be searched; repeated gst_init calls do nothing.
std::string SpeechFiles::Missing(const SpeechFormat& format) {
  gst_init(nullptr, nullptr);
  if (gsthandles::StringPtr espeak{g_find_program_in_path("espeak-ng")}; !espeak)
    return "espeak-ng is not installed";
  for (const std::string& element : format.elements) {
    if (GstElementFactory* factory = gst_element_factory_find(element.c_str())) {
      gst_object_unref(factory);
    } else {
      return "the GStreamer element " + element + " is not installed";
    }
  }
  return {};
}

const std::string& SpeechFiles::Speech() {
  if (!speech_.empty()) return speech_;
  const std::string path = dir_.File("speech.wav");
  // The text is a single argument and no shell is involved, so its spaces and punctuation need no
  // quoting.
  const char* argv[] = {"espeak-ng", "-w", path.c_str(), kWords, nullptr};
  gint status = 0;
  GError* error = nullptr;
  if (!g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr,
                    static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                             G_SPAWN_STDERR_TO_DEV_NULL),
                    nullptr, nullptr, nullptr, nullptr, &status, &error) ||
      !g_spawn_check_wait_status(status, nullptr)) {
    // Only a failed start sets error; after a nonzero exit it is still null.
    if (error) g_error_free(error);
    throw std::runtime_error("espeak-ng failed");
  }
  speech_ = path;
  return speech_;
}

const std::string& SpeechFiles::Of(const SpeechFormat& format) {
  auto found = made_.find(format.name);
  if (found != made_.end()) return found->second;
  const std::string path = dir_.File(format.name + format.extension);
  // Muxers that go back to fill in their headers need a sink that can seek,
  // so only a file with a header of its own is written by appending.
  std::ofstream(path, std::ios::binary) << format.header;
  // The file already exists here, emptied or holding just its header. For amr_nb that is six bytes
  // in amr_nb.amr, and append=true makes the sink write after them instead of truncating.
  RunToEnd("filesrc location=\"" + Speech() + "\" ! wavparse ! audioconvert ! audioresample ! " +
               format.encoder + " ! filesink name=out" +
               (format.header.empty() ? "" : " append=true"),
           path);
  // Map nodes stay put when others are added, so the returned reference survives later requests.
  return made_.emplace(format.name, path).first->second;
}

}  // namespace mirelda::test
