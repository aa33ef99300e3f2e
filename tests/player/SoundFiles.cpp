/*
 * Makes sound files with GStreamer encoders, decodes files into references, and finds where a
 * piece of sound lies in such a reference. Encoding and decoding both go through Launch, which
 * builds a pipeline from text; then SetLocation names the file, the pipeline plays, and its smart
 * pointer stops it on return or throw. Encoding waits on the bus for an end or an error, whereas
 * decoding pulls samples until it is done and looks for an error on the bus afterwards. Pipeline
 * failures come out as std::runtime_error.
 */
#include "tests/player/SoundFiles.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>

#include "player/GstHandles.h"
#include "player/PluggingGate.h"
#include "tests/player/LameInfoFrame.h"

namespace mirelda::test {
namespace {

constexpr int kRate = 48000;
// A decode that delivers nothing for this long has stopped.
constexpr GstClockTime kSampleBound = 30 * GST_SECOND;

struct PipelineStop {
  void operator()(GstElement* pipeline) const {
    // An element must be back in the NULL state before its last reference goes. The change also
    // stops the streaming threads and closes the files.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
  }
};
using PipelinePtr = std::unique_ptr<GstElement, PipelineStop>;

PipelinePtr Launch(const std::string& description) {
  gst_init(nullptr, nullptr);
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  // The parser can report an error and still return a partly built pipeline, so both are released.
  // The text is copied first, since it belongs to the error.
  if (error) {
    const std::string text = error->message;
    g_error_free(error);
    if (pipeline) gst_object_unref(pipeline);
    throw std::runtime_error(text + ": " + description);
  }
  // Decoding pipelines meet the same races in decodebin as the player's.
  g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(HoldDataWhilePlugging), nullptr);
  return PipelinePtr(pipeline);
}

// The next decoded sample, or null at the end; throws if the decode stalls.
GstSample* NextSample(GstElement* sink) {
  GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kSampleBound);
  // Null comes both at the end and when the wait runs out; the end-of-stream check tells them
  // apart.
  if (!sample && !gst_app_sink_is_eos(GST_APP_SINK(sink)))
    throw std::runtime_error("the decode stopped without an end");
  return sample;
}

// Call it before the pipeline starts: file elements do not take a new location while their file is
// open.
void SetLocation(GstElement* pipeline, const char* element, const std::string& path) {
  gsthandles::ElementPtr named(gst_bin_get_by_name(GST_BIN(pipeline), element));
  if (!named) throw std::runtime_error(std::string("no element named ") + element);
  g_object_set(named.get(), "location", path.c_str(), nullptr);
}

std::string TextOf(GstMessage* message) {
  GError* error = nullptr;
  gst_message_parse_error(message, &error, nullptr);
  const std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// Does not wait, but takes an error that is already on the bus. A pipeline can post an error and
// still end its stream, so reaching the end does not prove that the whole file was decoded.
void ThrowOnError(GstElement* pipeline) {
  gsthandles::BusPtr bus(gst_element_get_bus(pipeline));
  GstMessage* message = gst_bus_pop_filtered(bus.get(), GST_MESSAGE_ERROR);
  if (!message) return;
  const std::string text = TextOf(message);
  gst_message_unref(message);
  throw std::runtime_error(text);
}

}  // namespace

const std::vector<SoundFormat>& SoundFormats() {
  // Built on first use and kept for the rest of the program, so the references that FormatNamed
  // hands out stay valid.
  static const std::vector<SoundFormat> formats{
      {"wav", ".wav", "wavenc", {}},
      {"flac", ".flac", "flacenc", {}},
      {"vorbis", ".ogg", "vorbisenc ! oggmux", {}},
      {"opus", ".opus", "opusenc ! oggmux", {}},
      {"mp3-xing", ".mp3", "lamemp3enc target=quality quality=2 ! xingmux", {}},
      {"mp3-plain", ".mp3", "lamemp3enc target=quality quality=2", {}},
      // A tag much longer than a frame, so the parser's byte count is far
      // from the file's.
      {"mp3-id3", ".mp3",
       "lamemp3enc target=quality quality=2 ! xingmux ! taginject tags=\"comment=" +
           std::string(4000, 'x') + "\" ! id3v2mux", {}},
      {"mp3-gapless", ".mp3", "lamemp3enc target=quality quality=2", PrependLameInfoFrame},
      {"m4a", ".m4a", "avenc_aac ! mp4mux", {}},
  };
  return formats;
}

const SoundFormat& FormatNamed(const std::string& name) {
  for (const SoundFormat& format : SoundFormats())
    if (format.name == name) return format;
  throw std::runtime_error("no format " + name);
}

// Once this has returned, the pipeline has gone to NULL and the file is closed, so MakeNoiseFile
// can pass it on to a finish step.
void RunToEnd(const std::string& description, const std::string& path) {
  PipelinePtr pipeline = Launch(description);
  SetLocation(pipeline.get(), "out", path);
  gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
  gsthandles::BusPtr bus(gst_element_get_bus(pipeline.get()));
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus.get(), 120 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  if (!message) throw std::runtime_error("pipeline did not end: " + description);
  const bool ended = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
  const std::string text = ended ? "" : TextOf(message);
  gst_message_unref(message);
  if (!ended) throw std::runtime_error(text + ": " + description);
}

