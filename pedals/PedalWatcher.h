#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "pedals/PedalModels.h"
#include "pedals/ReportDecoder.h"

class QSocketNotifier;
struct udev;
struct udev_device;
struct udev_monitor;

namespace mirelda {

// Whether a pedal device found is read.
enum class PedalAccess {
  Ready,
  // The system does not let this user read it (no rule tagged it for the
  // user at the desktop).
  NotPermitted,
  // Opening or reading it failed otherwise; `problem` says how.
  Failed,
};

struct PedalDevice {
  QString node;
  const PedalModel* model;
  PedalAccess access;
  QString problem;
};

// Finds the pedal devices of the model table, now and whenever one is
// plugged in, and reads them as they report. Everything waits in the event
// loop (udev's monitor and each device on a socket notifier), so it costs
// nothing while no pedal moves. No other device is ever opened.
class PedalWatcher final : public QObject {
  Q_OBJECT

 public:
  // Opens a device node for reading: its descriptor, or minus errno.
  using Opener = std::function<int(const char* node)>;
  static int OpenForReading(const char* node);

  explicit PedalWatcher(QObject* parent = nullptr, Opener opener = &PedalWatcher::OpenForReading);
  ~PedalWatcher() override;
  PedalWatcher(const PedalWatcher&) = delete;
  PedalWatcher& operator=(const PedalWatcher&) = delete;

  // Takes the devices present and starts watching for more. Without udev
  // (a container, a chroot) there are no pedals, and nothing fails.
  void Start();

  std::vector<PedalDevice> Devices() const;
  // Down on any pedal device.
  bool IsDown(PedalPlace place) const;

 signals:
  void Pressed(mirelda::PedalPlace place);
  void Released(mirelda::PedalPlace place);
  // A device came, went, or can be read or not since.
  void DevicesChanged();

 private:
  struct Device;

  void WatchUevents();
  void TakeUevent();
  // A device added, changed (its permissions, say) or present at start.
  void Consider(udev_device* device);
  void Open(Device& device);
  void ReadReports(Device& device);
  // Stops reading the device; gives the release of its held pedals.
  std::vector<PedalEvent> Close(Device& device, PedalAccess access, const QString& problem);
  void Remove(const std::string& syspath);
  void Emit(const std::vector<PedalEvent>& events);
  Device* Find(const std::string& syspath);

  Opener opener_;
  udev* udev_ = nullptr;
  udev_monitor* monitor_ = nullptr;
  QSocketNotifier* monitorNotifier_ = nullptr;
  std::vector<std::unique_ptr<Device>> devices_;
};

}  // namespace mirelda
