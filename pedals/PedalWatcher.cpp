/*
 * Turns udev events and hidraw reads into pedal signals, driven by socket notifiers in the event
 * loop. Start sets up the monitor and lists the nodes present; both routes meet in Consider, which
 * keeps one Device per syspath and opens it. From then on its notifier calls ReadReports, where
 * the decoder turns bytes into events for Emit. A failed read closes the device but leaves it
 * listed, so that a later event can open it again, while a remove event drops it. In both cases
 * the pedals it held are reported as released.
 */
#include "pedals/PedalWatcher.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <libudev.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <QSocketNotifier>

namespace mirelda {

namespace {

// Large enough for several reports of the longest pedal in one read.
constexpr std::size_t kReadBytes = 512;

// The ids are read as bare hex digits: "05f3" gives 0x05f3. A number above ffff does not fit, so
// from_chars reports an error and the result is none.
std::optional<std::uint16_t> HexAttribute(udev_device* device, const char* name) {
  const char* text = udev_device_get_sysattr_value(device, name);
  if (text == nullptr) return std::nullopt;
  const std::string_view value(text);
  std::uint16_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number, 16);
  if (error != std::errc() || end == value.data()) return std::nullopt;
  return number;
}

// The model of a hidraw node, from the USB device it belongs to; none for
// anything else, keyboards included.
const PedalModel* ModelOf(udev_device* hidraw) {
  // The parent belongs to the hidraw device and carries no reference of its own, so it must not be
  // unreferenced here.
  udev_device* usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device");
  if (usb == nullptr) return nullptr;
  const auto vendor = HexAttribute(usb, "idVendor");
  const auto product = HexAttribute(usb, "idProduct");
  if (!vendor || !product) return nullptr;
  return FindPedalModel(*vendor, *product);
}

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Quiet unless QT_LOGGING_RULES="mirelda.pedals.info=true" asks.
Q_LOGGING_CATEGORY(PedalLog, "mirelda.pedals", QtWarningMsg)

// A failure in the watcher's own work ends up as the device's state, shown
// in the pedal dialog: a pedal never interrupts typing with an error box.
template <class Work>
void Quietly(Work&& work) noexcept {
  try {
    // Runs inside a Qt slot, through which exceptions must not pass; with noexcept, one that
    // escaped would end the program. Slots connected directly to the signals throw into here as
    // well.
    work();
  } catch (const std::exception& error) {
    qCInfo(PedalLog) << "Pedal watcher:" << error.what();
  } catch (...) {
    qCInfo(PedalLog) << "Pedal watcher failed";
  }
}

}  // namespace

// Held by unique_ptr so that its address stays the same when devices_ grows: the notifier's slot
// keeps a plain pointer to it.
struct PedalWatcher::Device {
  Device(std::string path, QString nodePath, const PedalModel& m)
      : syspath(std::move(path)), node(std::move(nodePath)), model(m), decoder(m) {}

  std::string syspath;
  QString node;
  const PedalModel& model;
  ReportDecoder decoder;
  // Owned here; -1 unless access is Ready. Open and Close change the two together.
  int fd = -1;
  std::unique_ptr<QSocketNotifier> notifier;
  // Anything but Ready makes Consider call Open, so a new device is tried at once.
  PedalAccess access = PedalAccess::Failed;
  QString problem;
};

int PedalWatcher::OpenForReading(const char* node) {
  // Without O_NONBLOCK the read loop in ReadReports would hang the event loop once the waiting
  // reports are used up, instead of ending on EAGAIN.
  const int fd = ::open(node, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  return fd >= 0 ? fd : -errno;
}

PedalWatcher::PedalWatcher(QObject* parent, Opener opener) : QObject(parent), opener_(std::move(opener)) {}

PedalWatcher::~PedalWatcher() {
  for (auto& device : devices_) {
    // A notifier must go before its descriptor is closed, or it would watch a dead or reused
    // number. No Released is emitted for pedals still held at this point.
    device->notifier.reset();
    if (device->fd >= 0) ::close(device->fd);
  }
  delete monitorNotifier_;
  if (monitor_ != nullptr) udev_monitor_unref(monitor_);
  if (udev_ != nullptr) udev_unref(udev_);
}

void PedalWatcher::Start() {
  // A second call does nothing, but after a failed udev_new the pointer is still null and the next
  // call tries again.
  if (udev_ != nullptr) return;
  udev_ = udev_new();
  if (udev_ == nullptr) {
    qCInfo(PedalLog) << "No udev: pedals are not looked for";
    return;
  }
  // Watching first, so that a pedal plugged in while the present ones are
  // listed is not missed.
  WatchUevents();
  udev_enumerate* listing = udev_enumerate_new(udev_);
  if (listing == nullptr) return;
  udev_enumerate_add_match_subsystem(listing, "hidraw");
  udev_enumerate_scan_devices(listing);
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(listing)) {
    udev_device* device = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
    // The node may have vanished between the scan and this look-up.
    if (device == nullptr) continue;
    Consider(device);
    udev_device_unref(device);
  }
  udev_enumerate_unref(listing);
}

void PedalWatcher::WatchUevents() {
  // The "udev" source reports a device after the rules have run, so its permissions are already
  // set when Consider tries to open it.
  monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
  if (monitor_ == nullptr) {
    qCInfo(PedalLog) << "No udev events: pedals plugged in later are not seen";
    return;
  }
  if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor_) < 0) {
    qCInfo(PedalLog) << "No udev events: pedals plugged in later are not seen";
    udev_monitor_unref(monitor_);
    monitor_ = nullptr;
    return;
  }
  monitorNotifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read);
  connect(monitorNotifier_, &QSocketNotifier::activated, this, [this] { Quietly([this] { TakeUevent(); }); });
}

