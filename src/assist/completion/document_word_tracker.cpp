// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assist/completion/document_word_tracker.h"

#include "editor_window/document_watch.h"
#include "editor_window/paragraph_slots.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

/// What was counted from a paragraph, piece by piece from its start; given back when the paragraph
/// changes or is deleted.
class CountedParagraph : public ParagraphRecord
{
public:
    struct Piece
    {
        int start = 0;
        int length = 0;
        DocumentWords::Record words;
        int end() const { return start + length; }
    };

    explicit CountedParagraph(std::weak_ptr<DocumentWords> words)
        : m_words(std::move(words))
    {}
    ~CountedParagraph() override { clear(); }

    /// How far from the paragraph's start the pieces reach.
    int counted() const { return pieces.empty() ? 0 : pieces.back().end(); }
    void clear()
    {
        removeWords(0, pieces.size());
        pieces.clear();
    }
    void removeWords(size_t first, size_t last)
    {
        if (const std::shared_ptr<DocumentWords> words = m_words.lock()) {
            for (size_t index = first; index < last; ++index)
                words->remove(pieces[index].words);
        }
    }

    std::vector<Piece> pieces;

private:
    std::weak_ptr<DocumentWords> m_words;
};

/// Where the piece that begins the text ends: all of it when short and it ends where a piece may end (the
/// paragraph's end, or the start of a piece that stays), else after the last sentence end in the piece's
/// reach (so the next piece begins a sentence, as its words are counted), or else after its last space.
qsizetype pieceEnd(QStringView text, bool endsAtCut)
{
    constexpr qsizetype Reach = DocumentWordTracker::PieceCharacters;
    if (text.size() <= Reach && endsAtCut)
        return text.size();
    const qsizetype reach = std::min(Reach, text.size());
    qsizetype space = -1;
    for (qsizetype at = reach - 1; at > reach / 2; --at) {
        if (text[at] != u' ')
            continue;
        if (space < 0)
            space = at + 1;
        const QChar before = text[at - 1];
        if (before == u'.' || before == u'!' || before == u'?')
            return at + 1;
    }
    if (space > 0)
        return space;
    // No space at all: cut anywhere but inside a surrogate pair.
    return text[reach - 1].isHighSurrogate() && reach > 1 ? reach - 1 : reach;
}

} // namespace

DocumentWordTracker::DocumentWordTracker(DocumentWatch &watch, const WordTable &table, QObject *parent)
    : QObject(parent)
    , m_watch(watch)
    , m_words(std::make_shared<DocumentWords>(table))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &DocumentWordTracker::countPortion);
    connect(&watch, &DocumentWatch::contentsChange, this, &DocumentWordTracker::contentsChange);
    markPending(0, watch.length());
}

DocumentWordTracker::~DocumentWordTracker()
{
    // The records outlive nothing of ours: with the counts gone, deleting them gives nothing back.
    m_words.reset();
    m_watch.clearParagraphRecords();
}

void DocumentWordTracker::contentsChange(int position, int removed, int added)
{
    // The waiting stretch follows the edit.
    const auto moved = [&](int at) {
        if (at <= position)
            return at;
        return at >= position + removed ? at + added - removed : position + added;
    };
    m_pendingFrom = moved(m_pendingFrom);
    m_pendingTo = moved(m_pendingTo);
    if (recountAround(position, removed, added))
        return;
    // Deleted paragraphs have already given back their words; what is left is to count the paragraphs the
    // change touched.
    const DocumentWatch::Paragraph first = m_watch.paragraphAt(position);
    const DocumentWatch::Paragraph last = m_watch.paragraphAt(position + added);
    if (last.end() - first.start <= PortionCharacters) {
        for (int start = first.start; start <= last.start;) {
            countWhole(start);
            start = m_watch.paragraphAt(start).end() + 1;
        }
        return;
    }
    markPending(first.start, last.end());
}

