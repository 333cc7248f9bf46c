#include "core/rtf/rtf_writer.h"

#include "core/code_page.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>

#include <array>
#include <optional>
#include <vector>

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
    return character == QChar::ObjectReplacementCharacter || character == 0xFDD0 || character == 0xFDD1 ||
           (character < 0x20 && character != u'\t');
}

/// Appends text to RTF output as 7-bit ASCII.
void appendEscaped(QByteArray &out, QStringView text)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            out += "\\line ";
        } else if (isStructural(c)) {
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const unsigned char byte = toWindows1252(c)) {
            out += "\\'";
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0xF];
        } else {
            // Readers take \uN as a signed 16-bit number; each half of a surrogate pair goes on its own.
            // The '?' fallback goes as an escape: pandoc 2.17 would otherwise skip a whole word of text.
            out += "\\u";
            out += QByteArray::number(static_cast<qint16>(c));
            out += "\\'3f";
        }
    }
}

/// The properties of a run as RTF writes them.
struct RunProperties
{
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
};

/// Collects the font and colour tables while it writes the body, so one pass over the range suffices.
class DocumentWriter
{
public:
    explicit DocumentWriter(const QTextDocument &document)
        : m_defaultFont(document.defaultFont())
    {
        fontIndex(defaultFamily());
    }

    void writeRun(QStringView text, const QTextCharFormat &format);
    void writeParagraphBreak() { m_body += "\\par\n"; }
    QByteArray finish() const;

private:
    QString defaultFamily() const;
    int fontIndex(const QString &family);
    int colorIndex(const QColor &color);
    RunProperties propertiesOf(const QTextCharFormat &format);

    const QFont m_defaultFont;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndices;
    std::vector<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndices;
    QByteArray m_body;
    std::optional<RunProperties> m_written;
};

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
    properties.underline =
        format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline)
            ? format.fontUnderline()
            : m_defaultFont.underline();
    properties.strike =
        format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : m_defaultFont.strikeOut();

    const QBrush foreground = format.foreground();
    if (foreground.style() != Qt::NoBrush)
        properties.color = colorIndex(foreground.color());
    return properties;
}

// The first run states every property, so the reader's own defaults never show; later runs state only
// what changes, as character properties carry on across paragraphs.
void DocumentWriter::writeRun(QStringView text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
    const RunProperties properties = propertiesOf(format);
    const bool all = !m_written.has_value();
    const RunProperties &written = all ? properties : *m_written;
    const qsizetype before = m_body.size();
    if (all || properties.font != written.font)
        m_body += "\\f" + QByteArray::number(properties.font);
    if (all || properties.halfPoints != written.halfPoints)
        m_body += "\\fs" + QByteArray::number(properties.halfPoints);
    if (all || properties.bold != written.bold)
        m_body += properties.bold ? "\\b" : "\\b0";
    if (all || properties.italic != written.italic)
        m_body += properties.italic ? "\\i" : "\\i0";
    if (all || properties.underline != written.underline)
        m_body += properties.underline ? "\\ul" : "\\ulnone";
    if (all || properties.strike != written.strike)
        m_body += properties.strike ? "\\strike" : "\\strike0";
    if (all || properties.color != written.color)
        m_body += "\\cf" + QByteArray::number(properties.color);
    if (m_body.size() != before)
        m_body += ' ';
    m_written = properties;
    appendEscaped(m_body, text);
}

QByteArray DocumentWriter::finish() const
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        QString name = m_fonts.at(i);
        name.remove(u';');
        appendEscaped(out, name);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const QRgb rgb : m_colors) {
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb)) + "\\blue" +
               QByteArray::number(qBlue(rgb)) + ';';
    }
    out += "}\n";
    out += m_body;
    out += "}\n";
    return out;
}

} // namespace

QByteArray writeDocument(const QTextDocument &document, int from, int to)
{
    // The last position holds the document's closing paragraph separator, which is never text.
    const int end = qMax(0, document.characterCount() - 1);
    const int first = qBound(0, qMin(from, to), end);
    const int last = qBound(0, qMax(from, to), end);

    DocumentWriter writer(document);
    if (first == last)
        return writer.finish();

    const QTextBlock firstBlock = document.findBlock(first);
    for (QTextBlock block = firstBlock; block.isValid() && block.position() <= last; block = block.next()) {
        if (block != firstBlock)
            writer.writeParagraphBreak();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = qMax(first, fragment.position());
            const int stop = qMin(last, fragment.position() + fragment.length());
            if (start >= stop)
                continue;
            const QString text = fragment.text();
            writer.writeRun(QStringView(text).sliced(start - fragment.position(), stop - start), fragment.charFormat());
        }
    }
    // Readers take the last paragraph mark as the end of the last paragraph, so an empty last paragraph
    // (a range ending just after a break) needs one of its own.
    writer.writeParagraphBreak();
    return writer.finish();
}

} // namespace Rtf
