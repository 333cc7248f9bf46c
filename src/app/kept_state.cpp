// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/kept_state.h"

#include "app/running_program.h"
#include "assist/completion/word_completion.h"
#include "core/rtf/rtf_reader.h"
#include "core/words/learned_words.h"
#include "editor_window/document_watch.h"
#include "editor_window/editor_window_host.h"
#include "editor_window/form1.h"
#include "editor_window/kept_document.h"
#include "editor_window/rich_text_box.h"
#include "key_window/form2.h"
#include "key_window/key_table.h"
#include "platform/announcer.h"
#include "platform/kept_file_writer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Far more than any document or set of labels a person makes; a file beyond it is no file of ours.
constexpr qint64 LargestFile = qint64(1) << 30;

/// A reason as a sentence of its own, ending in a full stop.
QString asSentence(QString reason)
{
    reason = reason.trimmed();
    if (!reason.isEmpty() && !reason.endsWith(u'.'))
        reason += u'.';
    return reason;
}

} // namespace

KeptState::KeptState(RunningProgram &program, std::optional<StateFolder> folder, const QString &whyNot, Timing timing)
    : m_program(program)
    , m_folder(std::move(folder))
    , m_timing(timing)
{
    if (!m_folder) {
        m_notices << QStringLiteral("Der Text kann nicht aufbewahrt werden: %1 Das Programm arbeitet trotzdem; "
                                    "was Sie schreiben, ist nach dem Beenden aber verloren.")
                         .arg(asSentence(whyNot));
        return;
    }
    m_document = new KeptDocument(*program.editor().form1().richTextBox());
    m_writer = std::make_unique<KeptFileWriter>();
    connect(m_writer.get(), &KeptFileWriter::written, this, &KeptState::fileWritten);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(m_timing.quiet);
    m_longest.setSingleShot(true);
    m_longest.setInterval(m_timing.longest);
    // Between events: a step runs whenever the event loop has nothing else to do.
    m_steps.setInterval(0);
    connect(&m_quiet, &QTimer::timeout, this, &KeptState::save);
    connect(&m_longest, &QTimer::timeout, this, &KeptState::save);
    connect(&m_steps, &QTimer::timeout, this, &KeptState::writeDocumentStep);
}

KeptState::~KeptState()
{
    // The program may outlive this: it reads the words through nobody then.
    m_program.keyWindow().wordCompletion()->setLearnedWordsSource({});
}

void KeptState::restore()
{
    if (m_folder) {
        // Before the settings, which may switch "Vorschläge" on and read them at once.
        WordCompletion &completion = *m_program.keyWindow().wordCompletion();
        completion.setLearnedWordsSource([this] { return readLearnedWords(); });
        restoreSettings();
        // Only what the person changes from now on is written again.
        DocumentWatch &watch = m_program.editor().watch();
        connect(&watch, &DocumentWatch::contentsChanged, this, &KeptState::documentChanged);
        connect(&watch, &DocumentWatch::caretMoved, this, &KeptState::changed);
        connect(&m_program.keyWindow(), &Form2::acted, this, &KeptState::changed);
        connect(&completion, &WordCompletion::learned, this, [this] {
            m_wordsChanged = true;
            changed();
        });
        m_program.keyWindow().installEventFilter(this);
        m_program.editor().form1().installEventFilter(this);
    }
}

void KeptState::restoreSettings()
{
    const StateFolder::ReadResult read = m_folder->read(SettingsFile, LargestFile);
    std::optional<KeptSettings> settings;
    if (read.status == StateFolder::ReadStatus::Read) {
        QString why;
        settings = KeptSettings::fromJson(read.bytes, KeyTable::KeyCount, &why);
        if (settings)
            m_writtenSettings = read.bytes;
        else
            setAside(SettingsFile, QStringLiteral("den aufbewahrten Einstellungen"), why);
    } else if (read.status == StateFolder::ReadStatus::Unreadable) {
        setAside(SettingsFile, QStringLiteral("den aufbewahrten Einstellungen"), QStringLiteral("keine lesbare Datei"));
    }
    if (!m_folder)
        return;
    if (settings) {
        m_program.keyWindow().applySettings(settings->keyWindow);
        placeWindow(m_program.keyWindow(), settings->keyWindowPlace, true);
        placeWindow(m_program.editor().form1(), settings->editorPlace, true);
    }
    restoreDocument(settings ? settings->caret : 0);
}

