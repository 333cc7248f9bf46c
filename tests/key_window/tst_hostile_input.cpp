// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/hostile_inputs.h"
#include "support/program.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// A megabyte of 2^20 characters: a little over the sizes from which the program shows the busy cursor.
constexpr qsizetype Megabyte = qsizetype(1) << 20;

// The person's own text, with the caret between its two halves.
const QString Before = QStringLiteral("Anfang ");
const QString After = QStringLiteral(" Ende");

// Whether anything in the document is more than text: an image, an object or a link.
QString nonTextIn(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject)
                return QStringLiteral("an object at %1").arg(it.fragment().position());
            if (format.isAnchor() || !format.anchorHref().isEmpty())
                return QStringLiteral("a link at %1").arg(it.fragment().position());
        }
    }
    return {};
}

/// Whether the busy cursor showed while the program changed what the person sees: the document's text
/// or the keys' labels. It looks at every change, as the person would while waiting.
class BusyCursorProbe : public QObject
{
public:
    explicit BusyCursorProbe(Program &program)
    {
        connect(program.editor().document(), &QTextDocument::contentsChange, this, &BusyCursorProbe::look);
        for (int key = 0; key < KeyTable::KeyCount; ++key)
            connect(program.keys().key(key), &KeyButton::labelChanged, this, &BusyCursorProbe::look);
    }

    bool busyShown() const { return m_busyShown; }
    int changesSeen() const { return m_changesSeen; }

private:
    void look()
    {
        ++m_changesSeen;
        const QCursor *cursor = QGuiApplication::overrideCursor();
        m_busyShown = m_busyShown || (cursor && cursor->shape() == Qt::WaitCursor);
    }

    bool m_busyShown = false;
    int m_changesSeen = 0;
};

} // namespace

/// Hostile input through the whole program: huge and broken clipboard contents and labels, and RTF labels
/// that name files, URLs, objects and pictures (the table in support/hostile_inputs.cpp). The outcome is
/// always the same: no crash, the person's own text stays, what is inserted is the text the input holds
/// and nothing else, nothing is read from a file, the busy cursor shows exactly where the wait is long,
/// and the program answers again (typing in the editor continues at the caret). How long each row takes
/// is measured by bench/hostile_input_benchmark, not here; a hang ends in CTest's timeout.
class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void programSurvivesAndKeepsTheText_data();
    void programSurvivesAndKeepsTheText();
};

void TestHostileInput::programSurvivesAndKeepsTheText_data()
{
    QTest::addColumn<int>("row");
    for (qsizetype row = 0; row < HostileInputs::rows().size(); ++row)
        QTest::newRow(HostileInputs::rows().at(row).name) << int(row);
}

void TestHostileInput::programSurvivesAndKeepsTheText()
{
    QFETCH(int, row);
    using HostileInputs::Way;
    const HostileInputs::Input input = HostileInputs::rows().at(row).make(Megabyte);

    Program program;
    RichTextBox &editor = program.editor();
    editor.setSelText(Before + After);
    editor.setSelStart(int(Before.size()));
    HostileInputs::prepare(program, input);
    if (input.way == Way::Label)
        QVERIFY2(program.keys().key(40)->label() == input.text, "key 40 does not carry the label");

    const BusyCursorProbe probe(program);
    HostileInputs::act(program, input);
    if (input.way == Way::Shift) {
        for (int key = 0; key < KeyTable::KeyCount; ++key)
            QVERIFY2(program.keys().key(key)->label() == input.labelsAfter, qPrintable(QString::number(key)));
    }
    QCoreApplication::processEvents();
    QVERIFY2(probe.changesSeen() > 0 || input.inserted.isEmpty(), "the probe saw nothing change");
    QCOMPARE(probe.busyShown(), input.busy);
    QVERIFY(!QGuiApplication::overrideCursor());

    // The program answers again: typing continues at the caret, behind what was inserted. (The text is
    // compared piece by piece: a copy of a 100 MB expectation would only cost memory.)
    QTest::keyClicks(&editor, QStringLiteral("q"));
    const QString text = editor.text();
    const QStringView view(text);
    const qsizetype typed = Before.size() + input.inserted.size();
    QCOMPARE(text.size(), typed + 1 + After.size());
    QCOMPARE(view.first(Before.size()), Before);
    QVERIFY2(view.sliced(Before.size(), input.inserted.size()) == input.inserted, "the inserted text differs");
    QCOMPARE(view.sliced(typed), QStringLiteral("q") + After);
    QCOMPARE(editor.textCursor().position(), int(Before.size() + input.inserted.size() + 1));
    const QString nonText = nonTextIn(*editor.document());
    QVERIFY2(nonText.isEmpty(), qPrintable(nonText));
    QVERIFY(!text.contains(HostileInputs::namedFileText()));
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostile_input.moc"
