#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a virtual X display of its own and names that display in TASTENBRETT_TEST_DISPLAY:
# tests that need X11 run only there, so they never take over the clipboard of a person's desktop.
# The display also gets a D-Bus session bus of its own with the accessibility bus (AT-SPI) running and
# turned on, as on a desktop where a screen reader is in use. Beside it runs a headless Wayland
# compositor (weston, without a seat, as on a machine without input devices), named in
# TASTENBRETT_TEST_WAYLAND_DISPLAY for the tests that run the program as a Wayland client; WAYLAND_DISPLAY
# stays unset, so nothing else takes it. All of it ends with the command.
#   scripts/with-test-display.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [ "${1:-}" = --on-test-display ]; then
    shift
    launcher=
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [ -x "$candidate" ] && launcher=$candidate && break
    done
    if [ -n "$launcher" ]; then
        # --a11y=1 sets the bus's IsEnabled, which tells toolkits that assistive technology listens.
        "$launcher" --launch-immediately --a11y=1 2>/dev/null &
        launcher_pid=$!
        trap 'kill "$launcher_pid" 2>/dev/null || true; wait "$launcher_pid" 2>/dev/null || true' EXIT
        for _ in $(seq 100); do
            dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
            sleep 0.1
        done
    else
        echo "with-test-display.sh: at-spi-bus-launcher (Debian package at-spi2-core) is missing;" \
            "tests of the accessibility tree will fail" >&2
    fi
    status=0
    "$@" || status=$?
    exit "$status"
fi

# The server picks a display number that is free for all of its sockets (-displayfd): a number free only
# in this machine's /tmp may still be taken on the abstract socket by a display of another sandbox, and
# clients would then reach that one.
work=$(mktemp -d)
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
if ! read -r -t 30 number <"$work/display"; then
    echo "with-test-display.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$number TASTENBRETT_TEST_DISPLAY=:$number

# Wayland sockets live in XDG_RUNTIME_DIR; where a session has none (CI, root), the run makes its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
wayland_socket=tastenbrett-test-$$
if command -v weston >/dev/null 2>&1; then
    weston --backend=headless-backend.so --use-pixman --idle-time=0 --socket="$wayland_socket" \
        --log="$work/weston.log" >/dev/null 2>&1 &
    weston_pid=$!
    trap 'kill "$xvfb_pid" "$weston_pid" 2>/dev/null || true; wait "$xvfb_pid" "$weston_pid" 2>/dev/null || true
          rm -rf "$work"' EXIT
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ] && break
        sleep 0.1
    done
    if [ -S "$XDG_RUNTIME_DIR/$wayland_socket" ]; then
        export TASTENBRETT_TEST_WAYLAND_DISPLAY=$wayland_socket
    else
        echo "with-test-display.sh: weston did not start; the Wayland tests will fail:" >&2
        cat "$work/weston.log" >&2 || true
    fi
else
    echo "with-test-display.sh: weston (Debian package weston) is missing; the Wayland tests will fail" >&2
fi
status=0
dbus-run-session -- "$0" --on-test-display "$@" || status=$?
exit "$status"
