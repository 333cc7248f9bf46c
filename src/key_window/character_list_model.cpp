#include "key_window/character_list_model.h"

#include "core/code_page.h"
#include "platform/system_code_page.h"

namespace {

constexpr char16_t ControlPicturesBase = 0x2400; // ␀ is U+2400, ␟ is U+241F
constexpr char16_t DeletePicture = 0x2421;       // ␡

QString codeText(int code)
{
    return QStringLiteral("Zeichencode %1 (0x%2)")
        .arg(code)
        .arg(QString::number(code, 16).toUpper().rightJustified(2, u'0'));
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
        if (decoded.unicode() < 0x20) {
            entry.shown = QChar(char16_t(ControlPicturesBase + decoded.unicode()));
            entry.toolTip = codeText(code) + QStringLiteral(": Steuerzeichen");
        } else if (decoded.unicode() == 0x7F) {
            entry.shown = QChar(DeletePicture);
            entry.toolTip = codeText(code) + QStringLiteral(": Steuerzeichen");
        } else if (decoded.category() == QChar::Other_Control || decoded == QChar::ReplacementCharacter) {
            // Bytes the code page leaves undefined decode to C1 control codes.
            entry.shown = QChar(QChar::ReplacementCharacter);
            entry.toolTip = codeText(code) + QStringLiteral(": in Windows-%1 nicht belegt").arg(decoder.number());
        } else {
            entry.shown = entry.character;
            entry.toolTip = codeText(code);
        }
    }
}

int CharacterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant CharacterListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Entry &entry = m_entries[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry.shown;
    case Qt::ToolTipRole:
        return entry.toolTip;
    case CharacterRole:
        return entry.character;
    default:
        return {};
    }
}
