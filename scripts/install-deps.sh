#!/usr/bin/env bash
# Installs, with apt-get, whatever Mirelda needs to build, run and be tested
# that this Debian 12 machine lacks. Safe to run again: it installs nothing
# that is already there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libqt6svg6
  # translations: lupdate and lrelease, the CMake functions that run them,
  # and Qt's own strings (file dialogs, context menus) in each language
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libmpg123-dev
  # foot pedals: found and watched through udev
  libudev-dev
  # spelling: the desktop's spelling layer and its Hunspell backend
  libenchant-2-dev
  # the zip archives of the documents File, Export writes
  libzip-dev
  # sound formats: WAV, AIFF, FLAC, Ogg Vorbis, Opus, Speex, MP3, M4A/AAC, WMA, AC-3,
  # AMR, the sound of MP4 and WebM films (ugly: the AMR and AC-3 decoders, and
  # the AMR and H.264 encoders the tests record with); the Sound window's
  # filters: volume in -base, audiodynamic in -good, webrtcdsp in -bad; the
  # video window: scaling and conversion in -base, H.264 pictures in libav
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  gstreamer1.0-plugins-ugly
  # sound output through the desktop's sound server (PulseAudio or PipeWire's)
  gstreamer1.0-pulseaudio
  # fonts for the windows
  fonts-liberation2 fonts-dejavu-core
)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(
    libgtest-dev gstreamer1.0-tools
    clang libclang-rt-14-dev
    xvfb xauth xdotool x11-apps imagemagick espeak-ng sox desktop-file-utils
    # a private sound server, to hear what is played and when
    pulseaudio pulseaudio-utils
    # foot pedals mocked: sysfs, udev events and the device node
    umockdev libumockdev-dev
    # the real dictionary one spelling test checks with
    hunspell-en-us
    # the Debian package: dependencies, checks, metadata
    dpkg-dev file lintian appstream
    # readers of the exported subtitles and documents
    ffmpeg pandoc unzip
    # what a screen reader reads: the accessibility bus and a client of it
    at-spi2-core dbus-daemon python3-pyatspi
  )
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
