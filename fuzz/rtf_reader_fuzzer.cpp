// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rtf_round_trip.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A QTextDocument needs a GUI application.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Offscreen, so no display is needed. The statics outlive every input, because QGuiApplication
    // holds a reference to argc.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_reader_fuzzer";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A non-empty fault means the round trip changed text or formats.
    const QString fault = rtfRoundTripFault(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fault));
        // Aborting makes the fuzzer keep this input as a crash.
        std::abort();
    }
    return 0;
}
