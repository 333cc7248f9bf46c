// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/program.h"

#include <QList>
#include <QString>

#include <functional>

/// Huge and broken inputs, each with what the program must make of it: one table for the test that
/// checks the outcome (tst_hostile_input) and the benchmark that times it (hostile_input_benchmark).
namespace HostileInputs {

/// How the input reaches the program.
enum class Way {
    Paste,        // another program put `text` on the clipboard as text; the person clicks "Einfügen"
    PasteRtfOnly, // another program put `text` on the clipboard as RTF only, without text; "Einfügen"
    PasteHtml,    // another program put `text` on the clipboard as HTML, with "Bild" as its text; "Einfügen"
    Label,        // `text` becomes key 40's label through the field and "Neu belegen"; key 40 is clicked
    Shift,        // all 51 keys carry `text`; the person clicks "Shift"
};

/// One hostile input at its size, and the outcome.
struct Input
{
    Way way = Way::Paste;
    QString text;
    /// What the document gains, at the caret.
    QString inserted;
    /// For Way::Shift: every key's label afterwards.
    QString labelsAfter;
    /// Whether the busy cursor shows while the program works, at the tests' size of a megabyte (2^20
    /// characters; the benchmark's smaller sizes may stay under the program's limits).
    bool busy = false;
};

struct Row
{
    /// The row's name in the test.
    const char *name;
    /// The row's id in bench/run's table ("hostile07"), or nullptr for a row only the test checks.
    const char *benchmarkId;
    /// The input with a megabyte of the given number of characters.
    std::function<Input(qsizetype megabyte)> make;
};

const QList<Row> &rows();

/// The text of the files that hostile documents name; it must never reach the document.
QString namedFileText();

/// Puts the input where the person's click will find it: on the clipboard, or on the keys.
void prepare(Program &program, const Input &input);
/// The person's click that hands the program the input.
void act(Program &program, const Input &input);

} // namespace HostileInputs
