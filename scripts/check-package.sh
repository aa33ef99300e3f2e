#!/usr/bin/env bash
# Builds the Debian package of a build tree and checks it as a user's system
# would take it: lintian finds no errors, apt-get installs it with its
# dependencies, the installed program runs and is offered for sound and
# text files, and removing it leaves none of its files behind. Installs and removes the package "mirelda" system-wide.
#   bash scripts/check-package.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi

deb=$(bash scripts/package.sh "$build_dir" | tail -n 1)
deb=$(realpath "$deb")
echo "Package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Maintainer Depends

lintian --fail-on error "$deb"

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "$deb"
mapfile -t installed < <(dpkg-query -L mirelda | while read -r path; do [[ -f $path ]] && echo "$path"; done)

expected="Mirelda $(dpkg-deb --field "$deb" Version)"
got=$(/usr/bin/mirelda --version)
if [[ $got != "$expected" ]]; then
  echo "/usr/bin/mirelda --version printed '$got', expected '$expected'" >&2
  exit 1
fi
echo "Installed /usr/bin/mirelda: $got"
# The foot pedals' rule: in place, and giving the user at the desktop access
# and nothing more.
rule=/usr/lib/udev/rules.d/70-mirelda-pedals.rules
if ! grep -q 'TAG+="uaccess"' "$rule" || grep -Eq 'MODE|GROUP' "$rule"; then
  echo "The pedal rule $rule is missing or grants more than the desktop user's access" >&2
  exit 1
fi
# The desktop's "Open with" list is built from this cache.
for type in audio/mpeg video/mp4 text/plain; do
  if ! grep -q "^$type=.*mirelda.desktop" /usr/share/applications/mimeinfo.cache; then
    echo "The desktop does not offer Mirelda for $type" >&2
    exit 1
  fi
done

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y mirelda
left=()
for path in "${installed[@]}"; do [[ -e $path ]] && left+=("$path"); done
if ((${#left[@]} > 0)) || dpkg-query -W -f='${Status}' mirelda 2>/dev/null | grep -q 'install ok installed'; then
  echo "Removing the package left: ${left[*]:-its record in dpkg}" >&2
  exit 1
fi
if [[ -e $rule ]]; then
  echo "Removing the package left the pedal rule $rule" >&2
  exit 1
fi
echo "Installed ${#installed[@]} files, ran, and removed them all."
