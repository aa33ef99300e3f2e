/*
 * Runs a PulseAudio server as a child process and records what its sink plays as blocks of 16-bit
 * samples, each stamped with a monotonic time. The server comes first: its constructor writes the
 * start script, spawns the server, polls until it answers and then adds the silent stream. A
 * recording then builds a GStreamer pipeline on the sink's monitor, whose streaming thread hands
 * buffers to Append. The queries scan those blocks from the test's thread, so both sides take the
 * same mutex. Times in the queries derive from a block's start plus the sample's index in it.
 */
#include "tests/pulse/PrivatePulse.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/pulse/ChildProcess.h"

namespace mirelda::test {
namespace {

// Shared by the server's script and the recording, which opens this name with ".monitor" appended;
// the two must agree.
constexpr const char* kSink = "mirelda_test_sink";

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

std::int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The environment variable is set before Start, because pacat there is given no server address on
// its command line, unlike pactl in WaitReady.
PrivatePulse::PrivatePulse() {
  const std::string socket = dir_.File("native");
  address_ = "unix:" + socket;
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the server reads it.
  std::ofstream(dir_.File("server.pa"))
      << "load-module module-native-protocol-unix socket=" << socket << " auth-anonymous=1\n"
      << "load-module module-null-sink sink_name=" << kSink << "\n"
      << "set-default-sink " << kSink << "\n";
  mkdir(dir_.File("run").c_str(), 0700);
  setenv("PULSE_SERVER", address_.c_str(), 1);
  if (!Start() && whyNot_.empty()) whyNot_ = "the private PulseAudio server did not start";
}

// The silent stream is a client of the server, so it is stopped first.
PrivatePulse::~PrivatePulse() {
  StopProcess(keepAlive_);
  StopProcess(server_);
  unsetenv("PULSE_SERVER");
}

bool PrivatePulse::Start() {
  // Kept in the foreground, the spawned process is the server itself, so its pid serves for
  // waitpid and kill.
  server_ = Spawn({"pulseaudio", "-n", "--file=" + dir_.File("server.pa"), "--daemonize=no",
                   "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no", "--log-target=stderr"},
                  {"HOME=" + dir_.Path(), "XDG_RUNTIME_DIR=" + dir_.File("run"),
                   "XDG_CONFIG_HOME=" + dir_.File("config")});
  if (server_ < 0) {
    whyNot_ = "pulseaudio could not be started (is the pulseaudio package installed?)";
    return false;
  }
  if (!WaitReady()) {
    StopProcess(server_);
    whyNot_ = "the private PulseAudio server did not answer within 5 seconds";
    return false;
  }
  // A null sink only renders while a stream plays into it; a silent stream
  // with a short buffer keeps its clock and its monitor running.
  keepAlive_ = Spawn({"pacat", "--playback", "--latency-msec=10", "--raw", "--format=s16le",
                      "--channels=1", "--rate=48000", "/dev/zero"});
  // The sink runs its first second or so in large blocks while the silent
  // stream settles; wait until it renders in small ones.
  SleepMs(2000);
  return true;
}

// Asks up to 50 times with 100 ms between, so about 5 s plus the time pactl itself takes.
bool PrivatePulse::WaitReady() {
  for (int tries = 0; tries < 50; ++tries) {
    if (RunToExit({"pactl", "--server=" + address_, "info"}) == 0) return true;
    int status = 0;
    // A server that has already exited ends the wait early. This call reaps it, so the pid is
    // forgotten at once: the system may give it to another process.
    if (waitpid(server_, &status, WNOHANG) == server_) {
      server_ = -1;
      return false;
    }
    SleepMs(100);
  }
  return false;
}

// SIGKILL leaves the server no chance to say goodbye to its clients. The address and script stay
// as they were, so Start can bring a server back at the same place.
void PrivatePulse::Kill() {
  StopProcess(keepAlive_);
  // The guard matters: kill with a pid of -1 would signal every process the user may signal.
  if (server_ > 0) {
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }
}

struct MonitorRecording::Pipeline {
  GstElement* element = nullptr;
};

namespace {

// Runs on the streaming thread. A buffer's timestamp counts from the pipeline's base time, so
// adding the two gives clock time: base 5,000,000,000 and timestamp 20,000,000 make 5,020,000,000
// ns. A buffer without a timestamp cannot be placed and is left out.
GstFlowReturn OnSample(GstAppSink* sink, gpointer self) {
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_EOS;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  // Getting the parent takes a reference, which is released once the base time is read.
  GstElement* pipeline = GST_ELEMENT(gst_object_get_parent(GST_OBJECT(sink)));
  const GstClockTime base = gst_element_get_base_time(pipeline);
  gst_object_unref(pipeline);
  GstMapInfo map;
  if (buffer && GST_BUFFER_PTS_IS_VALID(buffer) && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    static_cast<MonitorRecording*>(self)->Append(static_cast<std::int64_t>(GST_BUFFER_PTS(buffer) + base),
                                                 reinterpret_cast<const std::int16_t*>(map.data),
                                                 map.size / sizeof(std::int16_t));
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

}  // namespace

MonitorRecording::MonitorRecording(int bufferMs, Side side) : pipeline_(new Pipeline) {
  gst_init(nullptr, nullptr);
  // One side is picked by capturing two channels and weighting them 1 and 0 into one. For both,
  // the source is asked for a single channel directly.
  const char* pick = side == Side::Left    ? "audio/x-raw,channels=2 ! audioconvert mix-matrix=\"<<(float)1.0, (float)0.0>>\" ! "
                     : side == Side::Right ? "audio/x-raw,channels=2 ! audioconvert mix-matrix=\"<<(float)0.0, (float)1.0>>\" ! "
                                           : "";
  // pulsesrc takes microseconds, so 1000 ms becomes 1,000,000. With sync=false the sink hands
  // samples over as they arrive instead of waiting for their time.
  const std::string description = std::string("pulsesrc device=") + kSink + ".monitor buffer-time=" +
                                  std::to_string(bufferMs * 1000) + " latency-time=5000 ! " + pick +
                                  "audio/x-raw,format=S16LE,channels=1,rate=48000 ! appsink name=rec sync=false";
  pipeline_->element = gst_parse_launch(description.c_str(), nullptr);
  if (!pipeline_->element) return;
  // The system clock counts CLOCK_MONOTONIC, so buffer times compare with
  // the test's own steady clock.
  GstClock* system = gst_system_clock_obtain();
  // Left to itself the pipeline would take the clock its source offers, and the base time would
  // count on that one.
  gst_pipeline_use_clock(GST_PIPELINE(pipeline_->element), system);
  gst_object_unref(system);
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline_->element), "rec");
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = OnSample;
  // Set before the pipeline plays, so the first samples are not missed. The callback keeps a bare
  // pointer to this object, which therefore must not move.
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
  gst_object_unref(sink);
  gst_element_set_state(pipeline_->element, GST_STATE_PLAYING);
  gst_element_get_state(pipeline_->element, nullptr, nullptr, 5 * GST_SECOND);
}

MonitorRecording::~MonitorRecording() {
  if (pipeline_->element) {
    // Stops the streaming thread before the blocks and the mutex it uses are destroyed.
    gst_element_set_state(pipeline_->element, GST_STATE_NULL);
    gst_object_unref(pipeline_->element);
  }
  delete pipeline_;
}

namespace {
// Integer division gives 20833, a third of a nanosecond short. That is 16 µs over a second of
// samples, but it starts afresh with each block's own time.
constexpr std::int64_t kNsPerSample = 1'000'000'000 / MonitorRecording::kRate;
// Strictly louder: at level 0.1 a sample of 3277 counts and 3276 does not.
bool Loud(std::int16_t sample, float level) { return std::abs(sample / 32768.0f) > level; }
}  // namespace

// Buffers from the recording stream follow each other to within a sample or
// two; anything more is sound the recording lost.
constexpr std::int64_t kLargestJitterNs = 2'000'000;

int MonitorRecording::Gaps() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return gaps_;
}

// Compares the new start with where the last block should end. After 480 samples from 0 that is
// 9,999,840 ns: a start at 11,000,000 passes, one at 12,500,000 counts as one gap, however long.
// An overlap beyond the limit counts too.
void MonitorRecording::Append(std::int64_t startNs, const std::int16_t* samples, std::size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!blocks_.empty()) {
    const Block& last = blocks_.back();
    const std::int64_t expected = last.startNs + static_cast<std::int64_t>(last.samples.size()) * kNsPerSample;
    if (std::abs(startNs - expected) > kLargestJitterNs) ++gaps_;
  }
  // The samples are copied, as OnSample unmaps its buffer right after this returns.
  blocks_.push_back({startNs, std::vector<std::int16_t>(samples, samples + count)});
}


