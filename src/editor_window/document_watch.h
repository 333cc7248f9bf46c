// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <memory>

class ParagraphRecord;
class QTextDocument;
class QTextEdit;

/// The one way to watch the editor's document from outside the editor: its changes and caret moves as
/// signals, and reads of its text by position, as a model offers its views. Watchers never reach into the
/// document itself, and keep data with a paragraph only through its record slot (paragraph_slots.h).
///
/// Positions count characters of the text, a paragraph break counting one; the text ends at length(), after
/// which the document has only its closing paragraph mark, which no change reported here reaches.
class DocumentWatch : public QObject
{
    Q_OBJECT

public:
    /// A paragraph's place: where it starts, and how long it is without its break.
    struct Paragraph
    {
        int start = 0;
        int length = 0;
        int end() const { return start + length; }
    };

    /// Watches the editor's document and caret; a child of the editor.
    explicit DocumentWatch(QTextEdit &editor);

    /// The length of the text.
    int length() const;
    int selectionStart() const;
    int selectionEnd() const;
    /// The paragraph that holds the position (a position beyond the text counts as its end).
    Paragraph paragraphAt(int position) const;
    /// The text between two positions, paragraph breaks and line separators read as '\n'. Only the
    /// range is read, also out of a paragraph of megabytes.
    QString textBetween(int from, int to) const;

    /// Keeps the record with the paragraph that holds the position, replacing (and so deleting) the one it
    /// had.
    void setParagraphRecord(int position, std::unique_ptr<ParagraphRecord> record);
    /// The record kept with the paragraph that holds the position, or nullptr.
    ParagraphRecord *paragraphRecord(int position) const;
    /// Deletes the records of every paragraph.
    void clearParagraphRecords();

signals:
    /// The text [position, position + removed) was replaced by [position, position + added), each change
    /// as it happens.
    void contentsChange(int position, int removed, int added);
    /// An edit, of one or more changes, has ended.
    void contentsChanged();
    /// The caret moved or the selection changed.
    void caretMoved();

private:
    void documentChanged(int position, int removed, int added);

    QTextEdit &m_editor;
    QTextDocument &m_document;
    /// The text's length after the last change told.
    int m_length = 0;
};
