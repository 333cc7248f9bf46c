#pragma once

#include <QByteArray>
#include <QString>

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
    /// Replaces the selection (or inserts at the caret) with plain text; the caret ends behind it.
    virtual void setSelText(const QString &text) = 0;
    /// The selection as an RTF document, formatting included.
    virtual QString selRtf() const = 0;
    /// The same document in the 7-bit bytes it is written in, as the clipboard takes it, so a large
    /// selection is not made a string and bytes again.
    virtual QByteArray selRtfBytes() const = 0;
    /// Replaces the selection with a value read as rich text: an RTF document is read with its
    /// formatting, any other value is inserted as exactly that text. The caret ends behind it.
    virtual void setSelRtf(const QString &value) = 0;
    virtual void setSelFontName(const QString &family) = 0;
    virtual void setSelFontSize(float points) = 0;
    /// Font name and size at once, in one pass over the selection; a size of 0 or less leaves sizes alone.
    virtual void setSelFont(const QString &family, float points) = 0;

protected:
    RichTextSurface() = default;
    RichTextSurface(const RichTextSurface &) = default;
    RichTextSurface &operator=(const RichTextSurface &) = default;
};
