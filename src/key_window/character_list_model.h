// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>

#include <array>
#include <optional>

/// The 256 characters of a single-byte code page (the system's, see systemCodePage()), in code order, for
/// the key window's drop-down list. Control characters and the codes the code page leaves undefined (five
/// in Windows-1252) are shown by a visible stand-in (␀ … ␟, ␡ and �), and picking such an entry puts that
/// stand-in into the field: no control character, and never NUL, reaches a key label or the document
/// through the list. The other characters that show nothing (the space, the no-break space, the soft
/// hyphen) are shown by their stand-in (␣, ⍽, ‐) in a dimmed colour, and picking one puts the character
/// itself into the field: Qt::DisplayRole is what the entry shows, Qt::EditRole what picking gives. Each
/// entry describes itself, to a screen reader and in its tool tip, by its code and the character's German
/// name.
class CharacterListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    /// The character the code page gives the entry's code (U+0000 for code 0).
    static constexpr int CharacterRole = Qt::UserRole;
    /// Whether the entry shows a dimmed stand-in for a character that shows nothing, which picking gives.
    static constexpr int StandInRole = Qt::UserRole + 1;

    /// The characters of the system's code page.
    explicit CharacterListModel(QObject *parent = nullptr);
    /// The characters of a Windows code page that maps each byte to one character (1252, 1251, ...).
    explicit CharacterListModel(int codePage, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// A text looked for among what the entries show is looked for among what they give: the combo box
    /// looks up the field's text when editing ends, and a typed "␣" must not turn into a space.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    struct Entry
    {
        QString character;
        QString shown;
        // What picking the entry puts into the field.
        QString given;
        bool standIn = false;
        // What a stand-in stands for, and that it is picked; empty for a character shown as itself.
        QString standsFor;
        // Made when first asked for: the window shows the list without them, and names of letters with
        // accents come from ICU's decompositions, which nothing else loads.
        mutable std::optional<QString> description;
        mutable std::optional<QString> spoken;
    };
    const Entry &entry(int code) const;

    std::array<Entry, 256> m_entries;
};
