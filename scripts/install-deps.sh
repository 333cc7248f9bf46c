#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that are missing for a role: "run" (build and start the program), "test"
# (build and run every test, the sanitizer build, the fuzzer, the virtual X display with its accessibility
# bus, the screen reader Orca with its speech server and a window manager, the programs the
# interoperability checks compare with, and the validators of the menu entry, metainfo and Debian
# package), "bench" (bench/run) or "screenshot" (scripts/screenshot.sh). Uses sudo when not root.
set -euo pipefail

role=${1:-run}
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libicu-dev
          qt6-translations-l10n fonts-dejavu-core unicode-cldr-core zlib1g-dev
          # Symbola: the control pictures (␀ … ␟, ␡) that the list and the keys show for invisible characters
          fonts-symbola
          # German text and words that the word table of "Vorschläge" is counted from while building
          wngerman manpages-de debian-reference-de debian-edu-doc-de dict-de-en freeciv-data)
if [ "$role" = test ]; then
    packages+=(xvfb xauth xclip clang libclang-rt-14-dev libbenchmark-dev libxcb-damage0-dev fonts-liberation2
               libreoffice-writer-nogui pandoc at-spi2-core dbus-x11 python3-pyatspi xdotool
               orca speech-dispatcher speech-dispatcher-audio-plugins openbox locales
               desktop-file-utils appstream lintian dpkg-dev reuse weston qt6-wayland klavaro)
elif [ "$role" = bench ]; then
    # klavaro: its German typing text is what bench/entry types (never a source of the word table).
    packages+=(xvfb xauth libbenchmark-dev libxcb-damage0-dev klavaro)
elif [ "$role" = screenshot ]; then
    packages+=(xvfb xauth xdotool imagemagick openbox)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "These Debian packages are missing: ${missing[*]}" >&2
        echo "Installing them needs root, and sudo is not available. Install them as root, then run this again:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
    # sudo drops the environment, so the variable travels through env.
    as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