void MakeNoiseFile(const std::string& path, const SoundFormat& format, int seconds) {
  // A buffer of 480 samples at 48 kHz lasts 10 ms, so a second takes 100 of them. For 3 seconds
  // that is 300 buffers or 144,000 samples, the same count that finish is given.
  RunToEnd("audiotestsrc wave=pink-noise volume=0.5 samplesperbuffer=480 num-buffers=" +
               std::to_string(seconds * 100) +
               " ! audio/x-raw,format=S16LE,rate=48000,channels=1 ! audioconvert ! " +
               format.encoder + " ! filesink name=out",
           path);
  if (format.finish) format.finish(path, long{seconds} * kRate);
}

std::vector<float> DecodeWhole(const std::string& path) {
  return DecodeStart(path, std::numeric_limits<double>::infinity());
}

std::vector<float> DecodeStart(const std::string& path, double seconds) {
  // The infinity from DecodeWhole stays infinite here, so no buffer ever counts as past the limit.
  const double limit = seconds * kRate;
  PipelinePtr pipeline = Launch(
      "filesrc name=in ! decodebin ! audioconvert ! audioresample ! "
      "audio/x-raw,format=F32LE,channels=1,rate=48000 ! appsink name=sink sync=false");
  SetLocation(pipeline.get(), "in", path);
  gsthandles::ElementPtr sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
  gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
  std::vector<float> samples;
  while (GstSample* sample = NextSample(sink.get())) {
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    // A buffer stamped 20 ms goes to index 960, however many samples came before it; one without a
    // time stamp follows on from the end.
    const std::size_t at = GST_BUFFER_PTS_IS_VALID(buffer)
                               ? static_cast<std::size_t>(gst_util_uint64_scale_round(
                                     GST_BUFFER_PTS(buffer), kRate, GST_SECOND))
                               : samples.size();
    // Only the buffer's start is compared. With a limit of one second, a buffer starting at 47,900
    // is kept whole, and one starting at 48,000 ends the loop.
    const bool past = static_cast<double>(at) >= limit;
    GstMapInfo map;
    if (!past && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      const std::size_t count = map.size / sizeof(float);
      // Growing to this buffer's end fills a gap before it with zeros. Where buffers overlap, the
      // later one overwrites the earlier.
      if (samples.size() < at + count) samples.resize(at + count);
      const auto* data = reinterpret_cast<const float*>(map.data);
      std::copy(data, data + count, samples.begin() + static_cast<long>(at));
      gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    if (past) break;
  }
  ThrowOnError(pipeline.get());
  return samples;
}

double DecodedLengthMs(const std::string& path) {
  // Only the sound: a film's pictures may end earlier or later.
  PipelinePtr pipeline =
      Launch("filesrc name=in ! decodebin ! audio/x-raw ! appsink name=sink sync=false");
  SetLocation(pipeline.get(), "in", path);
  gsthandles::ElementPtr sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
  gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
  GstClockTime end = 0;
  while (GstSample* sample = NextSample(sink.get())) {
    const GstBuffer* buffer = gst_sample_get_buffer(sample);
    // Takes the furthest end rather than the last buffer's: one at 990 ms lasting 10 ms gives
    // 1000, and a later buffer that ends sooner does not lower it.
    if (GST_BUFFER_PTS_IS_VALID(buffer) && GST_BUFFER_DURATION_IS_VALID(buffer))
      end = std::max(end, GST_BUFFER_PTS(buffer) + GST_BUFFER_DURATION(buffer));
    gst_sample_unref(sample);
  }
  ThrowOnError(pipeline.get());
  return static_cast<double>(end) / GST_MSECOND;
}

// Tries each lag in the range, cut off at the reference's start: 100 expected with a radius of 200
// searches 0 to 300. Returns -1 if no lag is accepted, as when the excerpt does not fit in the
// reference. Equal scores keep the earliest lag. The work grows with radius times excerpt length.
long Locate(const std::vector<float>& reference, const std::vector<float>& excerpt, long expected,
            long radius) {
  const long n = static_cast<long>(excerpt.size());
  double best = -1;
  long bestLag = -1;
  for (long lag = std::max(0L, expected - radius); lag <= expected + radius; ++lag) {
    if (lag + n > static_cast<long>(reference.size())) break;
    double dot = 0;
    // Starts just above zero so that a silent stretch of the reference does not divide by zero.
    double energy = 1e-12;
    for (long i = 0; i < n; ++i) {
      dot += double{reference[lag + i]} * excerpt[i];
      energy += double{reference[lag + i]} * reference[lag + i];
    }
    // Dividing by the stretch's own loudness keeps a loud passage from beating the true match. The
    // excerpt's energy is the same at every lag, so leaving it out does not change which lag wins.
    const double score = dot / std::sqrt(energy);
    if (score > best) {
      best = score;
      bestLag = lag;
    }
  }
  return bestLag;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mirelda-player-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern becomes the path only
  // after the call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace mirelda::test
