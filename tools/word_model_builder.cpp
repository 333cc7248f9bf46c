// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the German word table from text installed by Debian packages (see data/debian/copyright for
// each source and its licence):
//
//   word_model_builder OUTPUT --words FILE... --spoken FILE --man FILE... --html FILE... --ding FILE... --mo FILE...
//   word_model_builder OUTPUT @ARGUMENTS     (the same, one argument a line of the file ARGUMENTS)
//
// --words   a word list, one word a line (wngerman): every word joins, as written there
// --spoken  spoken words, one a line, most frequent first (data/words/spoken-de.txt, from subtitles): each
//           word's rank gives it a count beside the text's, see WordTableBuilder::build
// --man     a gzip'd man page (manpages-de): its text, without its markup
// --html    an HTML document (debian-reference-de, debian-edu-doc-de): its text, without tags
// --ding    the Ding dictionary in dictd form (dict-de-en): its German phrases and example sentences
// --mo      a compiled gettext catalogue of German translations (freeciv-data): the translated texts
//
// Words and pairs are counted in the running text; the table is written to OUTPUT. Nothing is fetched:
// a missing input is an error. The ranks of several --spoken files go on from one file to the next.

#include "core/words/word_table_builder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QtEndian>

#include <zlib.h>

#include <cstdio>
#include <optional>