std::optional<std::int64_t> MonitorRecording::FirstSoundAfter(std::int64_t fromNs, float level) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Block& block : blocks_) {
    for (std::size_t i = 0; i < block.samples.size(); ++i) {
      const std::int64_t at = block.startNs + static_cast<std::int64_t>(i) * kNsPerSample;
      if (at >= fromNs && Loud(block.samples[i], level)) return at;
    }
  }
  return std::nullopt;
}

// Starting at fromNs counts the silence before the first loud sample, and the last line counts
// that after the final one. With loud samples at 100, 120 and 300 ms between 0 and 400, the answer
// is 180 ms. Time without any recording counts as silence.
std::int64_t MonitorRecording::LongestSilence(std::int64_t fromNs, std::int64_t toNs, float level) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::int64_t lastLoud = fromNs;
  std::int64_t longest = 0;
  for (const Block& block : blocks_) {
    for (std::size_t i = 0; i < block.samples.size(); ++i) {
      const std::int64_t at = block.startNs + static_cast<std::int64_t>(i) * kNsPerSample;
      if (at < fromNs || at > toNs || !Loud(block.samples[i], level)) continue;
      longest = std::max(longest, at - lastLoud);
      lastLoud = at;
    }
  }
  return std::max(longest, toNs - lastLoud);
}

