// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/document_word_tracker.h"

#include "editor_window/document_characters.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// Typing changes a few characters of one paragraph: counted at once. More than this, or a paragraph
// longer than this, is counted in portions of this size while the program waits for input.
constexpr int ImmediateCharacters = 20'000;

/// What was counted from a paragraph, given back when the paragraph changes or is deleted.
class CountedParagraph : public QTextBlockUserData
{
public:
    CountedParagraph(DocumentWords *words, DocumentWords::Record record)
        : words(words)
        , record(std::move(record))
    {}
    ~CountedParagraph() override
    {
        if (words)
            words->remove(record);
    }

    DocumentWords *words;
    DocumentWords::Record record;
};

} // namespace

DocumentWordTracker::DocumentWordTracker(QTextDocument &document, const WordTable &table, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_words(table)
    , m_pending(&document)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &DocumentWordTracker::countPortion);
    connect(&document, &QTextDocument::contentsChange, this, &DocumentWordTracker::contentsChange);
    markPending(0, document.characterCount() - 1);
}

DocumentWordTracker::~DocumentWordTracker()
{
    // The paragraphs outlive the counts: they must neither give back to them later nor keep the records.
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        if (auto *counted = dynamic_cast<CountedParagraph *>(block.userData()); counted && counted->words == &m_words) {
            counted->words = nullptr;
            block.setUserData(nullptr);
        }
    }
}

void DocumentWordTracker::contentsChange(int position, int /*removed*/, int added)
{
    // Deleted paragraphs have already given back their words; what is left is to count the paragraphs the
    // change touched.
    const QTextBlock first = m_document.findBlock(position);
    const QTextBlock last = m_document.findBlock(position + added);
    if (added <= ImmediateCharacters && first.length() <= ImmediateCharacters && last.length() <= ImmediateCharacters) {
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            countParagraph(block);
            if (block == last)
                break;
        }
        return;
    }
    markPending(first.position(), last.position() + last.length() - 1);
}

void DocumentWordTracker::countParagraph(const QTextBlock &block)
{
    auto *counted = dynamic_cast<CountedParagraph *>(block.userData());
    if (counted && counted->words == &m_words) {
        m_words.remove(counted->record);
        counted->record = m_words.add(block.text());
        return;
    }
    // A new paragraph, or one of an earlier tracker: QTextBlock::setUserData deletes the old record.
    if (counted)
        counted->words = nullptr;
    QTextBlock(block).setUserData(new CountedParagraph(&m_words, m_words.add(block.text())));
}

void DocumentWordTracker::markPending(int from, int to)
{
    if (m_pending.hasSelection()) {
        from = std::min(from, m_pending.selectionStart());
        to = std::max(to, m_pending.selectionEnd());
    }
    to = std::min(to, DocumentCharacters::length(&m_document) - 1);
    if (to <= from) {
        // Nothing but an empty paragraph.
        m_pending.clearSelection();
        countParagraph(m_document.findBlock(from));
        return;
    }
    m_pending.setPosition(from);
    m_pending.setPosition(to, QTextCursor::KeepAnchor);
    m_idle.start();
}

bool DocumentWordTracker::catchUp(qsizetype budget)
{
    qsizetype counted = 0;
    while (m_pending.hasSelection() && counted < budget) {
        const int start = m_pending.selectionStart();
        const int end = m_pending.selectionEnd();
        const QTextBlock block = m_document.findBlock(start);
        countParagraph(block);
        counted += block.length();
        const int next = block.position() + block.length();
        if (next > end || !block.next().isValid()) {
            m_pending.clearSelection();
            break;
        }
        m_pending.setPosition(next);
        m_pending.setPosition(end, QTextCursor::KeepAnchor);
    }
    return isCaughtUp();
}

void DocumentWordTracker::countPortion()
{
    if (!catchUp(ImmediateCharacters))
        m_idle.start();
}