namespace {

std::optional<QByteArray> readGzip(const QString &path)
{
    gzFile file = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return std::nullopt;
    QByteArray bytes;
    char buffer[1 << 16];
    int read = 0;
    while ((read = gzread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, read);
    const bool ok = read == 0;
    gzclose(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> readPlain(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

/// The running text of a man page: the words of text lines and of the macros that set text (.B, .I, .SH,
/// …), with font changes and escapes taken out; a request or an empty line ends a paragraph.
void addManPage(WordTableBuilder &builder, const QString &source)
{
    static const QRegularExpression fonts(QStringLiteral(R"(\\f(\(..|\[[^\]]*\]|.))"));
    static const QRegularExpression named(QStringLiteral(R"(\\(\(..|\[[^\]]*\]|\*(\(..|\[[^\]]*\]|.)))"));
    static const QRegularExpression escapes(QStringLiteral(R"(\\[&/,|^:%])"));
    static const QRegularExpression textMacro(QStringLiteral(R"(^\.(B|I|BI|IB|BR|RB|IR|RI|SH|SS|SM|SB)\s+)"));
    QString paragraph;
    const auto flush = [&] {
        if (!paragraph.isEmpty())
            builder.addParagraph(paragraph);
        paragraph.clear();
    };
    for (QString line : source.split(u'\n')) {
        if (line.startsWith(u'.') || line.startsWith(u'\'')) {
            const auto match = textMacro.match(line);
            if (!match.hasMatch()) {
                flush();
                continue;
            }
            line = line.mid(match.capturedLength()).remove(u'"');
        }
        if (line.trimmed().isEmpty()) {
            flush();
            continue;
        }
        line.replace(fonts, QString()).replace(named, QStringLiteral(" ")).replace(escapes, QString());
        line.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\e"), QStringLiteral("\\"));
        paragraph += paragraph.isEmpty() ? line : u' ' + line;
    }
    flush();
}

/// The text of an HTML document: block elements end paragraphs, other tags vanish, entities are read.
void addHtml(WordTableBuilder &builder, QString html)
{
    static const QRegularExpression skipped(QStringLiteral("<(script|style|pre|code)[^>]*>.*?</\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blocks(
        QStringLiteral("</?(p|div|li|ul|ol|h[1-6]|td|th|tr|table|br|dt|dd|dl|title|blockquote)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    html.replace(skipped, QStringLiteral("\n"));
    html.replace(blocks, QStringLiteral("\n"));
    html.replace(tags, QString());
    QString text;
    text.reserve(html.size());
    qsizetype last = 0;
    for (auto match = numeric.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        text += QStringView(html).mid(last, found.capturedStart() - last);
        bool ok = false;
        const uint code = found.captured(2).toUInt(&ok, found.captured(1).isEmpty() ? 10 : 16);
        text += ok && code > 0 && code < 0x110000 ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1)
                                                  : QStringLiteral(" ");
        last = found.capturedEnd();
    }
    text += QStringView(html).mid(last);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    for (const QString &line : text.split(u'\n')) {
        const QString paragraph = line.simplified();
        if (!paragraph.isEmpty())
            builder.addParagraph(paragraph);
    }
}

/// How many times a phrase or sentence of the dictionary counts. They are the only everyday German of the
/// sources, a few hundred kilobytes against megabytes of man pages and manuals, whose technical words would
/// otherwise push everyday ones out of the suggestions. (Four did best on everyday sentences held out of
/// the dictionary and on a chapter of a German manual the table is not built from; sixteen did worse on
/// the manual.)
constexpr quint32 EverydayWeight = 4;

/// The German headwords of the Ding dictionary that are phrases or sentences (a single word says nothing
/// about frequency), without its marks for "jemandem", "etwas" and the like, and without its notes in
/// brackets.
void addDing(WordTableBuilder &builder, const QString &dictionary)
{
    static const QRegularExpression notes(QStringLiteral(R"(\{[^}]*\}|\[[^\]]*\]|\([^)]*\)|<[^>]*>)"));
    static const QRegularExpression marks(QStringLiteral(R"(\b(jd|jdm|jdn|jds|etw)\.)"));
    for (const QString &line : dictionary.split(u'\n')) {
        if (line.isEmpty() || line.front().isSpace() || line.startsWith(u'#') || line.startsWith(QStringLiteral("00-")))
            continue;
        QString phrase = line;
        phrase.replace(notes, QStringLiteral(" ")).replace(marks, QStringLiteral(" "));
        phrase = phrase.simplified();
        if (phrase.count(u' ') >= 1)
            builder.addParagraph(phrase, EverydayWeight);
    }
}

/// How many times a translated text of a game counts: everyday German as the dictionary's phrases are,
/// and as small against the manuals.
constexpr quint32 TranslationWeight = EverydayWeight;

/// The translations of a compiled gettext catalogue (a .mo file: a header, then tables of the lengths and
/// offsets of the original and of the translated strings), as running text: markup and the placeholders a
/// program fills in end a paragraph, so that no pair joins across them. False when the file is no
/// catalogue.
bool addCatalogue(WordTableBuilder &builder, const QByteArray &catalogue)
{
    static const QRegularExpression markup(QStringLiteral(R"(<[^>]*>|\[[^\]]*\]|%[0-9]*\$?[-+ #0-9.]*[a-zA-Z%])"));
    constexpr quint32 Magic = 0x950412de;
    // The catalogue's numbers are in the byte order of the machine that wrote it, told by its magic number.
    const bool bigEndian = catalogue.size() >= 4 && qFromBigEndian<quint32>(catalogue.constData()) == Magic;
    const auto number = [&](qsizetype offset) -> std::optional<quint32> {
        if (offset < 0 || offset + 4 > catalogue.size())
            return std::nullopt;
        return bigEndian ? qFromBigEndian<quint32>(catalogue.constData() + offset)
                         : qFromLittleEndian<quint32>(catalogue.constData() + offset);
    };
    const auto magic = number(0), count = number(8), originals = number(12), translations = number(16);
    if (!magic || *magic != Magic || !count || !originals || !translations)
        return false;
    for (quint32 index = 0; index < *count; ++index) {
        const auto originalLength = number(qsizetype(*originals) + 8 * qsizetype(index));
        const auto length = number(qsizetype(*translations) + 8 * qsizetype(index));
        const auto offset = number(qsizetype(*translations) + 8 * qsizetype(index) + 4);
        if (!originalLength || !length || !offset || qsizetype(*offset) + qsizetype(*length) > catalogue.size())
            return false;
        // The translation of the empty string is the catalogue's header.
        if (*originalLength == 0)
            continue;
        // Plural forms stand one after another, separated by a zero byte.
        QString text = QString::fromUtf8(catalogue.constData() + *offset, *length).replace(QChar(0), u'\n');
        text.replace(markup, QStringLiteral("\n"));
        for (const QString &line : text.split(u'\n')) {
            const QString paragraph = line.simplified();
            if (paragraph.count(u' ') >= 1)
                builder.addParagraph(paragraph, TranslationWeight);
        }
    }
    return true;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "word_model_builder: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments;
    for (const QString &argument : application.arguments().mid(1)) {
        if (!argument.startsWith(u'@')) {
            arguments << argument;
            continue;
        }
        const auto listed = readPlain(argument.mid(1));
        if (!listed)
            return fail(QStringLiteral("cannot read %1").arg(argument.mid(1)));
        for (const QString &line : QString::fromUtf8(*listed).split(u'\n'))
            if (!line.isEmpty())
                arguments << line;
    }
    if (arguments.size() < 2)
        return fail(QStringLiteral("usage: word_model_builder OUTPUT --words FILE… --spoken FILE --man FILE… --html "
                                   "FILE… --ding FILE… --mo FILE…"));
    WordTableBuilder builder;
    QString kind;
    int sources = 0;
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(QStringLiteral("--"))) {
            kind = argument.mid(2);
            continue;
        }
        ++sources;
        // A man page is often also a link under another name: its text counts once.
        if (kind == QStringLiteral("man") && QFileInfo(argument).isSymLink())
            continue;
        const auto bytes = argument.endsWith(QStringLiteral(".gz")) || argument.endsWith(QStringLiteral(".dz"))
                               ? readGzip(argument)
                               : readPlain(argument);
        if (!bytes)
            return fail(QStringLiteral("cannot read %1 (is its Debian package installed?)").arg(argument));
        // A catalogue is binary: its strings are read where they lie.
        if (kind == QStringLiteral("mo")) {
            if (!addCatalogue(builder, *bytes))
                return fail(QStringLiteral("%1 is no gettext catalogue").arg(argument));
            continue;
        }
        const QString text = QString::fromUtf8(*bytes);
        if (kind == QStringLiteral("man")) {
            addManPage(builder, text);
        } else if (kind == QStringLiteral("words")) {
            for (const QString &word : text.split(u'\n'))
                builder.addListedWord(word.trimmed());
        } else if (kind == QStringLiteral("spoken")) {
            QStringList words = text.split(u'\n');
            if (!words.isEmpty() && words.back().isEmpty())
                words.removeLast();
            for (const QString &word : std::as_const(words))
                builder.addSpokenWord(word.trimmed());
        } else if (kind == QStringLiteral("html")) {
            addHtml(builder, text);
        } else if (kind == QStringLiteral("ding")) {
            addDing(builder, text);
        } else {
            return fail(QStringLiteral("unknown kind of input: --%1").arg(kind));
        }
    }
    if (sources == 0)
        return fail(QStringLiteral("no inputs"));

    // Every listed word joins, counted or not: the inflected forms and compounds the text never has are
    // what a person writes all the same.
    WordTableBuilder::Limits limits;
    limits.followersPerWord = 1024;
    limits.minimumPairCount = 1;
    const QByteArray table = builder.build(limits);
    QFile output(arguments.front());
    if (!output.open(QIODevice::WriteOnly) || output.write(table) != table.size() || !output.flush())
        return fail(QStringLiteral("cannot write %1").arg(arguments.front()));
    QTextStream(stdout) << "word table: " << builder.tableWords() << " words, " << builder.countedWords()
                        << " of them counted in the text, " << builder.tablePairs() << " pairs, " << table.size()
                        << " bytes\n";
    if (builder.spokenWords() > 0) {
        const WordTableBuilder::ZipfCurve curve = builder.zipfCurve();
        QTextStream(stdout) << "spoken words: " << builder.spokenWords() << " words of the table, "
                            << builder.spokenOnlyWords() << " of them only there; a rank counts "
                            << QString::number(curve.scale, 'g', 4) << " / (rank + "
                            << WordTableBuilder::ZipfCurve::Offset << ")^" << QString::number(curve.exponent, 'f', 3)
                            << "\n";
    }
    return 0;
}
