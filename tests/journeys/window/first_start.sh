#!/usr/bin/env bash
# The first journey on the real game, in a window of a virtual X display, played with nothing but the
# mouse and the keyboard through xdotool: the terms, signing in, levels 1, 2 and 3 driven to a win with the
# arrow keys, the fourth level opened, quitting, and on the next start the wins are still there; that start
# ends through the menu's own Quit.
#
# Usage: first_start.sh GAME PLAYTEST CONFIG CHECK_SCRIPT SCREEN_PROBE
# The game's real clock runs, so every step waits for what it needs to see, by reading screen pixels. A level
# is driven in short moves: after each one the car is left to stop, and SCREEN_PROBE finds it and the marked
# bay on the screen and says how to go on. A busy machine only makes the moves shorter.
set -euo pipefail

game=$1
playtest=$2
config=$3
check=$4
probe=$5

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
    if [ -s "$work/moves.txt" ]; then
        echo "--- the last moves (where the car was, the place it made for, and the move):" >&2
        tail -15 "$work/moves.txt" >&2
    fi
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

# Takes a picture of the screen, which `seen` reads and the probe looks at.
grab() {
    xwd -root -silent >"$work/screen.xwd"
}

# The colour at a point of the last picture, as RRGGBB.
seen() {
    local header ncolors stride
    read -r header < <(od -An -tu4 --endian=big -N4 "$work/screen.xwd")
    read -r ncolors < <(od -An -tu4 --endian=big -j 76 -N4 "$work/screen.xwd")
    read -r stride < <(od -An -tu4 --endian=big -j 48 -N4 "$work/screen.xwd")
    local offset=$((header + ncolors * 12 + $2 * stride + $1 * 4))
    local b g r
    read -r b g r < <(od -An -tx1 -j "$offset" -N3 "$work/screen.xwd")
    echo "${r}${g}${b}" | tr '[:lower:]' '[:upper:]'
}

