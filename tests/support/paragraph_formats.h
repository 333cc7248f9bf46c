// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>
#include <QTextBlockFormat>

/// Rows of a column "format": the paragraph formats whose lines a layout must place where QTextEdit's own
/// layout puts them, each alone and all at once.
inline void addParagraphFormatRows()
{
    // Rows are added under the column "format", so this must run from a test's _data function and
    // the test reads the value with QFETCH(QTextBlockFormat, format).
    QTest::addColumn<QTextBlockFormat>("format");

    // Builds a format with one property set through a member-function pointer; `value` must
    // convert to that setter's parameter type.
    const auto with = [](auto setter, auto value) {
        QTextBlockFormat format;
        (format.*setter)(value);
        return format;
    };
    // setLineHeight takes a height and its type together, which `with` cannot pass.
    const auto spacing = [](qreal height, QTextBlockFormat::LineHeightTypes type) {
        QTextBlockFormat format;
        format.setLineHeight(height, type);
        return format;
    };
    QTest::newRow("no format") << QTextBlockFormat();
    QTest::newRow("centred") << with(&QTextBlockFormat::setAlignment, Qt::AlignHCenter);
    QTest::newRow("right") << with(&QTextBlockFormat::setAlignment, Qt::AlignRight);
    QTest::newRow("justified") << with(&QTextBlockFormat::setAlignment, Qt::AlignJustify);
    QTest::newRow("left margin") << with(&QTextBlockFormat::setLeftMargin, 40.0);
    QTest::newRow("right margin") << with(&QTextBlockFormat::setRightMargin, 60.0);
    QTest::newRow("first-line indent") << with(&QTextBlockFormat::setTextIndent, 30.0);
    QTextBlockFormat hanging;
    hanging.setLeftMargin(40);
    hanging.setTextIndent(-20);
    QTest::newRow("hanging indent") << hanging;
    // The row above already holds its own copy, so adding a right margin here changes only the
    // next row.
    hanging.setRightMargin(25);
    QTest::newRow("margins and a hanging indent") << hanging;
    // The indent level counts in steps of the document's indent width, not in pixels.
    QTest::newRow("indent level") << with(&QTextBlockFormat::setIndent, 2);
    QTest::newRow("space before") << with(&QTextBlockFormat::setTopMargin, 12.0);
    QTest::newRow("space after") << with(&QTextBlockFormat::setBottomMargin, 18.0);
    QTextBlockFormat around;
    around.setTopMargin(8);
    around.setBottomMargin(20.5);
    QTest::newRow("space before and after") << around;
    // With ProportionalHeight, 150 is a percentage of the line's natural height.
    QTest::newRow("line spacing 1.5") << spacing(150, QTextBlockFormat::ProportionalHeight);
    QTest::newRow("exact line spacing") << spacing(30, QTextBlockFormat::FixedHeight);
    // MinimumHeight only raises a line: 28 should exceed the natural height, 5 should leave it
    // unchanged.
    QTest::newRow("line spacing at least, more") << spacing(28, QTextBlockFormat::MinimumHeight);
    QTest::newRow("line spacing at least, less") << spacing(5, QTextBlockFormat::MinimumHeight);
    QTextBlockFormat everything;
    everything.setAlignment(Qt::AlignRight);
    everything.setLeftMargin(25);
    everything.setRightMargin(35);
    everything.setTextIndent(15);
    everything.setTopMargin(6);
    everything.setBottomMargin(9);
    everything.setLineHeight(120, QTextBlockFormat::ProportionalHeight);
    QTest::newRow("everything at once") << everything;
    QTextBlockFormat centredWord;
    centredWord.setAlignment(Qt::AlignHCenter);
    // The wide right margin leaves a line narrower than a word, so centring has to handle text
    // that overflows.
    centredWord.setRightMargin(300);
    QTest::newRow("centred, a word wider than the line") << centredWord;
}
