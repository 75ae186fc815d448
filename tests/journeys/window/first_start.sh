#!/usr/bin/env bash
# The first journey on the real game, in a window of a virtual X display, played with nothing but the
# mouse and the keyboard through xdotool: the terms, signing in, level 1 driven to a win, the second level,
# quitting, and on the next start the win is still there; that start ends through the menu's own Quit.
#
# Usage: first_start.sh GAME PLAYTEST CONFIG CHECK_SCRIPT
# The game's real clock runs, so every step waits for what it needs to see, by reading screen pixels.
set -euo pipefail

game=$1
playtest=$2
config=$3
check=$4

work=$(mktemp -d)
xvfb_pid=
game_pid=

finish() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "first_start.sh: $*" >&2
    if [ -f "$work/data/log.txt" ]; then
        echo "--- the end of the game's log:" >&2
        grep -v "ScopedContentManager" "$work/data/log.txt" | tail -25 >&2
    fi
    exit 1
}

# The window is the size the game opens at, so the places below are those of its 1280 x 720 layout.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the virtual display did not start"
export DISPLAY=":$(cat "$work/display")"
export ALSOFT_DRIVERS=null

# The colour at a point of the screen, as RRGGBB.
pixel() {
    xwd -root -silent >"$work/screen.xwd"
    local header ncolors stride
    read -r header < <(od -An -tu4 --endian=big -N4 "$work/screen.xwd")
    read -r ncolors < <(od -An -tu4 --endian=big -j 76 -N4 "$work/screen.xwd")
    read -r stride < <(od -An -tu4 --endian=big -j 48 -N4 "$work/screen.xwd")
    local offset=$((header + ncolors * 12 + $2 * stride + $1 * 4))
    local b g r
    read -r b g r < <(od -An -tx1 -j "$offset" -N3 "$work/screen.xwd")
    echo "${r}${g}${b}" | tr '[:lower:]' '[:upper:]'
}

# True when the point shows about that colour.
shows() {
    local got
    got=$(pixel "$1" "$2")
    local channel
    for channel in 0 2 4; do
        local a=$((16#${got:channel:2})) b=$((16#${3:channel:2}))
        [ $((a > b ? a - b : b - a)) -le 24 ] || return 1
    done
}

wait_for() {
    local what=$1 x=$2 y=$3 colour=$4 seconds=${5:-60}
    for _ in $(seq $((seconds * 4))); do
        shows "$x" "$y" "$colour" && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.25
    done
    fail "there was no $what at $x,$y (it shows $(pixel "$x" "$y"))"
}

click() {
    xdotool mousemove --sync "$1" "$2" click 1
    # Long enough for the press and the release to be two frames apart.
    sleep 0.3
}

hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

start_game() {
    "$game" --data-dir "$work/data" --config "$config" >>"$work/game.out" 2>&1 &
    game_pid=$!
    xdotool search --sync --name '^Brellivantor$' >/dev/null
}

close_window() {
    # A virtual display has no window manager, so no close box to press; the game turns this signal into
    # the same quit event, and closes in good order.
    kill -TERM "$game_pid"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "the game closed with status $status"
}

# Escape on the main menu asks whether to quit, and its Yes ends the game, which saves as it closes.
quit_from_menu() {
    hold Escape 0.2
    wait_for "the question whether to quit" 200 690 "$blue" 10
    click 312 668
    for _ in $(seq 80); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.25
    done
    kill -0 "$game_pid" 2>/dev/null && fail "Yes did not end the game"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "the game quit with status $status"
}

readonly green=00B000 blue=31A2F2

start_game
wait_for "Accept on the terms" 670 560 "$green"
click 805 538
wait_for "Sign in" 670 475 "$green"
click 783 458
wait_for "Levels on the menu" 520 665 "$blue"
click 640 640
wait_for "Level 1 in the list" 320 300 "$blue"
click 640 276
# The level opens with its advice over the dimmed field; a tap is taken once "Tap to continue" is there.
wait_for "the advice" 78 50 051119
for _ in $(seq 15); do
    shows 78 50 "$blue" && break
    click 640 400
    sleep 1.5
done
wait_for "the pause button" 78 50 "$blue" 5

# Forward along the lane towards the bay at its end, in two pushes that each leave the car at rest, then
# short ones until the car stands wholly inside it and the level ends (the pause button goes).
for push in 1.5 1.0; do
    hold Up "$push"
    sleep 3
done
for _ in $(seq 5); do
    shows 78 50 "$blue" || break
    hold Up 0.4
    sleep 3
done

# The promotion and each new achievement have their OK, then the results give the next level.
for _ in $(seq 90); do
    if shows 250 690 "$blue"; then
        click 1030 668
        break
    elif shows 520 690 "$green"; then
        click 640 668
    elif shows 910 690 "$green"; then
        click 792 668
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the drive"
    sleep 1
done
for _ in $(seq 60); do
    grep -q "Spawning level 2" "$work/data/log.txt" && break
    sleep 0.5
done
sleep 2
close_window

grep -q 'Level 1 {.*"completed": "yes"' "$work/data/log.txt" || fail "level 1 was not won"
grep -q "Spawning level 2" "$work/data/log.txt" || fail "the second level was not opened"

# Started again, the game remembers the win: the menu has no Play, and the statistics count one level.
start_game
wait_for "the menu" 520 665 "$blue"
shows 200 665 "$green" && fail "the menu still offers Play"
quit_from_menu
"$playtest" run "$check" --config "$config" --data-dir "$work/data" || fail "the win was not found again"
echo "first_start.sh: the journey held"