# True when the point of the last picture shows about that colour.
seen_as() {
    local got
    got=$(seen "$1" "$2")
    local channel
    for channel in 0 2 4; do
        local a=$((16#${got:channel:2})) b=$((16#${3:channel:2}))
        [ $((a > b ? a - b : b - a)) -le 24 ] || return 1
    done
}

pixel() {
    grab
    seen "$@"
}

shows() {
    grab
    seen_as "$@"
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
    # Waiting for the pointer to arrive where it already is would wait for a motion that never comes.
    xdotool mousemove $(($1 + 1)) "$2" mousemove --sync "$1" "$2" click 1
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
    for _ in $(seq 240); do
        xdotool search --name '^Brellivantor$' >/dev/null && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window opened: $(tail -1 "$work/game.out")"
        sleep 0.25
    done
    fail "the game's window did not open"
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

readonly green=00B000 blue=31A2F2 white=FFFFFF dimmed=051119 closing_red=F16464

# A level is being played when its pause button is there: blue, with its white bars.
in_level() {
    seen_as 78 50 "$blue" && seen_as 66 50 "$white"
}

# Waits until the level that was asked for is being played: past an advertisement between two levels (its
# close button) and the level's advice over the dimmed field (a tap, once "Tap to continue" is there).
enter_level() {
    for _ in $(seq 120); do
        grab
        if in_level; then
            return 0
        elif seen_as 1219 40 "$closing_red"; then
            click 1219 58
        elif seen_as 78 50 "$dimmed"; then
            sleep 1
            click 640 400
        fi
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before level $1 began"
        sleep 0.5
    done
    fail "level $1 did not begin"
}

# After a level: the promotion and each new achievement have their OK, then the results give the next level.
next_level() {
    for _ in $(seq 90); do
        grab
        if seen_as 250 690 "$blue"; then
            click 1030 668
            return 0
        elif seen_as 520 690 "$green"; then
            click 640 668
        elif seen_as 910 690 "$green"; then
            click 792 668
        fi
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended after level $1"
        sleep 1
    done
    fail "level $1 ended without its results"
}

# Where the car is: screen pixels from the centre of the marked bay, and its heading in degrees clockwise from
# the right of the screen. `look` finds it again near there, or as far on as a move that went forward or back
# was asked to go.
car_x=0 car_y=0 car_heading=0 car_colour= bay_size=

look() {
    local line attempt
    for attempt in $(seq 8); do
        grab
        # A car that went much less far than asked, against something, is nearer where it was.
        if [ "$attempt" -le 2 ]; then
            line=$("$probe" look "$work/screen.xwd" "$car_colour" "$bay_size" "$car_x" "$car_y" "$car_heading" "$@")
        else
            line=$("$probe" look "$work/screen.xwd" "$car_colour" "$bay_size" "$car_x" "$car_y" "$car_heading")
        fi
        if [[ $line == car* ]]; then
            read -r _ car_x car_y car_heading <<<"$line"
            return 0
        fi
        sleep 0.25
    done
    return 1
}

# Until two looks in a row find the car in the same place.
wait_until_still() {
    look "$@" || return 1
    local x y heading
    for _ in $(seq 40); do
        x=$car_x y=$car_y heading=$car_heading
        sleep 0.05
        look || return 1
        local dx=$((car_x - x)) dy=$((car_y - y)) dh=$((car_heading - heading))
        [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] && [ "${dh#-}" -le 1 ] && return 0
    done
}

isqrt() {
    local n=$1 x=$1 y
    [ "$n" -le 1 ] && { echo "$n"; return; }
    y=$(((x + 1) / 2))
    while [ "$y" -lt "$x" ]; do
        x=$y
        y=$(((x + n / x) / 2))
    done
    echo "$x"
}

# Pixels a second of holding the pedal, straight on and at full lock, after the first 70 ms that set the
# car going. Each move corrects them by what it did, so that a slow machine asks for longer presses.
straight_rate=150 turn_rate=100 moved=0

# One move: forward or back, the wheel straight, left or right, and how many pixels to go. The wheel is
# turned before the pedal is pressed and held until the car stands, so that the car goes round at full lock.
move() {
    local pedal=Up wheel=
    [ "$1" = back ] && pedal=Down
    [ "$2" = left ] && wheel=Left
    [ "$2" = right ] && wheel=Right
    local rate=$straight_rate
    [ -n "$wheel" ] && rate=$turn_rate
    local ms=$((70 + $3 * 1000 / rate))
    [ "$ms" -le 1000 ] || ms=1000
    local x=$car_x y=$car_y
    [ -n "$wheel" ] && xdotool keydown "$wheel"
    # The wheel turns, or comes back to the middle after the last move, within some ten frames.
    sleep 0.15
    xdotool keydown "$pedal"
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    xdotool keyup "$pedal"
    local found=0
    wait_until_still "$1" "$3" || found=$?
    [ -n "$wheel" ] && xdotool keyup "$wheel"
    # When the car has parked, the results may cover it.
    [ "$found" -eq 0 ] || return 1
    moved=$(isqrt $(((car_x - x) * (car_x - x) + (car_y - y) * (car_y - y))))
    # Short moves say little about the rate, since the car has hardly got going, and a car that ran against
    # something says nothing. The rates stay within what a slow machine and a fast one give, so that a wrong
    # one never sends the car far beyond where it was asked to go.
    if [ "$3" -ge 12 ] && [ $((moved * 4)) -ge "$3" ]; then
        local now=$((moved * 1000 / (ms - 70)))
        if [ -n "$wheel" ]; then
            turn_rate=$(((turn_rate + now) / 2))
            turn_rate=$((turn_rate < 40 ? 40 : turn_rate > 250 ? 250 : turn_rate))
        else
            straight_rate=$(((straight_rate + now) / 2))
            straight_rate=$((straight_rate < 60 ? 60 : straight_rate > 300 ? 300 : straight_rate))
        fi
    fi
}

# True once the level is over. The first bump of a game dims the level for a lesson on lives, whose plus
# must be tapped; that takes a moment to come.
level_over() {
    for _ in $(seq 8); do
        grab
        in_level && return 1
        if seen_as 1030 20 "$blue"; then
            click 1043 32
            continue
        fi
        sleep 0.25
    done
}

# drive LEVEL COLOUR X Y HEADING PLACE...
# Drives the level's car, of that colour, from where it starts (X Y HEADING) through each PLACE (x y heading,
# as the car's) to the last, which is in the bay, until the level ends.
drive() {
    level=$1 car_colour=$2 car_x=$3 car_y=$4 car_heading=$5
    shift 5
    local next=0 mode=on line steps arrived=0 stuck=0 started=$SECONDS
    # The bay is seen whole at the start; later the counters or a control may hide a side of it.
    grab
    line=$("$probe" bay "$work/screen.xwd")
    [[ $line == bay* ]] || fail "level $level shows no marked bay"
    bay_size=${line#bay }
    look || fail "level $level shows no car of colour $car_colour near $car_x,$car_y"
    for steps in $(seq 80); do
        if level_over; then
            echo "first_start.sh: level $level ended after $steps moves in $((SECONDS - started)) s"
            return 0
        fi
        line=$("$probe" steer "$work/screen.xwd" "$car_colour" "$bay_size" "$car_x" "$car_y" "$car_heading" \
            "$next" "$mode" "$@")
        if [[ $line != car* ]]; then
            look || fail "level $level lost sight of its car ($line) at $car_x,$car_y"
            continue
        fi
        echo "level $level, $steps: $line" >>"$work/moves.txt"
        local step
        read -r _ car_x car_y car_heading next mode step <<<"$line"
        if [ "$step" = arrived ]; then
            arrived=$((arrived + 1))
            [ "$arrived" -le 8 ] || fail "level $level was not won: its car stands where it was driven" \
                "($car_x,$car_y, heading $car_heading), but the level goes on"
            sleep 0.5
            continue
        fi
        arrived=0
        # When the car is not found after the move, the level may have ended, or a lesson covers it.
        if ! move $step && level_over; then
            echo "first_start.sh: level $level ended after $steps moves in $((SECONDS - started)) s"
            return 0
        fi
        # A car that has run against something goes the other way a little before it tries again.
        local asked=${step##* }
        if [ "$asked" -ge 8 ] && [ "$moved" -le 2 ]; then
            stuck=$((stuck + 1))
        else
            stuck=0
        fi
        if [ "$stuck" -ge 2 ]; then
            stuck=0
            if [[ $step == forward* ]]; then move back straight 40; else move forward straight 40; fi || true
        fi
    done
    fail "level $level was not won: after $steps moves its car stands at $car_x,$car_y, heading $car_heading"
}

start_game
wait_for "Accept on the terms" 670 560 "$green"
click 805 538
wait_for "Sign in" 670 475 "$green"
click 783 458
wait_for "Levels on the menu" 520 665 "$blue"
click 640 640
wait_for "Level 1 in the list" 320 300 "$blue"
click 640 276

# Level 1: forward along the lane into the bay at its end.
enter_level 1
drive 1 red -423 0 0 -150 0 0 0 0 0
next_level 1
# Level 2: out of the driveway and down into the road, along it, and left into the driveway beyond.
enter_level 2
drive 2 yellow -440 0 90 -440 130 90 0 150 -90 0 0 -90
next_level 2
# Level 3: right into the aisle of the car park, and left into the bay between two parked cars.
enter_level 3
drive 3 blue -761 216 -90 0 130 -90 0 0 -90
next_level 3
enter_level 4
close_window

for level in 1 2 3; do
    grep -q "Level $level {.*\"completed\": \"yes\"" "$work/data/log.txt" || fail "level $level was not won"
done
grep -q "Spawning level 4" "$work/data/log.txt" || fail "the fourth level was not opened"

# Started again, the game remembers the wins: the menu has no Play, and the statistics count three levels.
start_game
wait_for "the menu" 520 665 "$blue"
shows 200 665 "$green" && fail "the menu still offers Play"
quit_from_menu
"$playtest" run "$check" --config "$config" --data-dir "$work/data" || fail "the wins were not found again"
echo "first_start.sh: the journey held"
