// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as it starts for keeping its state, in a process of its own that a test can kill.
//
//   kept_typing_child type FOLDER SEED   clicks keys without end; before each block of clicks one line
//                                        "plan BASE64" with the text they will type (UTF-8), after each
//                                        click one line "typed CHARACTERS MILLISECONDS_SINCE_EPOCH"
//   kept_typing_child report FOLDER      restores, then prints "text BASE64" (the document's plain text)
//                                        and "notice BASE64" (what the person would be told), and ends
//
// Exit codes: 0 done, 1 wrong arguments, 2 the folder or the lock could not be had, 3 a click did not type
// what was planned.

#include "app/kept_state.h"
#include "app/running_program.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/rich_text_box.h"
#include "key_window/form2.h"
#include "key_window/key_button.h"
#include "key_window/key_table.h"
#include "platform/single_instance.h"
#include "platform/state_folder.h"
#include "support/fake_clipboard.h"
#include "support/fake_font_chooser.h"

#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

namespace {

/// One line to the test at once: the process may be killed right after.
void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void complain(const QString &message)
{
    std::fprintf(stderr, "kept_typing_child: %s\n", qPrintable(message));
}

/// Clicks letter keys and now and then the return key, at a pace the seed chooses, until killed.
class Typist : public QObject
{
public:
    Typist(RunningProgram &program, quint32 seed)
        : m_program(program)
        , m_random(seed)
    {
        Form2 &keys = m_program.keyWindow();
        for (int index = 0; index < KeyTable::KeyCount; ++index) {
            const QString label = keys.key(index)->label();
            if (label.size() == 1 && label.at(0) >= u'a' && label.at(0) <= u'z')
                m_letters << index;
        }
        // Some seeds type fast, some slowly; each click's wait varies within the seed's range.
        m_shortestWait = int(m_random.bounded(10, 40));
        m_longestWait = m_shortestWait + int(m_random.bounded(5, 40));
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Typist::clickNext);
    }

    bool start()
    {
        if (m_letters.isEmpty()) {
            complain(QStringLiteral("no key is labelled with a letter a to z"));
            return false;
        }
        if (!document().isEmpty()) {
            complain(QStringLiteral("the folder held a document already"));
            return false;
        }
        m_timer.start(0);
        return true;
    }

private:
    /// What a planned click types: -1 is the return key, which writes two paragraph breaks.
    static constexpr int Return = -1;
    QString textOf(int click) const
    {
        return click == Return ? QStringLiteral("\n\n") : m_program.keyWindow().key(click)->label();
    }

    QString document() const { return m_program.editor().form1().richTextBox()->toPlainText(); }

    /// The next clicks, said before any of them is made: whatever the document holds at a kill is a
    /// prefix of the plans said so far.
    void planMore()
    {
        constexpr int BlockClicks = 64;
        QString text;
        for (int step = 0; step < BlockClicks; ++step) {
            const int click = m_random.bounded(12) == 0 ? Return : m_letters.at(m_random.bounded(m_letters.size()));
            m_planned << click;
            text += textOf(click);
        }
        say("plan " + text.toUtf8().toBase64());
    }

    void clickNext()
    {
        if (m_next == m_planned.size())
            planMore();
        const int click = m_planned.at(m_next++);
        if (click == Return)
            m_program.keyWindow().returnButton()->click();
        else
            m_program.keyWindow().key(click)->click();
        m_typed += textOf(click);
        const QString now = document();
        if (now != m_typed) {
            complain(QStringLiteral("after click %1 the document reads \"%2\", not \"%3\"")
                         .arg(QString::number(m_next), now, m_typed));
            QCoreApplication::exit(3);
            return;
        }
        say("typed " + QByteArray::number(now.size()) + ' ' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
        m_timer.start(int(m_random.bounded(m_shortestWait, m_longestWait + 1)));
    }

    RunningProgram &m_program;
    QRandomGenerator m_random;
    QList<int> m_letters;
    QList<int> m_planned;
    qsizetype m_next = 0;
    QString m_typed;
    int m_shortestWait = 0;
    int m_longestWait = 0;
    QTimer m_timer;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tastenbrett"));
    const QStringList arguments = QApplication::arguments();
    const QString mode = arguments.value(1);
    bool seedRead = false;
    const quint32 seed = arguments.value(3).toUInt(&seedRead);
    if (!((mode == QLatin1String("type") && arguments.size() == 4 && seedRead) ||
          (mode == QLatin1String("report") && arguments.size() == 3))) {
        complain(QStringLiteral("usage: kept_typing_child type FOLDER SEED | report FOLDER"));
        return 1;
    }

    // As the program starts: the folder prepared, the lock taken, then the state restored into the windows.
    StateFolder folder(arguments.at(2));
    if (!folder.prepare()) {
        complain(folder.error());
        return 2;
    }
    SingleInstance instance(folder.path());
    if (instance.start() != SingleInstance::Role::First) {
        complain(QStringLiteral("the lock in %1 could not be had").arg(folder.path()));
        return 2;
    }
    FakeClipboard clipboard;
    FakeFontChooser fontChooser;
    RunningProgram program(clipboard, fontChooser);
    KeptState kept(program, folder);
    kept.restore();

    if (mode == QLatin1String("report")) {
        say("text " + program.editor().form1().richTextBox()->toPlainText().toUtf8().toBase64());
        say("notice " + kept.notice().toUtf8().toBase64());
        return 0;
    }

    program.show();
    kept.tell();
    Typist typist(program, seed);
    if (!typist.start())
        return 2;
    return QApplication::exec();
}
