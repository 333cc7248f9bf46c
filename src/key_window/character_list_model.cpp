// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/character_list_model.h"

#include "assist/echo/spoken_text.h"
#include "core/character_names.h"
#include "core/code_page.h"
#include "core/stand_in.h"
#include "platform/system_code_page.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

namespace {

// What a screen reader reads as the entry's description, and its tool tip: the code in decimal and
// hexadecimal and the German name of the character ("Zeichencode 255, hexadezimal FF, y mit Trema"), so
// that "é" is more than a glyph; for a stand-in, what it stands for and that the stand-in is picked. In
// words and commas only: a synthesiser reads brackets and colons out.
QString describe(int code, const QString &shown, const QString &standsFor)
{
    const QString codeText = QStringLiteral("Zeichencode %1, hexadezimal %2")
                                 .arg(code)
                                 .arg(QString::number(code, 16).toUpper().rightJustified(2, u'0'));
    const QString what = standsFor.isEmpty()
                             ? CharacterNames::describe(shown.toUcs4().value(0, QChar::ReplacementCharacter))
                             : standsFor;
    return QStringLiteral("%1, %2").arg(codeText, what);
}

} // namespace

CharacterListModel::CharacterListModel(QObject *parent)
    : CharacterListModel(systemCodePage(), parent)
{}

CharacterListModel::CharacterListModel(int codePage, QObject *parent)
    : QAbstractListModel(parent)
{
    CodePage decoder(codePage);
    for (int code = 0; code < 256; ++code) {
        const char byte = static_cast<char>(code);
        Entry &entry = m_entries[code];
        entry.character = decoder.decode(QByteArrayView(&byte, 1));
        const QChar decoded = entry.character.isEmpty() ? QChar(QChar::ReplacementCharacter) : entry.character[0];
        if (decoded.unicode() < 0x20 || decoded.unicode() == 0x7F) {
            entry.shown = StandIn::withStandIns(entry.character);
            entry.given = entry.shown;
            entry.standsFor = QStringLiteral("Steuerzeichen, gewählt wird sein Sinnbild");
        } else if (decoded.category() == QChar::Other_Control || decoded == QChar::ReplacementCharacter) {
            // Bytes the code page leaves undefined decode to C1 control codes.
            entry.shown = QChar(QChar::ReplacementCharacter);
            entry.given = entry.shown;
            entry.standsFor =
                QStringLiteral("in Windows-%1 nicht belegt, gewählt wird das Ersatzzeichen").arg(decoder.number());
        } else {
            // A space or a soft hyphen is a character a label may need: the entry shows its stand-in, and
            // picking gives the character.
            entry.standIn = StandIn::isInvisible(decoded.unicode());
            entry.shown = StandIn::withStandIns(entry.character);
            entry.given = entry.character;
        }
    }
}

const CharacterListModel::Entry &CharacterListModel::entry(int code) const
{
    const Entry &entry = m_entries[static_cast<size_t>(code)];
    if (!entry.description)
        entry.description = describe(code, entry.given, entry.standsFor);
    // Spaces and the soft hyphen show nothing: a screen reader says their names instead.
    if (!entry.spoken)
        entry.spoken = spokenText(entry.given, false);
    return entry;
}

int CharacterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CharacterListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Entry &item = m_entries[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return item.shown;
    case Qt::EditRole:
        return item.given;
    case Qt::ForegroundRole:
        // Dimmed like a placeholder: the sign is not what picking gives. Without a GUI there is no palette.
        if (item.standIn && qGuiApp)
            return QGuiApplication::palette().brush(QPalette::PlaceholderText);
        return {};
    case StandInRole:
        return item.standIn;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return *entry(index.row()).description;
    case Qt::AccessibleTextRole:
        return *entry(index.row()).spoken;
    case CharacterRole:
        return item.character;
    default:
        return {};
    }
}

QModelIndexList CharacterListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                          Qt::MatchFlags flags) const
{
    return QAbstractListModel::match(start, role == Qt::DisplayRole ? int(Qt::EditRole) : role, value, hits, flags);
}
