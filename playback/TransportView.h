#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mirelda {

inline constexpr std::string_view kCaptionPlay = "Play";
inline constexpr std::string_view kCaptionStop = "Stop";

// The Play/Stop button offers what pressing it would do.
constexpr std::string_view PlayStopCaption(bool playing) { return playing ? kCaptionStop : kCaptionPlay; }

enum class Setting { Play, Cycles, ShiftBack, Pause };

// What the playback logic sees of the main window.
class TransportView {
 public:
  virtual ~TransportView() = default;

  // Draws whether playback runs on the Play/Stop button, as PlayStopCaption
  // says; the playback state, not the caption, is what the logic reads.
  virtual void ShowPlaying(bool playing) = 0;

  virtual std::int32_t SliderPosition() const = 0;
  // Both notify the slider's change handler before returning, and only when
  // the slider's position actually changes (a lower maximum can pull it down).
  virtual void SetSliderPosition(std::int32_t position) = 0;
  virtual void SetSliderMax(std::int32_t maximum) = 0;

  // Status panels 0 to 3, left to right.
  virtual void SetPanel(int index, std::string_view text) = 0;

  // The speed panel after the four others: shown with this text, or hidden
  // when the text is empty.
  virtual void SetSpeedPanel(std::string_view text) = 0;

  // The setting's current value, read afresh at each call. Text that is not
  // an integer reads as the field's minimum and resets the field to it.
  virtual std::int32_t ReadSetting(Setting setting) = 0;
};

}  // namespace mirelda
