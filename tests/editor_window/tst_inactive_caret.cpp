// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor_window/rich_text_box.h"

#include <QApplication>
#include <QPalette>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdlib>

namespace {

bool near(QColor a, QColor b)
{
    constexpr int Tolerance = 60;
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= Tolerance;
}

// How many pixel rows of a narrow band around x hold the colour: a caret fills every row of its line.
int rowsWithColour(const QImage &image, int x, int top, int bottom, QColor colour)
{
    int rows = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int column = x - 1; column <= x + 1; ++column) {
            if (image.rect().contains(column, y) && near(image.pixelColor(column, y), colour)) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

bool showsCaretAt(const QImage &viewport, const QRect &caret, QColor colour)
{
    // Nearly all rows of the caret's line: the line is taller than any glyph on it.
    return rowsWithColour(viewport, caret.left(), caret.top(), caret.bottom(), colour) >= caret.height() * 4 / 5;
}

bool showsNothingAt(const QImage &viewport, const QRect &caret, QColor colour)
{
    return rowsWithColour(viewport, caret.left(), caret.top(), caret.bottom(), colour) == 0;
}

// What the window system was last given to show, not a fresh rendering: a caret left behind shows here.
QImage onScreen(RichTextBox &box)
{
    QCoreApplication::processEvents();
    const QPixmap window = box.window()->windowHandle()->screen()->grabWindow(box.window()->winId());
    const QPoint origin = box.viewport()->mapTo(box.window(), QPoint(0, 0));
    return window.toImage().copy(QRect(origin, box.viewport()->size()));
}

void showWithoutFocus(RichTextBox &box)
{
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.clearFocus();
    QVERIFY(!box.hasFocus());
}

} // namespace

class TestInactiveCaret : public QObject
{
    Q_OBJECT

private slots:
    void caretIsPaintedWithoutFocus_data();
    void caretIsPaintedWithoutFocus();
    void caretFollowsInsertionsWithoutFocus();
    void selectionKeepsItsActiveColour_data();
    void selectionKeepsItsActiveColour();
};

void TestInactiveCaret::caretIsPaintedWithoutFocus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    QTest::newRow("empty document") << QString() << 0;
    QTest::newRow("behind the last character") << QStringLiteral("Hallo") << 5;
    QTest::newRow("in an empty paragraph") << QStringLiteral("Hallo\n\nWelt") << 6;
}

void TestInactiveCaret::caretIsPaintedWithoutFocus()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    RichTextBox box;
    box.setPlainText(text);
    box.setSelStart(position);
    showWithoutFocus(box);

    const QImage viewport = box.viewport()->grab().toImage();
    const QColor ink = box.palette().color(QPalette::Active, QPalette::Text);
    const QRect caret = box.cursorRect();
    QVERIFY2(showsCaretAt(viewport, caret, ink), qPrintable(QStringLiteral("no caret at x %1").arg(caret.left())));
    // The blank space further right shows nothing: what was found is the caret, not some text.
    QVERIFY(showsNothingAt(viewport, caret.translated(60, 0), ink));
}

void TestInactiveCaret::caretFollowsInsertionsWithoutFocus()
{
    RichTextBox box;
    box.setPlainText(QStringLiteral("\n\n"));
    box.setSelStart(2);
    showWithoutFocus(box);
    const QColor ink = box.palette().color(QPalette::Active, QPalette::Text);
    const QRect third = box.cursorRect();
    QTRY_VERIFY(showsCaretAt(onScreen(box), third, ink));

    // The key window moves the caret and types there; the old place is cleared, the new one shown.
    box.setSelStart(0);
    const QRect first = box.cursorRect();
    QTRY_VERIFY(showsCaretAt(onScreen(box), first, ink));
    QVERIFY(showsNothingAt(onScreen(box), third, ink));

    box.setSelText(QStringLiteral("Hallo"));
    const QRect behindHallo = box.cursorRect();
    QVERIFY(behindHallo.left() > first.left());
    QTRY_VERIFY(showsCaretAt(onScreen(box), behindHallo, ink));
}

void TestInactiveCaret::selectionKeepsItsActiveColour_data()
{
    QTest::addColumn<bool>("paletteChangesLater");

    QTest::newRow("palette set before the editor exists") << false;
    QTest::newRow("palette changes while the editor is open") << true;
}

void TestInactiveCaret::selectionKeepsItsActiveColour()
{
    QFETCH(bool, paletteChangesLater);
    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    // A style that fades the selection of inactive windows.
    QPalette fading = original;
    fading.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 90, 200));
    fading.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    fading.setColor(QPalette::Inactive, QPalette::Highlight, QColor(210, 210, 210));
    fading.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    if (!paletteChangesLater)
        QApplication::setPalette(fading);

    RichTextBox box;
    box.setPlainText(QStringLiteral("aaaa aaaa"));
    box.setSelStart(0);
    box.setSelLength(4);
    showWithoutFocus(box);
    if (paletteChangesLater)
        QApplication::setPalette(fading);

    // The top rows of the line hold no glyph of "a": there the selection shows its background.
    QTextCursor start = box.textCursor();
    start.setPosition(0);
    QTextCursor end = box.textCursor();
    end.setPosition(4);
    const QPoint inSelection((box.cursorRect(start).left() + box.cursorRect(end).left()) / 2,
                             box.cursorRect(start).top() + 1);
    // A changed application palette reaches the widgets through the event loop.
    QTRY_COMPARE(box.viewport()->grab().toImage().pixelColor(inSelection), QColor(0, 90, 200));
}

QTEST_MAIN(TestInactiveCaret)
#include "tst_inactive_caret.moc"
