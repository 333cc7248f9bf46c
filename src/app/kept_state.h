// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/kept_settings.h"
#include "platform/state_folder.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class KeptDocument;
class LearnedWords;
class KeptFileWriter;
class QWidget;
class RunningProgram;

/// When KeptState writes.
struct KeptStateTiming
{
    /// How long after the last change the changes are written.
    std::chrono::milliseconds quiet{1000};
    /// How long after the first change not yet written they are written, changes or not.
    std::chrono::milliseconds longest{2000};
    /// How long a step of writing the document may hold up the events.
    std::chrono::nanoseconds step{std::chrono::milliseconds(1)};
};

/// Keeps what a person made between runs, so that nothing is lost when the program ends or crashes: the
/// document as an RTF file (document.rtf), and the labels, the settings, the windows' places and the caret
/// as JSON (settings.json), and the words the person wrote with "Vorschläge" on, counted (words.json), all in
/// the state folder. restore() reads them into the windows before they
/// show. Changes are written a short while after the last one, and at the latest a little longer after the
/// first, so typing without a pause is kept too; the document is written in steps between events and the
/// files on a thread of their own, so keeping never holds up a click. A file that cannot be read is set
/// aside under another name and the person is told once; with nowhere to keep things the program runs on
/// and says so once.
class KeptState : public QObject
{
    Q_OBJECT

public:
    using Timing = KeptStateTiming;

    static inline const QString DocumentFile = QStringLiteral("document.rtf");
    static inline const QString SettingsFile = QStringLiteral("settings.json");
    static inline const QString WordsFile = QStringLiteral("words.json");

    /// Keeps the program's state in `folder`, which is prepared already; without one, it keeps nothing,
    /// and `whyNot` says why.
    KeptState(RunningProgram &program, std::optional<StateFolder> folder, const QString &whyNot = {},
              Timing timing = Timing());
    ~KeptState() override;

    /// Reads what was kept into the windows, before they show.
    void restore();
    /// Writes what is not kept yet, on this thread, and waits until it is on disk: the program's end.
    void saveNow();
    /// Tells the person, in the editor's status line, what they should know about keeping; once.
    void tell();

    /// What tell() says: files set aside, or why nothing is kept. Empty when all is well.
    QString notice() const { return m_notices.join(u' '); }
    bool isKeeping() const { return m_folder.has_value(); }
    /// Whether everything is written as it stands now.
    bool isIdle() const;

signals:
    /// A kept file was written to disk, or writing it failed (then error is not empty).
    void written(const QString &path, const QString &error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restoreSettings();
    void restoreDocument(int caret);
    /// The words the person wrote in earlier runs; read when "Vorschläge" first comes on.
    LearnedWords readLearnedWords();
    void placeWindow(QWidget &window, const std::optional<WindowPlace> &place, bool withSize) const;
    KeptSettings currentSettings() const;
    void setAside(const QString &name, const QString &what, const QString &why);

    void changed();
    void documentChanged();
    void save();
    void writeSettingsIfChanged();
    void writeWordsIfChanged();
    void writeDocumentStep();
    void fileWritten(const QString &path, const QString &error);

    RunningProgram &m_program;
    std::optional<StateFolder> m_folder;
    const Timing m_timing;
    KeptDocument *m_document = nullptr;
    std::unique_ptr<KeptFileWriter> m_writer;
    QTimer m_quiet;
    QTimer m_longest;
    QTimer m_steps;
    bool m_documentChanged = false;
    bool m_wordsChanged = false;
    int m_writesPending = 0;
    QByteArray m_writtenSettings;
    QStringList m_notices;
    bool m_toldFailure = false;
    /// How many of the notices were told.
    qsizetype m_told = 0;
};