// Samples are placed by time, not appended, so sound after a lost stretch keeps its position and
// the loss stays zero.
std::vector<float> MonitorRecording::Samples(std::int64_t fromNs, std::size_t count) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<float> samples(count, 0.0f);
  const std::int64_t toNs = fromNs + static_cast<std::int64_t>(count) * kNsPerSample;
  for (const Block& block : blocks_) {
    for (std::size_t i = 0; i < block.samples.size(); ++i) {
      const std::int64_t at = block.startNs + static_cast<std::int64_t>(i) * kNsPerSample;
      // The upper bound is exclusive, which keeps the index below count.
      if (at < fromNs || at >= toNs) continue;
      samples[static_cast<std::size_t>((at - fromNs) / kNsPerSample)] = block.samples[i] / 32768.0f;
    }
  }
  return samples;
}

// Blocks are joined without filling gaps, so an index becomes a time only through TimeOf.
MonitorRecording::Recorded MonitorRecording::Samples() const {
  std::lock_guard<std::mutex> lock(mutex_);
  Recorded recorded;
  for (const Block& block : blocks_) {
    recorded.blockStarts.push_back(recorded.samples.size());
    recorded.blockNs.push_back(block.startNs);
    recorded.samples.insert(recorded.samples.end(), block.samples.begin(), block.samples.end());
  }
  return recorded;
}

// A block that reaches past ns is kept whole, so some earlier sound can remain. The gap count is
// not reset.
void MonitorRecording::DropBefore(std::int64_t ns) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto kept = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& block) {
    return block.startNs + static_cast<std::int64_t>(block.samples.size()) * kNsPerSample > ns;
  });
  blocks_.erase(blocks_.begin(), kept);
}

// Finds the last block starting at or before the sample. With starts 0, 240 and 480, sample 300 is
// 60 samples into the second block, 1,249,980 ns after its start. Without blocks the result is 0.
std::int64_t MonitorRecording::Recorded::TimeOf(std::size_t sample) const {
  const auto after = std::upper_bound(blockStarts.begin(), blockStarts.end(), sample);
  if (after == blockStarts.begin()) return 0;
  const auto block = static_cast<std::size_t>(after - blockStarts.begin() - 1);
  return blockNs[block] + static_cast<std::int64_t>(sample - blockStarts[block]) * kNsPerSample;
}

// Scans all blocks and lets later matches replace earlier ones. beforeNs itself is excluded,
// whereas FirstSoundAfter includes its limit.
std::optional<std::int64_t> MonitorRecording::LastSoundBefore(std::int64_t beforeNs, float level) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<std::int64_t> last;
  for (const Block& block : blocks_) {
    for (std::size_t i = 0; i < block.samples.size(); ++i) {
      const std::int64_t at = block.startNs + static_cast<std::int64_t>(i) * kNsPerSample;
      if (at < beforeNs && Loud(block.samples[i], level)) last = at;
    }
  }
  return last;
}

}  // namespace mirelda::test
