#pragma once

#include <QAbstractListModel>

#include <array>

/// The 256 characters of the Windows-1252 code page, in code order, for the key window's drop-down
/// list. Control characters and the five codes the code page leaves undefined are shown by a visible
/// stand-in (␀ … ␟, ␡ and �), and picking such an entry puts that stand-in into the field: no
/// control character, and never NUL, reaches a key label or the document through the list. Each entry
/// describes itself, to a screen reader and in its tool tip, by its code and its Unicode name.
class CharacterListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    /// The character the code page gives the entry's code (U+0000 for code 0).
    static constexpr int CharacterRole = Qt::UserRole;

    explicit CharacterListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Entry
    {
        QString character;
        QString shown;
        QString description;
        QString spoken;
    };
    std::array<Entry, 256> m_entries;
};
