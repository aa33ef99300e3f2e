#include "player/GstPauseAnalysis.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "common/Error.h"
#include "playback/PauseFinder.h"
#include "playback/PeakReducer.h"
#include "player/GstInit.h"
#include "player/MonoDecode.h"
#include "player/SampleTimeline.h"

namespace mirelda {
namespace {

// How often the thread looks whether its analysis was dropped.
constexpr std::chrono::milliseconds kWaitSlice{20};
// How long destruction waits for the threads to end before leaving them to
// end on their own: closing the window must not wait for a decoder.
constexpr std::chrono::milliseconds kEndWait{100};

using Cancelled = std::atomic<bool>;

// What one decoding fills.
struct Maps {
  std::shared_ptr<PauseMap> pauses;
  std::shared_ptr<PeakMap> peaks;
};

// Hands the decoded sound to a pause finder and to the peaks, on the time
// line the player plays it on.
class FinderFeed final : public MonoSink {
 public:
  FinderFeed(const Maps& maps, const Cancelled& cancelled) : maps_(maps), cancelled_(cancelled) {}

  bool Take(int rate, std::int64_t firstIndex, std::span<const float> samples) override {
    if (cancelled_) return false;
    if (!finder_) {
      finder_.emplace(rate, *maps_.pauses);
      reducer_.emplace(rate, *maps_.peaks);
      timeline_.emplace(rate);
      rate_ = rate;
    }
    // The finder's time line is counted in samples of the first rate.
    if (rate != rate_) return false;
    const SampleTimeline::Placed placed = timeline_->Place(firstIndex, samples);
    FeedSilence(placed.silenceBefore);
    finder_->Feed(placed.samples.data(), placed.samples.size());
    reducer_->Feed(placed.samples.data(), placed.samples.size());
    return true;
  }

  // The end of the recording, once all of it was taken.
  void Finish() {
    if (finder_) finder_->Finish();
    if (reducer_) reducer_->Finish();
  }

 private:
  void FeedSilence(std::int64_t count) {
    static const std::array<float, 4096> silence{};
    for (std::int64_t left = count; left > 0; left -= static_cast<std::int64_t>(silence.size())) {
      const auto size = static_cast<std::size_t>(std::min<std::int64_t>(left, silence.size()));
      finder_->Feed(silence.data(), size);
      reducer_->Feed(silence.data(), size);
    }
  }

  const Maps& maps_;
  const Cancelled& cancelled_;
  std::optional<PauseFinder> finder_;
  std::optional<PeakReducer> reducer_;
  std::optional<SampleTimeline> timeline_;
  int rate_ = 0;
};

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Only a regular file is decoded: a pipe would hand the analysis the sound
// that the player needs, and could block it for ever. This thread keeps its
// normal priority: it only builds the pipeline and waits, while the
// decoding runs on the pipeline's threads, at low priority.
void Analyse(const std::string& path, const Maps& maps, const Cancelled& cancelled) {
  if (!IsRegularFile(path)) return;
  FinderFeed feed(maps, cancelled);
  MonoDecode::State state = MonoDecode::State::Running;
  {
    MonoDecode decode(path, feed);
    while (state == MonoDecode::State::Running && !cancelled) state = decode.Wait(kWaitSlice);
  }
  // A file that failed midway leaves the rest unsettled.
  if (state == MonoDecode::State::Ended && !cancelled) feed.Finish();
}

}  // namespace

// What the analysis threads share with each other and with the object
// that started them, which they may outlive.
struct GstPauseAnalysis::Workers {
  std::mutex mutex;
  std::condition_variable ended;
  int running = 0;

  void Launch(const std::string& path, Maps maps, std::shared_ptr<Cancelled> cancelled,
              std::shared_ptr<Workers> self) {
    const std::lock_guard lock(mutex);
    // Without a thread there is no analysis, and the map stays empty: the
    // player works without pauses as it did before.
    try {
      Spawn(path, std::move(maps), std::move(cancelled), std::move(self));
      ++running;
    } catch (const std::system_error&) {
    }
  }

  static void Spawn(const std::string& path, Maps maps, std::shared_ptr<Cancelled> cancelled,
                    std::shared_ptr<Workers> self) {
    std::thread([path, maps = std::move(maps), cancelled = std::move(cancelled), self = std::move(self)] {
      // Nothing may leave the thread: a file that fails only ends its
      // analysis.
      try {
        Analyse(path, maps, *cancelled);
      } catch (...) {
      }
      const std::lock_guard done(self->mutex);
      --self->running;
      self->ended.notify_all();
    }).detach();
  }

  void WaitForEnd(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex);
    ended.wait_for(lock, bound, [this] { return running == 0; });
  }
};

GstPauseAnalysis::GstPauseAnalysis() : workers_(std::make_shared<Workers>()) {}

GstPauseAnalysis::~GstPauseAnalysis() {
  Cancel();
  workers_->WaitForEnd(kEndWait);
}

// Without GStreamer there is no analysis, and the map stays empty: the
// player goes on without pauses, and says why when it opens a sound.
std::shared_ptr<const PauseMap> GstPauseAnalysis::Start(const std::string& path) {
  Cancel();
  auto map = std::make_shared<PauseMap>();
  peaks_ = std::make_shared<PeakMap>();
  try {
    EnsureGstreamer();
  } catch (const Error&) {
    return map;
  }
  cancelled_ = std::make_shared<Cancelled>(false);
  workers_->Launch(path, Maps{map, peaks_}, cancelled_, workers_);
  return map;
}

void GstPauseAnalysis::Cancel() {
  if (cancelled_) *cancelled_ = true;
  cancelled_.reset();
}

}  // namespace mirelda
