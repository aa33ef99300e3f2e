// A VEC Infinity pedal mocked by umockdev: its sysfs tree, its udev events
// and its hidraw node, whose other end the test writes reports into. Runs
// under umockdev-wrapper.

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <umockdev.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "pedals/PedalWatcher.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/QtApp.h"
#include "ui/Unit1.h"
#include "ui/pedals/PedalAdvice.h"
#include "ui/pedals/PedalCommands.h"
#include "ui/pedals/PedalDialog.h"

namespace mirelda {
namespace {

constexpr const char* kNode = "/dev/hidraw0";
constexpr const char* kSyspath =
    "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/0003:05F3:00FF.0001/hidraw/hidraw0";

std::string DataFile(const char* name) { return std::string(MIRELDA_PEDAL_DATA) + "/" + name; }

// Each event as "+middle" or "-left", in order.
class EventLog {
 public:
  explicit EventLog(PedalWatcher& watcher) {
    QObject::connect(&watcher, &PedalWatcher::Pressed, [this](PedalPlace place) { Add('+', place); });
    QObject::connect(&watcher, &PedalWatcher::Released, [this](PedalPlace place) { Add('-', place); });
  }
  std::string Take() { return std::exchange(text_, std::string()); }
  const std::string& Text() const { return text_; }

 private:
  void Add(char sign, PedalPlace place) {
    static const char* const kNames[] = {"left", "middle", "right", "fourth"};
    if (!text_.empty()) text_ += ' ';
    text_ += sign;
    text_ += kNames[IndexOf(place)];
  }
  std::string text_;
};

class PedalDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(umockdev_in_mock_environment()) << "run under umockdev-wrapper"; }
  void TearDown() override {
    if (probe_ >= 0) ::close(probe_);
    g_object_unref(testbed_);
  }

  void PlugIn() {
    GError* error = nullptr;
    ASSERT_TRUE(umockdev_testbed_add_from_file(testbed_, DataFile("vec-min.umockdev").c_str(), &error))
        << (error ? error->message : "");
    pedalEnd_ = umockdev_testbed_get_dev_fd(testbed_, kNode);
    ASSERT_GE(pedalEnd_, 0);
    // A second reader of the node, never read from: what it has waiting is
    // what the watcher has not read yet. Asked past umockdev's preload, which
    // answers the mocked node's ioctls itself.
    probe_ = ::open(kNode, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(probe_, 0);
  }

  void Unplug() {
    umockdev_testbed_uevent(testbed_, kSyspath, "remove");
    umockdev_testbed_remove_device(testbed_, kSyspath);
  }

  // Writes one read's worth of reports, then waits until the watcher read it.
  void Send(const std::vector<unsigned char>& bytes) {
    ASSERT_EQ(::write(pedalEnd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // The terminal passes the bytes on in the background; the watcher reads
    // only in the event loop, which does not run until they have arrived.
    const auto sent = static_cast<int>(bytes.size());
    for (int tries = 0; Waiting() < sent && tries < 2000; ++tries) ::usleep(1000);
    ASSERT_EQ(Waiting(), sent) << "the bytes never reached the node";
    ASSERT_TRUE(QTest::qWaitFor([this] { return Waiting() == 0; }, 2000)) << "the watcher never read";
  }

  int Waiting() const {
    int waiting = -1;
    if (::syscall(SYS_ioctl, probe_, FIONREAD, &waiting) != 0) return -1;
    return waiting;
  }

  testing::QtApp app_;
  UMockdevTestbed* testbed_ = umockdev_testbed_new();
  int pedalEnd_ = -1;
  int probe_ = -1;
};

TEST_F(PedalDeviceTest, APedalPresentAtStartIsReadAndAHeldPedalActsOnce) {
  PlugIn();
  PedalWatcher watcher;
  EventLog events(watcher);
  watcher.Start();

  ASSERT_EQ(watcher.Devices().size(), 1u);
  EXPECT_EQ(watcher.Devices()[0].model->name, "VEC Infinity USB pedal");
  EXPECT_EQ(watcher.Devices()[0].access, PedalAccess::Ready);
  EXPECT_EQ(PedalStateLine(watcher.Devices()[0], false), "VEC Infinity USB pedal: ready.");

  Send({0x02, 0x00});
  EXPECT_TRUE(watcher.IsDown(PedalPlace::Middle));
  Send({0x02, 0x00});  // still held: the same state again
  Send({0x00, 0x00});
  EXPECT_EQ(events.Take(), "+middle -middle");
  EXPECT_FALSE(watcher.IsDown(PedalPlace::Middle));
}

// A pseudo-terminal node hands several reports to one read; a real hidraw
// node one per read. Either way every report counts, and a read of another
// length is ignored whole.
TEST_F(PedalDeviceTest, SeveralReportsInOneReadCountAndReadsOfAnotherLengthAreIgnored) {
  PlugIn();
  PedalWatcher watcher;
  EventLog events(watcher);
  watcher.Start();

  Send({0x01, 0x00, 0x05, 0x00, 0x04, 0x00, 0x00, 0x00});
  EXPECT_EQ(events.Take(), "+left +right -left -right");

  Send({0x07, 0x00, 0x00});
  Send({0x07});
  EXPECT_EQ(events.Take(), "");
  Send({0x02, 0x00});
  EXPECT_EQ(events.Take(), "+middle");
}

TEST_F(PedalDeviceTest, APedalPluggedInLaterIsFoundAndRead) {
  PedalWatcher watcher;
  EventLog events(watcher);
  int changes = 0;
  QObject::connect(&watcher, &PedalWatcher::DevicesChanged, [&] { ++changes; });
  watcher.Start();
  EXPECT_TRUE(watcher.Devices().empty());

  PlugIn();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Devices().empty(); }, 2000));
  EXPECT_GE(changes, 1);
  EXPECT_EQ(watcher.Devices()[0].access, PedalAccess::Ready);
  Send({0x04, 0x00});
  EXPECT_EQ(events.Take(), "+right");
}