void KeptState::restoreDocument(int caret)
{
    const StateFolder::ReadResult read = m_folder->read(DocumentFile, LargestFile);
    if (read.status == StateFolder::ReadStatus::Missing)
        return;
    if (read.status == StateFolder::ReadStatus::Read && Rtf::isWholeDocument(read.bytes)) {
        m_document->load(read.bytes, caret);
        return;
    }
    setAside(DocumentFile, QStringLiteral("dem aufbewahrten Text"),
             read.status == StateFolder::ReadStatus::Read ? QStringLiteral("kein ganzes RTF-Dokument")
                                                          : QStringLiteral("keine lesbare Datei"));
}

LearnedWords KeptState::readLearnedWords()
{
    if (!m_folder)
        return {};
    const StateFolder::ReadResult read = m_folder->read(WordsFile, LargestFile);
    if (read.status == StateFolder::ReadStatus::Missing)
        return {};
    QString why = QStringLiteral("keine lesbare Datei");
    if (read.status == StateFolder::ReadStatus::Read) {
        if (std::optional<LearnedWords> learned = LearnedWords::fromJson(read.bytes, &why))
            return *learned;
    }
    setAside(WordsFile, QStringLiteral("den gelernten Wörtern"), why);
    tell();
    return {};
}

void KeptState::setAside(const QString &name, const QString &what, const QString &why)
{
    const QString aside = m_folder->setAside(name);
    if (aside.isEmpty()) {
        // Written over, it would be lost: this run keeps nothing instead.
        m_notices << QStringLiteral("Die Datei mit %1 konnte nicht gelesen werden (%2) und lässt sich nicht "
                                    "beiseitelegen: %3. Damit sie erhalten bleibt, bewahrt das Programm diesmal "
                                    "nichts auf.")
                         .arg(what, why, m_folder->filePath(name));
        m_folder.reset();
        return;
    }
    m_notices << QStringLiteral("Die Datei mit %1 konnte nicht gelesen werden (%2). Das Programm hat ohne sie "
                                "neu begonnen; die alte Datei liegt unter %3.")
                     .arg(what, why, aside);
}

void KeptState::placeWindow(QWidget &window, const std::optional<WindowPlace> &place, bool withSize) const
{
    if (!place)
        return;
    // The window comes back where it was if its title bar is on a screen, where a person can take hold of
    // it; otherwise at its designed place.
    constexpr int TitleBar = 24;
    constexpr int Grip = 48;
    const QRect titleBar(place->framePosition, QSize(place->size.width(), TitleBar));
    const auto screens = QGuiApplication::screens();
    const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const QScreen *screen) {
        const QRect visible = screen->availableGeometry().intersected(titleBar);
        return visible.width() >= std::min(Grip, titleBar.width()) && visible.height() >= TitleBar / 2;
    });
    if (!reachable)
        return;
    if (withSize)
        window.resize(place->size.expandedTo(window.minimumSize()).boundedTo(window.maximumSize()));
    window.move(place->framePosition);
}

KeptSettings KeptState::currentSettings() const
{
    KeptSettings settings;
    settings.keyWindow = m_program.keyWindow().settings();
    const QWidget &keys = m_program.keyWindow();
    const QWidget &editor = m_program.editor().form1();
    settings.keyWindowPlace = WindowPlace{keys.pos(), keys.size()};
    settings.editorPlace = WindowPlace{editor.pos(), editor.size()};
    settings.caret = m_program.editor().watch().selectionEnd();
    return settings;
}