bool DocumentWordTracker::recountAround(int position, int removed, int added)
{
    // A change inside one paragraph that was counted whole: only the pieces it touched are counted again.
    const DocumentWatch::Paragraph paragraph = m_watch.paragraphAt(position);
    if (position + added > paragraph.end())
        return false;
    auto *counted = static_cast<CountedParagraph *>(m_watch.paragraphRecord(position));
    if (!counted || counted->counted() + added - removed != paragraph.length)
        return false;
    if (m_pendingFrom < m_pendingTo && m_pendingFrom <= paragraph.end() && m_pendingTo >= paragraph.start)
        return false;
    auto &pieces = counted->pieces;
    const int from = position - paragraph.start;
    const int to = from + removed;
    // The pieces the change touched, also one it only borders: a word may have grown across their border.
    const auto firstTouched = std::find_if(pieces.begin(), pieces.end(),
                                           [&](const CountedParagraph::Piece &piece) { return piece.end() >= from; });
    const auto endTouched = std::find_if(firstTouched, pieces.end(),
                                         [&](const CountedParagraph::Piece &piece) { return piece.start > to; });
    const int regionStart = firstTouched == pieces.end() ? from : firstTouched->start;
    const int regionEnd = (endTouched == firstTouched ? to : std::prev(endTouched)->end()) + added - removed;
    if (regionEnd - regionStart > PortionCharacters)
        return false;
    counted->removeWords(size_t(firstTouched - pieces.begin()), size_t(endTouched - pieces.begin()));
    for (auto piece = endTouched; piece != pieces.end(); ++piece)
        piece->start += added - removed;
    std::vector<CountedParagraph::Piece> recounted;
    const QString text = m_watch.textBetween(paragraph.start + regionStart, paragraph.start + regionEnd);
    for (qsizetype at = 0; at < text.size() || (text.isEmpty() && recounted.empty());) {
        const QStringView rest = QStringView(text).mid(at);
        const qsizetype length = pieceEnd(rest, true);
        recounted.push_back({regionStart + int(at), int(length), m_words->add(rest.left(length))});
        m_charactersCounted += length;
        at += length;
        if (length == 0)
            break;
    }
    const auto insertAt = pieces.erase(firstTouched, endTouched);
    pieces.insert(insertAt, std::make_move_iterator(recounted.begin()), std::make_move_iterator(recounted.end()));
    return true;
}

int DocumentWordTracker::countFrom(int start, qsizetype budget)
{
    const DocumentWatch::Paragraph paragraph = m_watch.paragraphAt(start);
    auto *counted = static_cast<CountedParagraph *>(m_watch.paragraphRecord(start));
    if (!counted) {
        auto record = std::make_unique<CountedParagraph>(m_words);
        counted = record.get();
        m_watch.setParagraphRecord(start, std::move(record));
    }
    // Counting goes on from where it stopped, or starts the paragraph afresh.
    if (start == paragraph.start || counted->counted() != start - paragraph.start) {
        counted->clear();
        start = paragraph.start;
    }
    // Counted to its end already.
    if (start >= paragraph.end() && !counted->pieces.empty())
        return start;
    qsizetype spent = 0;
    do {
        const int reach = std::min(paragraph.end(), start + PieceCharacters);
        const QString text = m_watch.textBetween(start, reach);
        const qsizetype length = pieceEnd(text, reach == paragraph.end());
        counted->pieces.push_back({start - paragraph.start, int(length), m_words->add(QStringView(text).left(length))});
        m_charactersCounted += length;
        spent += length;
        start += int(length);
    } while (start < paragraph.end() && spent < budget);
    return start;
}

void DocumentWordTracker::countWhole(int paragraphStart)
{
    countFrom(paragraphStart, std::numeric_limits<qsizetype>::max());
}

void DocumentWordTracker::markPending(int from, int to)
{
    if (m_pendingFrom < m_pendingTo) {
        from = std::min(from, m_pendingFrom);
        to = std::max(to, m_pendingTo);
    }
    m_pendingFrom = m_watch.paragraphAt(from).start;
    m_pendingTo = std::min(to, m_watch.length());
    if (m_pendingFrom >= m_pendingTo) {
        // Nothing but an empty paragraph.
        m_pendingTo = m_pendingFrom;
        countWhole(m_pendingFrom);
        return;
    }
    m_idle.start();
}

bool DocumentWordTracker::catchUp(qsizetype budget)
{
    qsizetype spent = 0;
    while (m_pendingFrom < m_pendingTo && spent < budget) {
        const DocumentWatch::Paragraph paragraph = m_watch.paragraphAt(m_pendingFrom);
        const qint64 countedBefore = m_charactersCounted;
        const int stopped = countFrom(m_pendingFrom, budget - spent);
        spent += m_charactersCounted - countedBefore;
        // On to the next paragraph once this one is done; an empty last paragraph ends the stretch.
        m_pendingFrom = stopped < paragraph.end() ? stopped : paragraph.end() + 1;
        if (m_pendingFrom > m_watch.length())
            m_pendingFrom = m_pendingTo;
        if (paragraph.length == 0)
            spent += 1;
    }
    if (m_pendingFrom >= m_pendingTo)
        m_pendingFrom = m_pendingTo = 0;
    return isCaughtUp();
}

void DocumentWordTracker::countPortion()
{
    if (!catchUp(PortionCharacters))
        m_idle.start();
}

void DocumentWordTracker::addLearned(const LearnedWords &learned)
{
    m_words->addLearned(learned);
}
