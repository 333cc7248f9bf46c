#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts tastenbrett on a virtual X display with a window manager, composes "Grüße aus Köln" by clicking
# its keys (giving two blank keys a space and "ß" first, as a person does with "Neu belegen"), and saves
# a picture of both windows to docs/screenshot.png, the picture the README and the metainfo show. Then it
# turns on scanning ("Abtasten") and saves the key window with its first row lit to docs/scanning.png.
#   scripts/screenshot.sh [PROGRAM]   PROGRAM defaults to the release build, which this script builds
set -euo pipefail
cd "$(dirname "$0")/.."

output=docs/screenshot.png
scanning_output=docs/scanning.png

if [ -z "${TASTENBRETT_SCREENSHOT_DISPLAY:-}" ]; then
    # Install what is missing, build, and run this script again on a virtual display of its own.
    scripts/install-deps.sh screenshot
    program=${1:-}
    if [ -z "$program" ]; then
        cmake --preset release >/dev/null
        cmake --build --preset release
        program=build-release/src/app/tastenbrett
    fi
    mkdir -p docs
    exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" env TASTENBRETT_SCREENSHOT_DISPLAY=1 "$0" "$program"
fi
program=$1

openbox >/dev/null 2>&1 &
window_manager=$!
# A first start, as the program shows itself when nothing is kept.
XDG_STATE_HOME=$(mktemp -d) "$program" >/dev/null 2>&1 &
tastenbrett=$!
trap 'kill $tastenbrett $window_manager 2>/dev/null || true' EXIT

keys=$(xdotool search --sync --onlyvisible --name '^Tastatur$' | head -n 1)
editor=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
sleep 1

# Clicks the middle of a control of the key window, given in twips as the window's layout is (15 twips
# are one pixel).
click_twips() {
    local left=$1 top=$2 width=$3 height=$4
    xdotool mousemove --window "$keys" $(((left + width / 2) / 15)) $(((top + height / 2) / 15)) click 1
    sleep 0.2
}

# Key index → its place: four rows, the last one narrower in pitch.
click_key() {
    local index=$1
    if [ "$index" -le 11 ]; then
        click_twips $((120 + 600 * index)) 120 495 495
    elif [ "$index" -le 23 ]; then
        click_twips $((240 + 600 * (index - 12))) 840 495 495
    elif [ "$index" -le 34 ]; then
        click_twips $((120 + 600 * (index - 24))) 1560 495 495
    else
        click_twips $((240 + 480 * (index - 35))) 2160 495 495
    fi
}
shift_key() { click_twips 6720 1560 1215 495; }
reassign() { click_twips 600 3120 1215 375; }

# Gives a blank key a label typed into the list's field.
label_key() {
    local index=$1 text=$2
    click_twips 0 3120 400 330
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 "$text"
    reassign
    click_key "$index"
}

label_key 35 " "
label_key 36 "ß"

# Letters by key index, as on a German typewriter: q w e r t z u i o p ü + / a s d f g h j k l ö ä #.
declare -A index=([q]=0 [w]=1 [e]=2 [r]=3 [t]=4 [z]=5 [u]=6 [i]=7 [o]=8 [p]=9 [ü]=10
                  [a]=12 [s]=13 [d]=14 [f]=15 [g]=16 [h]=17 [j]=18 [k]=19 [l]=20 [ö]=21 [ä]=22
                  [y]=25 [x]=26 [c]=27 [v]=28 [b]=29 [n]=30 [m]=31 [" "]=35 [ß]=36)
type_text() {
    local text=$1 character
    for ((position = 0; position < ${#text}; ++position)); do
        character=${text:position:1}
        click_key "${index[$character]}"
    done
}

shift_key
type_text "g"
shift_key
type_text "rüße aus "
shift_key
type_text "k"
shift_key
type_text "öln"
sleep 0.5

# Both windows with their frames: the whole screen, trimmed to what is not background.
import -window root -silent miff:- \
    | convert miff:- -trim +repage -bordercolor black -border 8 -strip -colors 128 "png8:$output"
echo "saved $output ($(stat -c %s "$output") bytes), showing windows $keys and $editor"

# "Abtasten" lights the first row at once: the keys q to +, the return key and the delete key. The longest
# wait time (set with "+" while "Verweilen" is on; while scanning, a click is the switch) keeps it lit for
# the seconds that taking the picture may need.
click_twips 6780 3120 915 375
for _ in $(seq 8); do click_twips 8040 2160 495 495; done
click_twips 6780 3120 915 375
click_twips 7800 3120 915 375
xdotool mousemove 0 0
sleep 0.3
import -window "$keys" -silent miff:- | convert miff:- -strip -colors 128 "png8:$scanning_output"
echo "saved $scanning_output ($(stat -c %s "$scanning_output") bytes), the key window while scanning"