bool KeptState::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        changed();
    return QObject::eventFilter(watched, event);
}

void KeptState::changed()
{
    if (!m_folder)
        return;
    m_quiet.start();
    if (!m_longest.isActive())
        m_longest.start();
}

void KeptState::documentChanged()
{
    // A writing under way was due already and stopped for this change: it begins again at once, with the
    // change, instead of waiting its time once more. The paragraphs it wrote are kept written, so each
    // pause between clicks takes it further, also through a large document that was never written.
    if (m_steps.isActive()) {
        m_document->begin();
        return;
    }
    m_documentChanged = true;
    changed();
}

void KeptState::save()
{
    m_quiet.stop();
    m_longest.stop();
    if (!m_folder)
        return;
    writeSettingsIfChanged();
    writeWordsIfChanged();
    if (m_documentChanged) {
        m_documentChanged = false;
        m_document->begin();
        m_steps.start();
        // The first step at once: a short document is written before the next click can change it.
        writeDocumentStep();
    }
}

void KeptState::writeSettingsIfChanged()
{
    const QByteArray settings = currentSettings().toJson();
    if (settings == m_writtenSettings)
        return;
    m_writtenSettings = settings;
    ++m_writesPending;
    m_writer->write(m_folder->filePath(SettingsFile), {settings});
}

void KeptState::writeWordsIfChanged()
{
    if (!m_wordsChanged)
        return;
    m_wordsChanged = false;
    ++m_writesPending;
    // A copy shares the counts; they are written out on the writer's thread.
    m_writer->write(m_folder->filePath(WordsFile), [words = m_program.keyWindow().wordCompletion()->learnedWords()] {
        return QList<QByteArray>{words.toJson()};
    });
}

void KeptState::writeDocumentStep()
{
    if (!m_document->isWriting()) {
        m_steps.stop();
        return;
    }
    if (!m_document->writeSome(m_timing.step))
        return;
    m_steps.stop();
    ++m_writesPending;
    m_writer->write(m_folder->filePath(DocumentFile), m_document->take());
}

void KeptState::saveNow()
{
    m_quiet.stop();
    m_longest.stop();
    m_steps.stop();
    if (!m_folder)
        return;
    writeSettingsIfChanged();
    writeWordsIfChanged();
    if (m_documentChanged || m_document->isWriting()) {
        m_documentChanged = false;
        ++m_writesPending;
        m_writer->write(m_folder->filePath(DocumentFile), m_document->writeAll());
    }
    m_writer->waitForWrites();
}

bool KeptState::isIdle() const
{
    return !m_quiet.isActive() && !m_longest.isActive() && !m_steps.isActive() && !m_documentChanged &&
           !m_wordsChanged && m_writesPending == 0;
}

void KeptState::fileWritten(const QString &path, const QString &error)
{
    --m_writesPending;
    if (!error.isEmpty() && !m_toldFailure) {
        m_toldFailure = true;
        // Said at once: what the person writes from now on may be lost.
        m_notices << QStringLiteral("Der Text kann nicht aufbewahrt werden: %1 Das Programm arbeitet trotzdem; "
                                    "was Sie schreiben, ist nach dem Beenden aber verloren.")
                         .arg(asSentence(error));
        tell();
    }
    emit written(path, error);
}

void KeptState::tell()
{
    if (m_told == m_notices.size())
        return;
    const QString text = m_notices.mid(m_told).join(u' ');
    m_told = m_notices.size();
    qWarning("%s", qPrintable(text));
    // After the windows show, so that a screen reader is there to hear it.
    QTimer::singleShot(0, this, [this, text] {
        const std::unique_ptr<Announcer> announcer = systemAnnouncer();
        announcer->announce(&m_program.editor().form1(), text);
    });
}
