// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/rtf/rtf_document_writer.h"

#include "core/code_page.h"
#include "core/twips.h"

#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextFragment>

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

namespace Rtf {

namespace {

// What Windows-1252 puts at bytes 0x80..0x9F, as ICU decodes it; 0 where the code page leaves a byte
// undefined (ICU gives those the C1 control of the same number).
const std::array<char16_t, 32> &windows1252High()
{
    static const std::array<char16_t, 32> table = [] {
        std::array<char16_t, 32> result{};
        CodePage windows1252(CodePage::Windows1252);
        for (int i = 0; i < 32; ++i) {
            const char byte = static_cast<char>(0x80 + i);
            const QString decoded = windows1252.decode(QByteArrayView(&byte, 1));
            if (decoded.size() == 1 && decoded[0].unicode() >= 0xA0)
                result[static_cast<size_t>(i)] = decoded[0].unicode();
        }
        return result;
    }();
    return table;
}

/// The Windows-1252 byte of a character, or 0 if the code page has none.
unsigned char toWindows1252(char16_t character)
{
    if (character >= 0xA0 && character <= 0xFF)
        return static_cast<unsigned char>(character);
    if (character < 0x152)
        return 0;
    const std::array<char16_t, 32> &high = windows1252High();
    for (size_t i = 0; i < high.size(); ++i) {
        if (high[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

// Characters that only mark objects or frames inside a QTextDocument; they carry no text.
bool isStructural(char16_t character)
{
    return character == QChar::ObjectReplacementCharacter || character == 0xFDD0 || character == 0xFDD1;
}

/// Appends text to RTF output as 7-bit ASCII. Bytes gather in a small buffer first: appending to the
/// output one character at a time costs more than escaping does.
void appendEscaped(QByteArray &out, QStringView text, bool keepControls = false)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    // The longest escape of one UTF-16 unit, "\\u-32768\\'3f", has 11 bytes.
    constexpr qsizetype LongestEscape = 11;
    char buffer[4096];
    qsizetype used = 0;
    const auto put = [&](std::string_view bytes) {
        std::memcpy(buffer + used, bytes.data(), bytes.size());
        used += qsizetype(bytes.size());
    };
    for (const QChar qc : text) {
        if (used > qsizetype(sizeof buffer) - LongestEscape) {
            out.append(buffer, used);
            used = 0;
        }
        const char16_t c = qc.unicode();
        if (c >= 0x20 && c < 0x80 && c != u'\\' && c != u'{' && c != u'}') {
            buffer[used++] = static_cast<char>(c);
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            buffer[used++] = '\\';
            buffer[used++] = static_cast<char>(c);
        } else if (c == u'\t') {
            put("\\tab ");
        } else if (c == QChar::LineSeparator) {
            put("\\line ");
        } else if (isStructural(c) || (c < 0x20 && !keepControls)) {
            continue;
        } else if (const unsigned char byte = toWindows1252(c)) {
            put("\\'");
            buffer[used++] = hexDigits[byte >> 4];
            buffer[used++] = hexDigits[byte & 0xF];
        } else {
            // Readers take \uN as a signed 16-bit number; each half of a surrogate pair goes on its own.
            // The '?' fallback goes as an escape: pandoc 2.17 would otherwise skip a whole word of text.
            put("\\u");
            const auto result = std::to_chars(buffer + used, buffer + sizeof buffer, static_cast<qint16>(c));
            used = result.ptr - buffer;
            put("\\'3f");
        }
    }
    out.append(buffer, used);
}

int twips(qreal pixels)
{
    return qBound(-MaxParagraphTwips, qRound(pixels * TwipsPerPixel), MaxParagraphTwips);
}

ParagraphProperties paragraphPropertiesOf(const QTextBlockFormat &format)
{
    ParagraphProperties properties;
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignJustify)
        properties.alignment = ParagraphAlignment::Justify;
    else if (alignment & Qt::AlignHCenter)
        properties.alignment = ParagraphAlignment::Center;
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        properties.alignment = ParagraphAlignment::Right;
    properties.leftIndent = twips(format.leftMargin());
    properties.rightIndent = twips(format.rightMargin());
    properties.firstLineIndent = twips(format.textIndent());
    properties.spaceBefore = twips(format.topMargin());
    properties.spaceAfter = twips(format.bottomMargin());
    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // In 240ths of a line.
        properties.lineSpacing = qBound(0, qRound(height * 2.4), MaxParagraphTwips);
        properties.lineSpacingMultiple = properties.lineSpacing != 0;
        break;
    case QTextBlockFormat::MinimumHeight:
        properties.lineSpacing = qMax(0, twips(height));
        break;
    case QTextBlockFormat::FixedHeight:
        properties.lineSpacing = -qMax(0, twips(height));
        break;
    default:
        break;
    }
    return properties;
}

} // namespace

DocumentWriter::DocumentWriter(const QFont &defaultFont, bool roomForTables, Purpose purpose)
    : m_defaultFont(defaultFont)
    , m_purpose(purpose)
    , m_tableRoom(roomForTables ? TableRoom : 0)
    , m_body(m_tableRoom, ' ')
{
    fontIndex(defaultFamily());
}

void DocumentWriter::reserve(qsizetype characters)
{
    m_body.reserve(m_tableRoom + 2 * characters + 1024);
}

void DocumentWriter::forgetWritten()
{
    m_written.reset();
    m_writtenParagraph.reset();
}

QByteArray DocumentWriter::takeBody()
{
    Q_ASSERT(m_tableRoom == 0);
    return std::exchange(m_body, QByteArray());
}

QString DocumentWriter::defaultFamily() const
{
    const QStringList families = m_defaultFont.families();
    return families.isEmpty() ? m_defaultFont.family() : families.first();
}

int DocumentWriter::fontIndex(const QString &family)
{
    const auto found = m_fontIndices.constFind(family);
    if (found != m_fontIndices.cend())
        return *found;
    m_fonts << family;
    m_fontIndices.insert(family, int(m_fonts.size()) - 1);
    return int(m_fonts.size()) - 1;
}

int DocumentWriter::colorIndex(const QColor &color)
{
    const QRgb rgb = color.rgb() | 0xFF000000u;
    const auto found = m_colorIndices.constFind(rgb);
    if (found != m_colorIndices.cend())
        return *found;
    m_colors.push_back(rgb);
    // Index 0 of the table is the automatic colour.
    m_colorIndices.insert(rgb, int(m_colors.size()));
    return int(m_colors.size());
}

RunProperties DocumentWriter::propertiesOf(const QTextCharFormat &format)
{
    RunProperties properties;
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = format.property(QTextFormat::FontFamily).toString();
    properties.font = fontIndex(family.isEmpty() ? defaultFamily() : family);

    double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0;
    if (points <= 0)
        points = m_defaultFont.pointSizeF();
    if (points <= 0)
        points = 12;
    properties.halfPoints = qBound(1, qRound(points * 2), 32767);

    properties.bold =
        format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() > QFont::Medium : m_defaultFont.bold();
    properties.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : m_defaultFont.italic();
    properties.underline = underlineOf(format, m_defaultFont);
    const Strike strike = strikeOf(format, m_defaultFont);
    properties.strike = strike == Strike::Single;
    properties.doubleStrike = strike == Strike::Double;
    const Capitals capitals = capitalsOf(format);
    properties.caps = capitals == Capitals::All;
    properties.smallCaps = capitals == Capitals::Small;
    const QTextCharFormat::VerticalAlignment alignment = format.verticalAlignment();
    if (alignment == QTextCharFormat::AlignSuperScript || alignment == QTextCharFormat::AlignSubScript)
        properties.verticalAlignment = alignment;
    properties.raise = raiseOf(format);
    properties.letterSpacing = letterSpacingTwips(format);

    const QBrush foreground = format.foreground();
    if (foreground.style() != Qt::NoBrush)
        properties.color = colorIndex(foreground.color());
    const Background background = backgroundOf(format);
    properties.highlight = colorIndexOrNone(background.highlight);
    properties.shading = colorIndexOrNone(background.shading);
    properties.characterBackground = colorIndexOrNone(background.character);
    return properties;
}

int DocumentWriter::raiseOf(const QTextCharFormat &format)
{
    const qreal percent = format.baselineOffset();
    if (percent == 0)
        return 0;
    return baselineOffsetHalfPoints(percent, format.font().resolve(m_defaultFont));
}

const RunProperties &DocumentWriter::propertiesOf(const QTextFragment &fragment)
{
    const int index = fragment.charFormatIndex();
    auto found = m_formatProperties.find(index);
    if (found == m_formatProperties.end())
        found = m_formatProperties.insert(index, propertiesOf(fragment.charFormat()));
    return *found;
}

// The first run states every property, so the reader's own defaults never show; later runs state only
// what changes, as character properties carry on across paragraphs.
void DocumentWriter::writeRun(QStringView text, const RunProperties &properties)
{
    if (text.isEmpty())
        return;
    if (!properties.doubleStrike) {
        writeChanges(properties, m_written ? &*m_written : nullptr);
        m_written = properties;
        appendEscaped(m_body, text, m_purpose == Purpose::Keeping);
        return;
    }
    // Once \striked is stated, LibreOffice lets it outweigh every later \strike; so double strike-through
    // stays inside a group of its own, and the state outside it never holds \striked.
    if (!m_written) {
        RunProperties outside = properties;
        outside.doubleStrike = false;
        writeChanges(outside, nullptr);
        m_written = outside;
    }
    m_body += '{';
    writeChanges(properties, &*m_written);
    appendEscaped(m_body, text, m_purpose == Purpose::Keeping);
    m_body += '}';
}

void DocumentWriter::writeParagraphStart(const QTextBlock &block)
{
    const int index = block.blockFormatIndex();
    auto found = m_paragraphProperties.find(index);
    if (found == m_paragraphProperties.end())
        found = m_paragraphProperties.insert(index, paragraphPropertiesOf(block.blockFormat()));
    const ParagraphProperties &properties = *found;
    const ParagraphProperties *written = m_writtenParagraph ? &*m_writtenParagraph : nullptr;
    if (written && *written == properties)
        return;
    const auto differs = [&](auto ParagraphProperties::*member) {
        return !written || properties.*member != written->*member;
    };
    const auto numbered = [this](std::string_view word, int value) {
        m_body.append('\\');
        m_body.append(word.data(), qsizetype(word.size()));
        char digits[16];
        const char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_body.append(digits, end - digits);
    };
    if (!written)
        m_body += "\\pard";
    if (differs(&ParagraphProperties::alignment)) {
        static constexpr std::array<const char *, 4> words{"\\ql", "\\qc", "\\qr", "\\qj"};
        m_body += words[static_cast<size_t>(properties.alignment)];
    }
    if (differs(&ParagraphProperties::leftIndent))
        numbered("li", properties.leftIndent);
    if (differs(&ParagraphProperties::rightIndent))
        numbered("ri", properties.rightIndent);
    if (differs(&ParagraphProperties::firstLineIndent))
        numbered("fi", properties.firstLineIndent);
    if (differs(&ParagraphProperties::spaceBefore))
        numbered("sb", properties.spaceBefore);
    if (differs(&ParagraphProperties::spaceAfter))
        numbered("sa", properties.spaceAfter);
    if (differs(&ParagraphProperties::lineSpacing) || differs(&ParagraphProperties::lineSpacingMultiple)) {
        numbered("sl", properties.lineSpacing);
        numbered("slmult", properties.lineSpacingMultiple ? 1 : 0);
    }
    m_body += ' ';
    m_writtenParagraph = properties;
}

void DocumentWriter::writeParagraphMark(const QTextBlock &block)
{
    if (m_purpose != Purpose::Keeping)
        return;
    RunProperties properties = propertiesOf(block.charFormat());
    // Double strike-through lives only in groups of text; a paragraph mark has none.
    properties.doubleStrike = false;
    writeChanges(properties, m_written ? &*m_written : nullptr);
    m_written = properties;
}

void DocumentWriter::writeParagraphBreak()
{
    // LibreOffice holds back superscript text to look for a footnote mark behind it, and so puts a
    // paragraph mark that comes while superscript is on in front of that text.
    if (m_written && m_written->verticalAlignment == QTextCharFormat::AlignSuperScript) {
        m_body += "\\nosupersub";
        m_written->verticalAlignment = QTextCharFormat::AlignNormal;
    }
    m_body += "\\par\n";
}

// States the properties that differ from those written (all of them if nothing is written yet), then
// the space that ends the last control word. Words that switch something off come before words that switch
// something on, as LibreOffice holds capitals and small capitals in one property that the last word sets.
void DocumentWriter::writeChanges(const RunProperties &properties, const RunProperties *written)
{
    const auto differs = [&](auto RunProperties::*member) {
        return !written || properties.*member != written->*member;
    };
    // Straight into the output: building each word as a byte array of its own costs more than writing it.
    const qsizetype before = m_body.size();
    const auto word = [this](std::string_view text) {
        m_body.append('\\');
        m_body.append(text.data(), qsizetype(text.size()));
    };
    const auto numbered = [&](std::string_view text, int value) {
        word(text);
        char digits[16];
        const char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_body.append(digits, end - digits);
    };
    if (differs(&RunProperties::font))
        numbered("f", properties.font);
    if (differs(&RunProperties::halfPoints))
        numbered("fs", properties.halfPoints);
    if (differs(&RunProperties::bold))
        word(properties.bold ? "b" : "b0");
    if (differs(&RunProperties::italic))
        word(properties.italic ? "i" : "i0");
    if (differs(&RunProperties::underline))
        word(underlineControlWord(properties.underline));
    if (differs(&RunProperties::strike))
        word(properties.strike ? "strike" : "strike0");
    // Only the group of a double strike-through run states it; \strike0 switches it off for our reader.
    if (properties.doubleStrike && differs(&RunProperties::doubleStrike))
        word("striked1");
    if (differs(&RunProperties::verticalAlignment)) {
        word(properties.verticalAlignment == QTextCharFormat::AlignSuperScript ? "super"
             : properties.verticalAlignment == QTextCharFormat::AlignSubScript ? "sub"
                                                                               : "nosupersub");
    }
    if (differs(&RunProperties::raise)) {
        if (properties.raise >= 0)
            numbered("up", properties.raise);
        else
            numbered("dn", -properties.raise);
    }
    if (differs(&RunProperties::caps) && !properties.caps)
        word("caps0");
    if (differs(&RunProperties::smallCaps) && !properties.smallCaps)
        word("scaps0");
    if (differs(&RunProperties::caps) && properties.caps)
        word("caps");
    if (differs(&RunProperties::smallCaps) && properties.smallCaps)
        word("scaps");
    if (differs(&RunProperties::letterSpacing))
        numbered("expndtw", properties.letterSpacing);
    if (differs(&RunProperties::highlight))
        numbered("highlight", properties.highlight);
    if (differs(&RunProperties::shading))
        numbered("chcbpat", properties.shading);
    if (differs(&RunProperties::characterBackground))
        numbered("cb", properties.characterBackground);
    if (differs(&RunProperties::color))
        numbered("cf", properties.color);
    if (m_body.size() != before)
        m_body.append(' ');
}

QByteArray DocumentWriter::opening() const
{
    QByteArray tables = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        tables += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        QString name = m_fonts.at(i);
        name.remove(u';');
        appendEscaped(tables, name);
        tables += ";}";
    }
    tables += "}\n{\\colortbl;";
    for (const QRgb rgb : m_colors) {
        tables += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue" +
                  QByteArray::number(qBlue(rgb)) + ';';
    }
    tables += "}\n";
    return tables;
}

QByteArray DocumentWriter::finish()
{
    const QByteArray tables = opening();
    m_body += closing();
    if (tables.size() > m_tableRoom)
        return m_body.replace(0, m_tableRoom, tables);
    const qsizetype unused = m_tableRoom - tables.size();
    std::memcpy(m_body.data() + unused, tables.constData(), size_t(tables.size()));
    return m_body.remove(0, unused);
}

} // namespace Rtf
