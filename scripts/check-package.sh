#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks what a person installs. Builds the release preset and
#   1. installs it into a scratch prefix: desktop-file-validate and appstreamcli validate the menu entry
#      and the AppStream metainfo there, and the metainfo, the menu entry and the icon name each other;
#   2. makes the Debian package with cpack: lintian must report no errors, the package must name its
#      section, maintainer, description and the libraries dpkg-shlibdeps found, and recommend Qt's German
#      translations and SVG plugins;
#   3. unpacks the package with dpkg-deb -x: the program, the menu entry, the metainfo and the icon must
#      sit where desktops look for them.
# Exits non-zero on the first failure. Needs desktop-file-utils, appstream, lintian and dpkg-dev
# (scripts/install-deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "check-package: $*" >&2
    exit 1
}

# Runs a validator and fails on any complaint, not only on errors.
clean() {
    local output
    output=$("$@" 2>&1) || fail "$* failed:"$'\n'"$output"
    if [ -n "$output" ] && ! grep -q 'Validation was successful' <<<"$output"; then
        fail "$* complains:"$'\n'"$output"
    fi
}

# The files every Linux install must hold, below a prefix ($1) whose share/ holds them.
check_tree() {
    local root=$1 what=$2
    [ -x "$root/bin/tastenbrett" ] || fail "$what: no program at bin/tastenbrett"
    local entries=("$root"/share/applications/*.desktop)
    [ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "$what: not exactly one menu entry in share/applications"
    id=$(basename "${entries[0]}" .desktop)
    desktop=${entries[0]}
    metainfo=$root/share/metainfo/$id.metainfo.xml
    icon=$root/share/icons/hicolor/scalable/apps/$id.svg
    [ -f "$metainfo" ] || fail "$what: no metainfo at share/metainfo/$id.metainfo.xml"
    [ -f "$icon" ] || fail "$what: no icon at share/icons/hicolor/scalable/apps/$id.svg"
    grep -qx "Icon=$id" "$desktop" || fail "$what: the menu entry does not name the icon $id"
    grep -qx "Exec=tastenbrett" "$desktop" || fail "$what: the menu entry does not start tastenbrett"
    grep -q "<id>$id</id>" "$metainfo" || fail "$what: the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "$what: the metainfo does not launch $id.desktop"
    # What software centres show, which appstreamcli does not insist on.
    for element in '<summary xml:lang="de">' '<content_rating ' '<screenshot ' '<binary>tastenbrett</binary>'; do
        grep -qF "$element" "$metainfo" || fail "$what: the metainfo lacks $element"
    done
}

echo "-- release build"
# A fresh configure, so the cache shows what this configure looked up: the release build needs neither
# Qt Test nor Google Benchmark.
cmake --preset release --fresh >/dev/null
for package in Qt6Test benchmark; do
    ! grep -q "^${package}_DIR:" build-release/CMakeCache.txt \
        || fail "the release build looks up $package, which only tests and benchmarks need"
done
cmake --build --preset release -j "$(nproc)"

echo "-- cmake --install into a scratch prefix"
cmake --install build-release --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix" "cmake --install"
clean desktop-file-validate "$desktop"
clean appstreamcli validate --no-net --explain "$metainfo"
# The whole tree: the metainfo's launchable must be a menu entry that is installed beside it.
clean appstreamcli validate-tree --no-net --explain "$scratch/prefix"
echo "   $id: menu entry, metainfo and icon valid"

echo "-- cpack -G DEB"
output=$(cd build-release && cpack -G DEB -B "$scratch/package" 2>&1) || fail "cpack -G DEB failed:"$'\n'"$output"
packages=("$scratch"/package/tastenbrett_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack made no tastenbrett_*.deb"
package=${packages[0]}
echo "   $(basename "$package")"

echo "-- lintian"
status=0
report=$(lintian --fail-on error --display-info "$package" 2>&1) || status=$?
# lintian warns when it runs as root (as CI may); that is no finding about the package.
grep -v '^running with root privileges' <<<"$report" || true
[ $status -eq 0 ] || fail "lintian reports errors in $(basename "$package") (exit status $status)"

field() { dpkg-deb -f "$package" "$1"; }
for name in Section Maintainer Description; do
    [ -n "$(field "$name")" ] || fail "the package has no $name field"
done
grep -qF "<release version=\"$(field Version)\"" "$metainfo" \
    || fail "the metainfo has no release entry for the package's version $(field Version)"
# The libraries it links, and the font that draws the list's stand-ins for control characters.
for library in libqt6widgets6 libqt6gui6 libqt6network6 libqt6core6 'libicu[0-9]+' fonts-symbola; do
    grep -Eq "(^|, )$library( |,|$)" <<<"$(field Depends)" || fail "Depends lacks $library: $(field Depends)"
done
for recommended in qt6-translations-l10n qt6-wayland; do
    grep -Eq "(^|, )$recommended( |,|$)" <<<"$(field Depends), $(field Recommends)" \
        || fail "neither Depends nor Recommends names $recommended"
done

echo "-- dpkg-deb -x"
dpkg-deb -x "$package" "$scratch/unpacked"
check_tree "$scratch/unpacked/usr" "the package"
for doc in copyright changelog.gz; do
    [ -f "$scratch/unpacked/usr/share/doc/tastenbrett/$doc" ] || fail "the package has no usr/share/doc/tastenbrett/$doc"
done
echo "   usr/bin/tastenbrett, usr/share/applications, usr/share/metainfo and usr/share/icons/hicolor/scalable/apps in place"
