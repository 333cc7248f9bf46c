// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

/// The model test's reference: everything a person can observe of the program, and simple rules of its
/// own for how each action changes it. It shares no code or table with the program: labels, the code
/// page, case pairs and the texts of RTF labels are written out here from published references.
namespace Model {

constexpr int KeyCount = 51;

/// A character's format as far as the model follows it.
struct Format
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    /// Empty where nothing chose a family and the document's default font shows.
    QString family;
    /// Points; 0 where nothing chose a size.
    double size = 0;

    bool operator==(const Format &) const = default;
    QString describe() const;
};

/// A stretch of text of one format.
struct FormatRun
{
    qsizetype length = 0;
    Format format;
};

/// What an RTF label states for a stretch of its text. What it leaves unstated comes from the format that
/// plain text typed at the same place would get.
struct FormatChange
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    QString family;
    double size = 0;

    Format appliedTo(Format format) const;
};

struct State
{
    QStringList labels;
    QString pendingCaption;
    int shiftState = 0;
    QString keyFontFamily;
    double keyFontSize = 0;
    /// The document's plain text, paragraphs separated by '\n'.
    QString text;
    /// The format of every character of `text`, in runs. A paragraph break carries the format that text
    /// typed into the empty paragraph after it would get.
    QList<FormatRun> formats;
    /// What text typed into an empty first paragraph gets.
    Format firstParagraphFormat;
    int anchor = 0;
    int position = 0;
    bool editorShown = true;
    /// The clipboard's plain text; empty when it holds none.
    QString clipboardText;
    /// Whether "Vorschläge" is on.
    bool suggestionsOn = false;
    /// Where the caret stood after a suggestion wrote its word and space, while nothing else has happened
    /// since; else -1. A punctuation key clicked there goes before that space.
    int suggestionSpaceEnd = -1;
    /// The text of the RTF that "Kopieren" or Ctrl+C put on the clipboard; nothing when the clipboard holds
    /// what another program put there.
    std::optional<QString> copiedRtfText;

    int selectionStart() const { return qMin(anchor, position); }
    int selectionEnd() const { return qMax(anchor, position); }
    QString selectedText() const { return text.mid(selectionStart(), selectionEnd() - selectionStart()); }
};

/// The program as it starts; the keys' font is the toolkit's default, which the model cannot know.
State initialState(const QString &keyFontFamily, double keyFontSize);

/// What comes back when the program ends and starts again: everything but what "Neu belegen" has pending,
/// the selection (the caret comes back at its end) and a suggestion's space rule; the editor shows again.
void restart(State &state);

/// What picking entry `code` of the character list puts into the field.
QString listEntry(int code);

/// Shift's case mapping of a label; only characters the model's case table knows change.
QString toUpper(const QString &label);
QString toLower(const QString &label);
/// Whether a label is an RTF document, which keys read as rich text and Shift leaves alone.
bool isRtfDocument(const QString &label);

/// An RTF label from the test's pool, with the text a person sees once it is typed and the formats the
/// document states for it: runs of so many characters with what they state, the rest stating nothing.
struct RtfSample
{
    const char *name;
    QString rtf;
    QString text;
    QList<std::pair<qsizetype, FormatChange>> formats = {};
};
const QList<RtfSample> &rtfSamples();
/// The pool's sample with this RTF, or nullptr.
const RtfSample *rtfSample(const QString &label);

/// Plain text as it lands in the document: NUL is left out, CR LF, CR and U+2029 each break a paragraph.
QString documentText(const QString &plain);
/// The plain text that copying the given document text puts on the clipboard.
QString copiedText(const QString &documentText);

/// One code point back, a surrogate pair being one: what Backspace in the editor deletes.
int previousPosition(const QString &text, int position);

/// What "Neu belegen" says in its accessible description while `pendingCaption` is pending.
QString reassignDescription(const QString &pendingCaption);

/// The format of the character at `index`.
Format formatAt(const State &state, qsizetype index);
/// The toolkit's rule for the format at a position: that of the character before it; at the start of a
/// paragraph with text, that of its first character; in an empty first paragraph, the paragraph's own.
Format formatBefore(const State &state, int position);
/// What text inserted at `position` gets: the format of the character before it, also at the start of
/// a paragraph, where that is the end of the paragraph before.
Format insertedFormat(const State &state, int position);

/// Replaces the selection by `inserted` (already document text) in the given format, or in the format
/// text inserted there gets; the caret ends behind it.
void replaceSelection(State &state, const QString &inserted, const std::optional<Format> &format = {});
/// Replaces the selection by the text of an RTF label of the pool, with its formats.
void typeRtfSample(State &state, const RtfSample &sample);
/// "Schriftart" with a font chosen: the whole document takes its family and size.
void chooseFont(State &state, const QString &family, double size);

/// The text of an RTF document as the published RTF 1.9.1 reference defines it, read by the model itself:
/// groups, destinations, escapes, \uN with its fallback, \par, \line and \tab; text in Windows-1252.
QString rtfText(QByteArrayView rtf);
/// The text that the RTF of copied document text holds: all of it but control characters other than tab
/// and paragraph breaks, which have no text.
QString copiedRtfText(const QString &documentText);

/// The word being written: the letters directly before the selection's start, back to the last character
/// that is not a letter (whole code points: a letter outside the BMP is a letter too).
QString wordBeingWritten(const State &state);
/// Whether a suggested word may stand for the word being written: letters only, beginning with the letters
/// typed compared without case (umlauts and ß as they are), every capital typed kept; else what is wrong.
std::optional<QString> suggestionProblem(const QString &word, const QString &typed);
/// A suggestion's click: the word being written and the selection become the word and one space.
void writeSuggestion(State &state, const QString &word);
/// Whether a key with this label, clicked right after a suggestion, puts its mark before the suggestion's
/// space: a label of exactly one of , . ! ? : ; while the caret stands behind that space.
bool movesSuggestionSpace(const State &state, const QString &label);

} // namespace Model
