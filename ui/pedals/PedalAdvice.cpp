/*
 * Builds the text the pedal dialog shows from a device's access state and from whether the udev
 * rule is installed. The state picks the sentence; the rule matters only when permission is
 * missing, where it decides between installing the package and replugging the pedal. The functions
 * keep nothing between calls and translate each time.
 */
#include "ui/pedals/PedalAdvice.h"

#include <QCoreApplication>

namespace mirelda {

namespace {

// The name is passed with its length, so it needs no terminating zero. device.model must point to
// a model.
QString NameOf(const PedalDevice& device) {
  return QString::fromUtf8(device.model->name.data(), static_cast<qsizetype>(device.model->name.size()));
}

QString NotPermittedAdvice(bool ruleInstalled) {
  if (!ruleInstalled) {
    return QCoreApplication::translate(
        "PedalDialog",
        "Install the Mirelda package, whose rule lets the person at the computer read foot pedals, "
        "then unplug the pedal and plug it in again.");
  }
  return QCoreApplication::translate(
      "PedalDialog", "Unplug the pedal and plug it in again, or run: sudo udevadm trigger --subsystem-match=hidraw");
}

}  // namespace

QString PedalStateLine(const PedalDevice& device, bool ruleInstalled) {
  switch (device.access) {
    case PedalAccess::Ready:
      if (!device.model->confirmed) {
        return QCoreApplication::translate(
                   "PedalDialog",
                   "%1: ready. Its pedals are read as published for this model, not yet tried on one: "
                   "if the wrong pedal lights up, please tell us.")
            .arg(NameOf(device));
      }
      return QCoreApplication::translate("PedalDialog", "%1: ready.").arg(NameOf(device));
    case PedalAccess::NotPermitted:
      return QCoreApplication::translate("PedalDialog", "%1: found, but this user may not read it. %2")
          .arg(NameOf(device), NotPermittedAdvice(ruleInstalled));
    case PedalAccess::Failed:
      // Both values go into one arg call, which fills %1 and %2 in a single pass, so a "%2" inside
      // the device's name stays as text.
      return QCoreApplication::translate(
                 "PedalDialog", "%1: found, but it cannot be read (%2). Unplug the pedal and plug it in again.")
          .arg(NameOf(device), device.problem);
  }
  return NameOf(device);
}

QString NoPedalLine() {
  return QCoreApplication::translate("PedalDialog",
                                     "No foot pedal found. Plug one in and it appears here. "
                                     "Pedals that type keys work through F5 to F10 as the keys do.");
}

}  // namespace mirelda
