// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/words/mapped_word_table.h"

#include <QCoreApplication>
#include <QDir>

namespace {

constexpr auto FileName = "german-words.table";

} // namespace

MappedWordTable::MappedWordTable(const QString &path)
    : m_file(path)
{
    // A file that cannot be opened or mapped leaves m_table default-constructed; the mapping lasts
    // as long as m_file, which this object owns.
    if (!m_file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = m_file.size();
    // The table reads straight from the mapped bytes, so they must stay mapped as long as m_table
    // is used.
    if (const uchar *bytes = m_file.map(0, size))
        m_table = WordTable(QByteArrayView(reinterpret_cast<const char *>(bytes), size));
}

QString MappedWordTable::installedPath()
{
    const QDir program(QCoreApplication::applicationDirPath());
    // The first candidate that exists wins; none gives an empty path.
    for (const QString &candidate :
         {program.filePath(QLatin1String(FileName)),
          program.filePath(QStringLiteral("../share/tastenbrett/") + QLatin1String(FileName)),
          program.filePath(QStringLiteral("../Resources/") + QLatin1String(FileName))}) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return {};
}
