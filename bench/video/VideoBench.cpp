// CPU of the whole program playing a 720p H.264 film with View, Video shown,
// beside GStreamer's own player (gst-launch-1.0 playbin) playing the same
// file into a video sink that converts to the same pixels; and the program
// with Video off, which must cost what a sound alone costs. Every sound goes
// to "fakesink sync=true"; the program's windows are on the offscreen
// platform, so what is measured is the program's own work, not an X
// server's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "bench/common/ChildRun.h"
#include "bench/common/Figure.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/SoundFiles.h"
#include "tests/ui/WindowKit.h"
#include "ui/QtDialogs.h"
#include "ui/Unit1.h"
#include "ui/controls/SpinEdit.h"

namespace {

using namespace mirelda;
constexpr const char* kSilentSink = "fakesink sync=true";
constexpr int kFilmSeconds = 14;
// CPU is read over this stretch of steady playing, after the first second.
constexpr int kSettleMs = 1500;
constexpr int kMeasuredMs = 10000;
constexpr const char* kPlaying = "playing";
constexpr double kTarget = 1.3;

// A moving test picture, so the decoder works as on a real film.
void MakeFilm(const std::string& path) {
  const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc2=s=1280x720:r=25:d=" +
                              std::to_string(kFilmSeconds) + " -f lavfi -i sine=f=440:d=" +
                              std::to_string(kFilmSeconds) +
                              " -c:v libx264 -preset veryfast -b:v 3M -pix_fmt yuv420p -c:a aac -shortest '" + path +
                              "'";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "ffmpeg could not make the film\n");
    std::exit(2);
  }
}

// User and system time of a process so far, in seconds, threads included.
double CpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Starts a program, waits for `marker` in what it prints, and returns the
// share of one core it used over the measured stretch that follows.
double CoreShareWhilePlaying(const std::vector<std::string>& args, const std::string& marker,
                             const std::vector<std::string>& environment) {
  int out[2];
  if (pipe(out) != 0) std::exit(2);
  const pid_t child = fork();
  if (child == 0) {
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string seen;
  char buffer[256];
  for (ssize_t got; seen.find(marker) == std::string::npos && (got = read(out[0], buffer, sizeof buffer)) > 0;)
    seen.append(buffer, static_cast<std::size_t>(got));
  if (seen.find(marker) == std::string::npos) {
    std::fprintf(stderr, "%s never started playing\n", args[0].c_str());
    std::exit(2);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
  const double before = CpuSecondsOf(child);
  std::this_thread::sleep_for(std::chrono::milliseconds(kMeasuredMs));
  const double after = CpuSecondsOf(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  close(out[0]);
  return (after - before) * 1000.0 / kMeasuredMs;
}

// The program's window, as the user has it: the film opened, View, Video on
// or off, Play pressed with fragments longer than the film.
int RunWindow(int argc, char* argv[], const std::string& film, bool video) {
  QApplication app(argc, argv);
  GstAudioPlayer player;
  QtDialogs dialogs;
  // No pause analysis, so only the playing costs.
  testing::WindowKit kit(dialogs);
  kit.video = &player;
  TForm1 form(kit.Parts(player));
  form.show();
  form.CSpinEdit1->SetValue(60);
  form.OpenSoundFile(QString::fromStdString(film));
  if (video != form.VideoItem->isChecked()) form.VideoItem->trigger();
  form.Button3Click();
  std::printf("%s\n", kPlaying);
  std::fflush(stdout);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 4 && std::string(argv[1]) == "--window") return RunWindow(argc, argv, argv[2], std::string(argv[3]) == "on");

  test::TempDir dir;
  const std::string film = dir.File("film-720p.mp4");
  MakeFilm(film);
  std::printf("film: 1280x720 H.264 at 25 frames a second, AAC sound, %d s; CPU over %d s of steady playing\n",
              kFilmSeconds, kMeasuredMs / 1000);

  const std::string uri = "file://" + film;
  const double anchor = CoreShareWhilePlaying(
      {"gst-launch-1.0", "playbin", "uri=" + uri,
       "video-sink=videoconvert ! video/x-raw,format=BGRx ! appsink sync=true max-buffers=1 drop=true",
       std::string("audio-sink=") + kSilentSink},
      "PLAYING", {});
  const std::vector<std::string> environment{std::string("MIRELDA_AUDIO_SINK=") + kSilentSink,
                                             "QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + dir.File("config")};
  const double shown =
      CoreShareWhilePlaying({bench::Self(), "--window", film, "on"}, kPlaying, environment);
  const double hidden =
      CoreShareWhilePlaying({bench::Self(), "--window", film, "off"}, kPlaying, environment);
  const double soundOnly = CoreShareWhilePlaying(
      {"gst-launch-1.0", "playbin", "uri=" + uri, "flags=audio", "video-sink=fakesink",
       std::string("audio-sink=") + kSilentSink},
      "PLAYING", {});

  const double ratio = shown / anchor;
  std::printf("gst-launch-1.0 playbin, video to appsink:    %5.1f %% of a core (anchor)\n", anchor * 100);
  std::printf("Mirelda, View, Video shown:                  %5.1f %% of a core (%.2fx the anchor, target <= %.1fx)\n",
              shown * 100, ratio, kTarget);
  std::printf("Mirelda, Video off:                          %5.1f %% of a core\n", hidden * 100);
  std::printf("gst-launch-1.0 playbin, sound only:          %5.1f %% of a core\n", soundOnly * 100);
  bench::PrintFigure("video: CPU playing 720p H.264 with the window", bench::Fixed(shown * 100, 1, "%"),
                     "<= 1.3x playbin", ratio <= kTarget ? "PASS" : "FAIL", bench::Fixed(anchor * 100, 1, "%"),
                     bench::Fixed(ratio, 2, "x"));
  bench::PrintFigure("video: CPU playing the film with Video off", bench::Fixed(hidden * 100, 1, "%"), "-", "-",
                     bench::Fixed(soundOnly * 100, 1, "%"), bench::Fixed(hidden / soundOnly, 2, "x"));
  return 0;
}