void PedalWatcher::TakeUevent() {
  // Takes one event and owns its reference until the unref below. Further events keep the
  // descriptor readable, so the notifier fires again.
  udev_device* device = udev_monitor_receive_device(monitor_);
  if (device == nullptr) return;
  const std::string_view action(udev_device_get_action(device) ? udev_device_get_action(device) : "");
  if (action == "remove") {
    // Matched by syspath alone, so the ids of a device that is already gone are not needed; a path
    // not listed changes nothing.
    Remove(udev_device_get_syspath(device));
  } else if (action == "add" || action == "change") {
    Consider(device);
  }
  udev_device_unref(device);
}

void PedalWatcher::Consider(udev_device* udevDevice) {
  const char* node = udev_device_get_devnode(udevDevice);
  const PedalModel* model = ModelOf(udevDevice);
  if (node == nullptr || model == nullptr) return;
  const std::string syspath = udev_device_get_syspath(udevDevice);
  Device* device = Find(syspath);
  if (device == nullptr) {
    // Listed before it is opened, so that Devices can show why a pedal could not be read. The
    // look-up by syspath keeps a device that is both listed and announced from appearing twice.
    devices_.push_back(std::make_unique<Device>(syspath, QString::fromLocal8Bit(node), *model));
    device = devices_.back().get();
  }
  // A pedal read already keeps its descriptor; one that could not be read
  // is tried again, as a new rule may have let it be.
  if (device->access != PedalAccess::Ready) Open(*device);
  emit DevicesChanged();
}

void PedalWatcher::Open(Device& device) {
  const int fd = opener_(device.node.toLocal8Bit().constData());
  if (fd < 0) {
    const bool refused = fd == -EACCES || fd == -EPERM;
    device.access = refused ? PedalAccess::NotPermitted : PedalAccess::Failed;
    device.problem = ErrorText(-fd);
    return;
  }
  device.fd = fd;
  device.access = PedalAccess::Ready;
  device.problem.clear();
  device.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  Device* reading = &device;
  connect(device.notifier.get(), &QSocketNotifier::activated, this,
          [this, reading] { Quietly([this, reading] { ReadReports(*reading); }); });
}

// The events go out only once the device is left alone: a command they
// fire may run an event loop (an error box), in which this device can be
// read again or even removed.
void PedalWatcher::ReadReports(Device& device) {
  std::vector<PedalEvent> events;
  std::array<std::uint8_t, kReadBytes> buffer{};
  for (;;) {
    const ssize_t got = ::read(device.fd, buffer.data(), buffer.size());
    if (got > 0) {
      const auto more = device.decoder.Read(std::span(buffer.data(), static_cast<std::size_t>(got)));
      events.insert(events.end(), more.begin(), more.end());
      continue;
    }
    // Interrupted by a signal before any data came: read again. EAGAIN, next, means that all
    // waiting reports are taken.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Unplugged (the remove event follows) or broken.
    const auto released = Close(device, PedalAccess::Failed,
                                got == 0 ? QStringLiteral("The device closed.") : ErrorText(errno));
    events.insert(events.end(), released.begin(), released.end());
    Emit(events);
    emit DevicesChanged();
    return;
  }
  Emit(events);
}

std::vector<PedalEvent> PedalWatcher::Close(Device& device, PedalAccess access, const QString& problem) {
  // The notifier goes before the descriptor it watches, and -1 keeps a later Close or the
  // destructor from closing the number again. The caller has to emit the returned releases.
  device.notifier.reset();
  if (device.fd >= 0) ::close(device.fd);
  device.fd = -1;
  device.access = access;
  device.problem = problem;
  return device.decoder.ReleaseAll();
}

void PedalWatcher::Remove(const std::string& syspath) {
  for (auto it = devices_.begin(); it != devices_.end(); ++it) {
    if ((*it)->syspath != syspath) continue;
    // Taken out of the list before any signal goes out, since a slot may run an event loop that
    // changes devices_. The local pointer keeps the device alive until the return, and the
    // iterator is not used after the erase.
    const std::unique_ptr<Device> gone = std::move(*it);
    devices_.erase(it);
    Emit(Close(*gone, PedalAccess::Failed, {}));
    emit DevicesChanged();
    return;
  }
}

void PedalWatcher::Emit(const std::vector<PedalEvent>& events) {
  for (const PedalEvent& event : events) {
    if (event.pressed) {
      emit Pressed(event.place);
    } else {
      emit Released(event.place);
    }
  }
}

PedalWatcher::Device* PedalWatcher::Find(const std::string& syspath) {
  for (auto& device : devices_) {
    if (device->syspath == syspath) return device.get();
  }
  return nullptr;
}

std::vector<PedalDevice> PedalWatcher::Devices() const {
  std::vector<PedalDevice> list;
  // A snapshot, except that `model` points into the constant table and so outlives the device.
  for (const auto& device : devices_) list.push_back({device->node, &device->model, device->access, device->problem});
  return list;
}

bool PedalWatcher::IsDown(PedalPlace place) const {
  // Asks each decoder, so with the same place held on two devices this stays true after one of
  // them has sent Released.
  for (const auto& device : devices_) {
    if (device->decoder.IsDown(place)) return true;
  }
  return false;
}

}  // namespace mirelda
