#!/bin/sh
# Runs a test under umockdev's preload library. The preload then loads
# before the sanitizers' runtime, which they would otherwise refuse.
ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export ASAN_OPTIONS
exec umockdev-wrapper "$@"
