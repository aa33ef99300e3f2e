#!/usr/bin/env bash
# Runs the built program as a shell would, with the options that print and
# exit: where they print, the exit status, and that they need no display
# (there is none here, and Qt's xcb platform would abort without one).
set -uo pipefail
mirelda=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0

# expect NAME STATUS STDOUT-REGEX STDERR-REGEX -- ARGUMENTS...
# An empty regex means the stream must be empty.
expect() {
  local name=$1 status=$2 stdout_re=$3 stderr_re=$4
  shift 5
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$mirelda" "$@" >"$out/stdout" 2>"$out/stderr"
  local got=$?
  local problems=()
  [[ $got == "$status" ]] || problems+=("exit status $got, expected $status")
  for stream in stdout stderr; do
    local re=${stdout_re}
    [[ $stream == stderr ]] && re=${stderr_re}
    if [[ -z $re ]]; then
      [[ ! -s $out/$stream ]] || problems+=("$stream not empty")
    else
      grep -Eq -- "$re" "$out/$stream" || problems+=("$stream lacks /$re/")
    fi
  done
  if ((${#problems[@]} > 0)); then
    echo "FAIL $name: ${problems[*]}"
    sed 's/^/  stdout: /' "$out/stdout"
    sed 's/^/  stderr: /' "$out/stderr"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

usage='^Usage: mirelda \[options\] \[SOUND\] \[TRANSCRIPT\]$'
expect help 0 "$usage" '' -- --help
expect help-short-with-files 0 "$usage" '' -- -h talk.mp3 notes.txt
expect version 0 '^Mirelda [0-9]+\.[0-9]+' '' -- --version
expect unknown-option 2 '' "Unknown option 'bogus'" -- --bogus talk.mp3
expect unknown-option-usage 2 '' "$usage" -- --bogus
((failures == 0))
