#!/usr/bin/env bash
# scripts/play hands its arguments to the game, with or without a "--" before them. It runs here in a copy of
# the tree whose setup, build and game only say what they were given.
set -euo pipefail
play=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

mkdir -p "$root/scripts" "$root/build/release/bin" "$root/tools"
cp "$play" "$root/scripts/play"
printf '#!/bin/sh\nexit 0\n' >"$root/scripts/setup"
printf '#!/bin/sh\nexit 0\n' >"$root/tools/cmake"
printf '#!/bin/sh\nfor a; do printf "[%%s]" "$a"; done\n' >"$root/build/release/bin/brellivantor"
touch "$root/build/release/build.ninja"
chmod +x "$root/scripts/setup" "$root/tools/cmake" "$root/build/release/bin/brellivantor"

failed=0
check() {
    local expected=$1
    shift
    local got
    got=$(PATH="$root/tools:$PATH" "$root/scripts/play" "$@")
    if [ "$got" != "$expected" ]; then
        echo "scripts/play $*: the game was given $got, not $expected"
        failed=1
    fi
}
check "[--data-dir][/tmp/a b]" --data-dir "/tmp/a b"
check "[--data-dir][/tmp/a b]" -- --data-dir "/tmp/a b"
check "[--help]" -- --help
check "" --
check ""
# Only a first "--" is the script's: a later one is the game's.
check "[--size][1280x720][--]" -- --size 1280x720 --
exit $failed
