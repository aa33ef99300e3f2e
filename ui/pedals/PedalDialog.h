#pragma once

#include <array>

#include <QDialog>

#include "pedals/PedalModels.h"

class QComboBox;
class QLabel;

namespace mirelda {

class PedalCommands;

// Playback, Foot pedal: the pedals found and whether they can be read, each
// pedal lit while it is down, and a choice of what each one does.
class PedalDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit PedalDialog(PedalCommands& pedals, QWidget* parent = nullptr);

  QLabel* Devices = nullptr;
  std::array<QLabel*, kPedalPlaces> Lights{};
  std::array<QComboBox*, kPedalPlaces> Choices{};

  bool IsLit(PedalPlace place) const;

 private:
  void ShowDevices();
  void Light(PedalPlace place, bool down);

  PedalCommands& pedals_;
};

}  // namespace mirelda
