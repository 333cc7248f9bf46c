#include "core/rtf/rtf_run_builder.h"

#include "core/rtf/rtf_color_table.h"
#include "core/rtf/rtf_font_table.h"

#include <QFont>
#include <QTextCursor>

namespace Rtf {

RunBuilder::RunBuilder(QTextCursor &cursor, QTextCharFormat baseFormat, const FontTable &fonts,
                       const ColorTable &colors)
    : m_cursor(cursor)
    , m_baseFormat(std::move(baseFormat))
    , m_fonts(fonts)
    , m_colors(colors)
{}

void RunBuilder::append(const RunFormat &format, QStringView text)
{
    if (text.isEmpty())
        return;
    prepare(format);
    m_text.append(text);
}

void RunBuilder::append(const RunFormat &format, QLatin1StringView text)
{
    if (text.isEmpty())
        return;
    prepare(format);
    m_text.append(text);
}

void RunBuilder::prepare(const RunFormat &format)
{
    if (format != m_format) {
        flush();
        m_format = format;
    }
    appendParagraphs();
}

void RunBuilder::finish()
{
    m_pendingParagraphs = qMax(0, m_pendingParagraphs - 1);
    appendParagraphs();
    flush();
}

void RunBuilder::appendParagraphs()
{
    if (m_pendingParagraphs > 0)
        m_text.append(QString(m_pendingParagraphs, QChar::ParagraphSeparator));
    m_pendingParagraphs = 0;
}

void RunBuilder::flush()
{
    if (m_text.isEmpty())
        return;
    m_cursor.insertText(m_text, charFormat(m_format));
    m_text.clear();
}

const QTextCharFormat &RunBuilder::charFormat(const RunFormat &run)
{
    constexpr std::size_t MaxCachedFormats = 16;
    for (const auto &[cachedRun, format] : m_formatCache) {
        if (cachedRun == run)
            return format;
    }
    if (m_formatCache.size() >= MaxCachedFormats)
        m_formatCache.clear();
    return m_formatCache.emplace_back(run, toCharFormat(run)).second;
}

QTextCharFormat RunBuilder::toCharFormat(const RunFormat &run) const
{
    QTextCharFormat format = m_baseFormat;
    if (run.font >= 0) {
        const QString family = m_fonts.name(run.font);
        if (!family.isEmpty())
            format.setFontFamilies({family});
    }
    if (run.size > 0)
        format.setFontPointSize(run.size / 2.0);
    if (run.bold >= 0)
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    if (run.italic >= 0)
        format.setFontItalic(run.italic);
    if (run.underline >= 0)
        format.setFontUnderline(run.underline);
    if (run.strike >= 0)
        format.setFontStrikeOut(run.strike);
    if (run.color >= 0)
        format.setForeground(m_colors.color(run.color));
    return format;
}

} // namespace Rtf