// The node is opened through a stand-in that refuses as the system does
// without the rule: the tests run as root, whom no file mode stops.
TEST_F(PedalDeviceTest, APedalThisUserMayNotReadIsShownSoUntilAChangeLetsItBeRead) {
  PlugIn();
  bool permitted = false;
  PedalWatcher watcher(nullptr, [&](const char* node) {
    return permitted ? PedalWatcher::OpenForReading(node) : -EACCES;
  });
  EventLog events(watcher);
  watcher.Start();

  ASSERT_EQ(watcher.Devices().size(), 1u);
  EXPECT_EQ(watcher.Devices()[0].access, PedalAccess::NotPermitted);
  EXPECT_EQ(PedalStateLine(watcher.Devices()[0], false),
            "VEC Infinity USB pedal: found, but this user may not read it. Install the Mirelda package, whose "
            "rule lets the person at the computer read foot pedals, then unplug the pedal and plug it in again.");
  EXPECT_EQ(PedalStateLine(watcher.Devices()[0], true),
            "VEC Infinity USB pedal: found, but this user may not read it. Unplug the pedal and plug it in again, "
            "or run: sudo udevadm trigger --subsystem-match=hidraw");

  // What `udevadm trigger` sends once the rule lets the user read it.
  permitted = true;
  umockdev_testbed_uevent(testbed_, kSyspath, "change");
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.Devices()[0].access == PedalAccess::Ready; }, 2000));
  Send({0x01, 0x00});
  EXPECT_EQ(events.Take(), "+left");
}

// The window's own pedal commands follow the watcher: Hold to play on the
// left pedal plays, and pulling the plug while it is held stops the sound.
TEST_F(PedalDeviceTest, UnpluggingAHeldPedalReleasesItAndHoldToPlayStops) {
  testing::FakeAudioPlayer player;
  testing::FakeDialogs dialogs;
  testing::WindowKit kit(dialogs);
  TForm1 form(kit.Parts(player));
  PedalWatcher& watcher = kit.LastSession().Pedals();
  EventLog events(watcher);
  player.AddSound("/sounds/interview.wav", 60000);
  form.Playback().OpenSound("/sounds/interview.wav");
  form.Pedals->Choose(PedalPlace::Left, kHoldToPlay);
  PlugIn();
  watcher.Start();
  player.TakeLog();

  Send({0x01, 0x00});
  EXPECT_TRUE(form.Playback().State().Playing);

  Unplug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.Devices().empty(); }, 2000));
  EXPECT_EQ(events.Take(), "+left -left");
  EXPECT_FALSE(form.Playback().State().Playing);
  EXPECT_EQ(player.TakeLog(), "Play,Stop");
  EXPECT_TRUE(dialogs.errors.empty());
  form.Pedals->Choose(PedalPlace::Left, DefaultPedalChoice(PedalPlace::Left));
}

// The dialog tells which pedal is which: lit while down. The pedals fire
// nothing while it is open.
TEST_F(PedalDeviceTest, TheDialogListsThePedalAndLightsItWhileItIsDown) {
  testing::FakeAudioPlayer player;
  testing::FakeDialogs dialogs;
  testing::WindowKit kit(dialogs);
  TForm1 form(kit.Parts(player));
  PedalWatcher& watcher = kit.LastSession().Pedals();
  player.AddSound("/sounds/interview.wav", 60000);
  form.Playback().OpenSound("/sounds/interview.wav");
  PlugIn();
  watcher.Start();
  player.TakeLog();
  form.FootPedalItem->trigger();
  auto* dialog = form.findChild<PedalDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Devices->text(), "VEC Infinity USB pedal: ready.");

  Send({0x02, 0x00});
  EXPECT_TRUE(dialog->IsLit(PedalPlace::Middle));
  EXPECT_FALSE(dialog->IsLit(PedalPlace::Left));
  Send({0x00, 0x00});
  EXPECT_FALSE(dialog->IsLit(PedalPlace::Middle));
  EXPECT_EQ(player.TakeLog(), "");

  Unplug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Devices->text().startsWith("No foot pedal found."); }, 2000));
  dialog->close();
}

// What the dialog says of each state; a model not yet tried says so.
TEST(PedalStateLine, SaysTheStateAndWhatToDo) {
  const PedalModel& grundig = *FindPedalModel(0x15d8, 0x0024);
  struct Case {
    PedalDevice device;
    bool ruleInstalled;
    const char* line;
  };
  const Case cases[] = {
      {{"/dev/hidraw3", &grundig, PedalAccess::Ready, {}}, true,
       "Grundig Digta Foot Control 540: ready. Its pedals are read as published for this model, not yet tried on "
       "one: if the wrong pedal lights up, please tell us."},
      {{"/dev/hidraw3", &grundig, PedalAccess::Failed, "Input/output error"}, true,
       "Grundig Digta Foot Control 540: found, but it cannot be read (Input/output error). Unplug the pedal and "
       "plug it in again."},
  };
  for (const Case& c : cases) EXPECT_EQ(PedalStateLine(c.device, c.ruleInstalled), c.line);
}

}  // namespace
}  // namespace mirelda
