#include "player/Leveller.h"

#include <gst/audio/audio.h>

#include <algorithm>
#include <cmath>

#include "player/GstHandles.h"

namespace mirelda {
namespace {

// How fast the gain comes down on a louder voice and goes up on a quieter
// one: down at once, so that a loud word does not blare, up within the
// first words of the next speaker.
constexpr double kDownSeconds = 0.05;
constexpr double kUpSeconds = 0.15;

double Approach(double from, double to, double seconds, double timeConstant) {
  return from + (to - from) * (1 - std::exp(-seconds / timeConstant));
}

struct LevellerState {
  LevelFollower follower;
};

void DeleteState(gpointer state) { delete static_cast<LevellerState*>(state); }

// Runs on the streaming thread just before the volume element takes the
// buffer, so the gain worked out from a buffer applies to that buffer.
GstPadProbeReturn FollowLevel(GstPad* pad, GstPadProbeInfo* info, gpointer volumePointer) {
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  const gsthandles::CapsPtr caps{gst_pad_get_current_caps(pad)};
  GstAudioInfo format;
  if (!buffer || !caps || !gst_audio_info_from_caps(&format, caps.get()) ||
      GST_AUDIO_INFO_FORMAT(&format) != GST_AUDIO_FORMAT_F32LE || format.rate <= 0)
    return GST_PAD_PROBE_OK;
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return GST_PAD_PROBE_OK;
  const auto* samples = reinterpret_cast<const float*>(map.data);
  const std::size_t count = map.size / sizeof(float);
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += double{samples[i]} * samples[i];
  gst_buffer_unmap(buffer, &map);
  if (count == 0) return GST_PAD_PROBE_OK;
  const double levelDb = 10 * std::log10(sum / static_cast<double>(count) + 1e-20);
  const double seconds = static_cast<double>(count) / format.channels / format.rate;
  auto* volume = static_cast<GstElement*>(volumePointer);
  auto* state = static_cast<LevellerState*>(g_object_get_data(G_OBJECT(volume), "mirelda-leveller"));
  const double gainDb = state->follower.GainFor(levelDb, seconds);
  g_object_set(volume, "volume", std::pow(10.0, gainDb / 20), nullptr);
  return GST_PAD_PROBE_OK;
}

}  // namespace

double LevelFollower::GainFor(double levelDb, double seconds) {
  if (levelDb < kPauseBelowDb) return gainDb_;
  const double wanted = std::clamp(kTargetDb - levelDb, kMostCutDb, kMostBoostDb);
  gainDb_ = Approach(gainDb_, wanted, seconds, wanted < gainDb_ ? kDownSeconds : kUpSeconds);
  return gainDb_;
}

void AttachLeveller(GstElement* volume) {
  g_object_set_data_full(G_OBJECT(volume), "mirelda-leveller", new LevellerState, DeleteState);
  const gsthandles::PadPtr input{gst_element_get_static_pad(volume, "sink")};
  gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_BUFFER, FollowLevel, volume, nullptr);
}

}  // namespace mirelda
