// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

namespace Rtf {

/// The document's \fonttbl: each font's name and the charset or code page its text is written in.
class FontTable
{
public:
    /// \fN inside the table: the entry that the following name and properties describe.
    void beginEntry(int number);
    /// Closing the entry's group: text after it names no font.
    void endEntry() { m_current = -1; }
    bool inEntry() const { return m_current >= 0; }
    int currentEntry() const { return m_current; }
    void setCharset(int charset);
    void setCodePage(int codePage);
    /// Text of the table: the current entry's name, up to its ';'. Returns whether a name changed.
    bool appendText(QStringView text);

    void setDefaultFont(int number) { m_defaultFont = number; }
    /// The font that text shows: the one it names if the table has it, else the document's default, else -1.
    int resolve(int number) const;
    QString name(int number) const { return m_fonts.value(number).name.trimmed(); }
    /// The code page a font's text (and its name) is written in, defaulting to the document's.
    int codePage(int number, int documentCodePage) const;

private:
    struct Entry
    {
        QString name;
        int charset = -1;
        int codePage = -1;
        bool nameComplete = false;
    };
    QHash<int, Entry> m_fonts;
    int m_current = -1;
    int m_defaultFont = -1;
};

} // namespace Rtf
