#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and names that display in TASTENBRETT_TEST_DISPLAY:
# tests that need X11 run only there, so they never take over the clipboard of a person's desktop.
#   scripts/with-test-display.sh COMMAND [ARGUMENTS...]
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c 'export TASTENBRETT_TEST_DISPLAY=$DISPLAY TASTENBRETT_REQUIRE_TEST_DISPLAY=1; exec "$@"' bash "$@"
