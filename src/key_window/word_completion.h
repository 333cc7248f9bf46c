// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <memory>

class Completer;
class DocumentWordTracker;
class EditorWindowHost;
class MappedWordTable;
class SuggestionStrip;
class WordTable;

/// Word completion for the key window ("Vorschläge"). While it is on, it counts the document's words,
/// fills the suggestion strip for the word at the caret after every change, and writes the word a
/// suggestion shows: it replaces the letters before the caret (and a selection, as a key does) with the
/// word and one space, in one undo step. The very next key click that types , . ! ? : or ; puts that
/// space behind the mark. Words the strip showed while the person typed the next letter instead make
/// room for others for the rest of that word. The word table is mapped on first use; while off, nothing
/// is counted or kept.
class WordCompletion : public QObject
{
    Q_OBJECT

public:
    WordCompletion(EditorWindowHost &editor, SuggestionStrip &strip, QObject *parent = nullptr);
    ~WordCompletion() override;

    /// The table to use instead of the installed one; it must outlive this. Set before switching on.
    void setWordTable(const WordTable *table);
    bool isActive() const { return m_tracker != nullptr; }
    void setActive(bool active);
    void setShiftLock(bool shiftLock);
    DocumentWordTracker *tracker() const { return m_tracker.get(); }

    /// The suggestions for the caret now.
    void refresh();
    /// A key click about to type label: true when it was typed here, by the rule for punctuation after a
    /// suggestion.
    bool typeAfterSuggestion(const QString &label);
    /// Whether a mark typed right after a suggestion goes before the suggestion's space: , . ! ? : ;
    static bool movesBeforeSuggestionSpace(QChar mark);
    /// Any other click: the space the last suggestion wrote is an ordinary space from now on.
    void otherClick();

private:
    void choose(int slot);

    EditorWindowHost &m_editor;
    SuggestionStrip &m_strip;
    const WordTable *m_table = nullptr;
    std::unique_ptr<MappedWordTable> m_mapped;
    std::unique_ptr<DocumentWordTracker> m_tracker;
    std::unique_ptr<Completer> m_completer;
    QList<QMetaObject::Connection> m_connections;
    /// The words the strip showed for the word being written while its letters were typed on past them.
    QStringList m_passedOver;
    /// The caret (-1 for a selection) and the letters before it when the strip was last filled.
    int m_shownAt = -1;
    QString m_shownFor;
    bool m_shiftLock = false;
    /// Where the caret stood after the last suggestion, while nothing has changed since; else -1.
    int m_spaceEnd = -1;
};
