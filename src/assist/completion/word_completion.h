// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class Completer;
class DocumentWatch;
class DocumentWordTracker;
class LearnedWords;
class MappedWordTable;
class RichTextSurface;
class WordTable;

/// Word completion ("Vorschläge"), without its buttons. While it is on, it counts the document's words,
/// offers the words for the caret after every change (suggestionsChanged), and writes the word a
/// suggestion shows: it replaces the word the caret stands in (and a selection, as a key does) with the
/// word and one space, in one undo step. The very next key click that types , . ! ? : or ; puts that
/// space behind the mark; any other action ends that rule (endSpaceRule). Words offered while the person
/// typed the next letter instead make room for others for the rest of that word; those still offered keep
/// their places, so that a word the person has found does not move to another button. The word table is mapped
/// on first use; while off, nothing is counted or kept.
class WordCompletion : public QObject
{
    Q_OBJECT

public:
    WordCompletion(RichTextSurface &document, DocumentWatch &watch, QObject *parent = nullptr);
    ~WordCompletion() override;

    /// The table to use instead of the installed one; it must outlive this. Set before switching on.
    void setWordTable(const WordTable *table);
    bool isActive() const { return m_tracker != nullptr; }
    void setActive(bool active);
    void setShiftLock(bool shiftLock);
    DocumentWordTracker *tracker() const { return m_tracker.get(); }

    /// The words offered for the caret now, in the strip's places, at most Completer::MaxSuggestions: a
    /// place left empty is an empty string. A word offered again after the next letter keeps its place.
    QStringList suggestions() const { return m_suggestions; }
    /// Offers the words for the caret now.
    void refresh();
    /// Writes the word offered in this place, if any.
    void choose(int place);

    /// Where the words learned in earlier runs come from: read when completion first comes on, so that with
    /// it off nothing is read.
    void setLearnedWordsSource(std::function<LearnedWords()> read);
    /// The person's own words and pairs, from earlier runs and this one: only what the person wrote with the
    /// keys or took from the strip while completion was on, never pasted text.
    const LearnedWords &learnedWords() const { return *m_learned; }
    /// A key typed at the caret: a word it ended is learned.
    void keyTyped();

    /// Ends the rule for punctuation after a suggestion, as every action of the key window does first.
    /// Returns where the caret stood behind the suggestion's space, or -1 when the rule was not on.
    int endSpaceRule();
    /// A key about to type label, right after a suggestion whose space ended at spaceEnd (from
    /// endSpaceRule): true when it was typed here, before that space.
    bool typeBeforeSuggestionSpace(const QString &label, int spaceEnd);
    /// Whether a mark typed right after a suggestion goes before the suggestion's space: , . ! ? : ;
    static bool movesBeforeSuggestionSpace(QChar mark);

signals:
    /// The words offered for the caret changed.
    void suggestionsChanged(const QStringList &words);
    /// A word was learned.
    void learned();

private:
    void setSuggestions(const QStringList &words);
    void learn(const QString &word, const QString &previous);

    RichTextSurface &m_document;
    DocumentWatch &m_watch;
    const WordTable *m_table = nullptr;
    std::unique_ptr<MappedWordTable> m_mapped;
    std::unique_ptr<DocumentWordTracker> m_tracker;
    std::unique_ptr<Completer> m_completer;
    QList<QMetaObject::Connection> m_connections;
    QStringList m_suggestions;
    /// The words offered for the word being written while its letters were typed on past them.
    QStringList m_passedOver;
    /// The caret (-1 for a selection) and the letters before it when the words were last offered.
    int m_shownAt = -1;
    QString m_shownFor;
    bool m_shiftLock = false;
    std::function<LearnedWords()> m_readLearned;
    std::unique_ptr<LearnedWords> m_learned;
    bool m_learnedRead = false;
    /// Where the caret stood after the last suggestion, while nothing has changed since; else -1.
    int m_spaceEnd = -1;
};
