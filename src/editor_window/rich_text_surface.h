// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <memory>

class QMimeData;

/// Where moveCaret() takes the caret: a character (as a reader sees it) or a word back or forward, or to
/// the document's start or end; or it selects the whole document.
enum class CaretMove { CharacterBack, CharacterForward, WordBack, WordForward, DocumentStart, DocumentEnd, SelectAll };

/// The operations the key window performs on the editor's document, and nothing more. Positions and
/// lengths count characters of the document's text, a paragraph break counting one.
class RichTextSurface
{
public:
    virtual ~RichTextSurface() = default;

    /// The document's plain text, paragraphs separated by '\n'.
    virtual QString text() const = 0;
    /// The length of text(), without making a copy of the whole document.
    virtual int textLength() const = 0;
    /// Puts the caret at a position with nothing selected; a position past the end counts as the end.
    virtual void setSelStart(int position) = 0;
    /// Selects this many characters from the caret onward, at most up to the end.
    virtual void setSelLength(int length) = 0;
    /// How many characters are selected; 0 when there is only a caret.
    virtual int selLength() const = 0;
    /// Replaces the selection (or inserts at the caret) with plain text; the caret ends behind it. The
    /// document never holds NUL: it is left out.
    virtual void setSelText(const QString &text) = 0;
    /// Whether setSelText(text) puts anything into the document: text that is empty or nothing but NUL
    /// does not. Asked without making a copy, since clipboard text can be large.
    static bool insertsText(QStringView text)
    {
        return std::any_of(text.begin(), text.end(), [](QChar character) { return !character.isNull(); });
    }
    /// The selection as an RTF document, formatting included, in the 7-bit bytes it is written in.
    virtual QByteArray selRtf() const = 0;
    /// The selection as clipboard contents, exactly as copying in the editor makes them.
    virtual std::unique_ptr<QMimeData> selectionMimeData() const = 0;
    /// Replaces the selection with the formatted text an RTF document describes; the caret ends behind
    /// it. Plain text goes through setSelText().
    virtual void setSelRtf(QStringView rtf) = 0;
    /// Font name and size of the selection, in one pass; a size of 0 or less leaves sizes alone.
    virtual void setSelFont(const QString &family, float points) = 0;
    /// Deletes the selection, or else the character before the caret as a reader sees it: a letter with
    /// its accents, a surrogate pair, an emoji with its modifiers and joined parts, a flag; before the
    /// start of a paragraph, the paragraph break. At the start of the document it does nothing. One undo
    /// step restores what it deleted.
    virtual void deleteBackward() = 0;

    /// Moves the caret as the arrow keys and Home and End with Ctrl would, with nothing selected after it; a
    /// move back from a selection starts at its start, a move forward at its end. SelectAll selects
    /// everything, the caret at the end.
    virtual void moveCaret(CaretMove move) = 0;

    /// Where the selection starts: the caret when nothing is selected.
    virtual int selStart() const = 0;
    /// The last characters, at most maxLength, of the selection start's paragraph before it. Whether
    /// they reach back to the paragraph's start goes to reachesParagraphStart.
    virtual QString textBeforeSelection(int maxLength, bool *reachesParagraphStart) const = 0;
    /// The first characters, at most maxLength, of the selection end's paragraph after it. Whether they
    /// reach to the paragraph's end goes to reachesParagraphEnd.
    virtual QString textAfterSelection(int maxLength, bool *reachesParagraphEnd) const = 0;
    /// Replaces the selection, the `before` characters before it and the `after` characters after it with
    /// plain text, in one undo step; neither reaches past its paragraph. The text takes the format that a
    /// key typing at the selection would give it, and the caret ends behind it.
    virtual void replaceAroundSelection(int before, int after, const QString &text) = 0;

protected:
    RichTextSurface() = default;
    RichTextSurface(const RichTextSurface &) = default;
    RichTextSurface &operator=(const RichTextSurface &) = default;
};
