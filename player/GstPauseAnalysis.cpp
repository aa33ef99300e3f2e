#include "player/GstPauseAnalysis.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <iterator>
#include <list>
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
// end on their own: a cancelled analysis stops within a slice and the
// teardown of its decoder, so only a decoder that hangs takes this long,
// and closing the window must not hang with it.
constexpr std::chrono::milliseconds kEndWait{2000};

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

// The analysis threads, owned here and joined once they have ended. A
// thread stuck in a decoder that never returns is the one left to end on
// its own, so that closing the window never hangs on a bad file.
struct GstPauseAnalysis::Workers {
  struct Worker {
    std::thread thread;
    bool ended = false;  // under the mutex
  };

  std::mutex mutex;
  std::condition_variable endedSignal;
  std::list<Worker> workers;

  void Launch(const std::string& path, Maps maps, std::shared_ptr<Cancelled> cancelled,
              const std::shared_ptr<Workers>& self) {
    JoinEnded();
    const std::lock_guard lock(mutex);
    Worker& worker = workers.emplace_back();
    // Without a thread there is no analysis, and the map stays empty: the
    // player works without pauses as it did before.
    try {
      worker.thread = std::thread([path, maps = std::move(maps), cancelled = std::move(cancelled), self,
                                   ended = &worker.ended] {
        // Nothing may leave the thread: a file that fails only ends its
        // analysis.
        try {
          Analyse(path, maps, *cancelled);
        } catch (...) {
        }
        const std::lock_guard done(self->mutex);
        *ended = true;
        self->endedSignal.notify_all();
      });
    } catch (const std::system_error&) {
      workers.pop_back();
    }
  }

  void JoinEnded() {
    std::list<Worker> done;
    {
      const std::lock_guard lock(mutex);
      for (auto it = workers.begin(); it != workers.end();) {
        const auto next = std::next(it);
        if (it->ended) done.splice(done.end(), workers, it);
        it = next;
      }
    }
    for (Worker& worker : done) worker.thread.join();
  }

  // Waits a while for every thread to end and joins them; a thread that
  // has not ended by then is let go, and said so where asked.
  void JoinAll(std::chrono::milliseconds bound) {
    {
      std::unique_lock lock(mutex);
      endedSignal.wait_for(lock, bound, [this] {
        return std::all_of(workers.begin(), workers.end(), [](const Worker& worker) { return worker.ended; });
      });
    }
    JoinEnded();
    const std::lock_guard lock(mutex);
    for (Worker& worker : workers) {
      GST_INFO("a pause analysis did not stop in time and is left to end on its own");
      worker.thread.detach();
    }
  }
};

GstPauseAnalysis::GstPauseAnalysis() : workers_(std::make_shared<Workers>()) {}

GstPauseAnalysis::~GstPauseAnalysis() {
  Cancel();
  workers_->JoinAll(kEndWait);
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
