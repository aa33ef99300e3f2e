#pragma once

#include <functional>

#include <QDialog>

#include "playback/SoundChoices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace mirelda {

// The window Playback, Sound…: how loud, how even and how clean the sound
// is, which channel plays, and how far Play steps back after a stop. It
// stays open beside the main window, and every change is handed on at once.
class SoundDialog : public QDialog {
  Q_OBJECT

 public:
  using ChoicesChanged = std::function<void(const SoundChoices&)>;

  SoundDialog(const SoundChoices& initial, ChoicesChanged changed, QWidget* parent = nullptr);

  SoundChoices Choices() const;
  // Says, below the choices, that the last change did not take.
  void ShowProblem(const QString& text);

  // The controls, for the window's tests.
  QSpinBox* Louder = nullptr;
  QCheckBox* EvenOut = nullptr;
  QComboBox* Noise = nullptr;
  QComboBox* Channels = nullptr;
  QSpinBox* StepBack = nullptr;
  QLabel* Problem = nullptr;

 private:
  void HandOn();

  ChoicesChanged changed_;
};

}  // namespace mirelda
