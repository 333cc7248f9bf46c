# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Stands in for a test whose program is missing: it skips with the reason, or fails under ./test
# (TASTENBRETT_NO_SKIPS), where every test must run.
#   cmake -DREASON=TEXT -P missing_program.cmake
if(DEFINED ENV{TASTENBRETT_NO_SKIPS})
    message(FATAL_ERROR "FAIL: ${REASON}")
endif()
message(STATUS "SKIP: ${REASON}")
