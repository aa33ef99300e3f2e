#!/usr/bin/env bash
# Starts Mirelda under Xvfb with a private D-Bus session and the AT-SPI bus,
# then prints every control's role, name and text, or with --check what a
# screen reader could not read (needs python3-pyatspi, at-spi2-core and
# dbus-x11). Usage: scripts/a11y-tree.sh [build-dir] [--check]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build
if [[ $# -gt 0 && $1 != --* ]]; then build=$1; shift; fi
exec xvfb-run -a -s '-screen 0 1280x1024x24' dbus-run-session -- bash -c "
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  '$build/app/mirelda' &
  sleep 3
  status=0
  /usr/bin/python3 '$here/a11y-tree.py' $* || status=\$?
  kill %2 %1
  exit \$status"
