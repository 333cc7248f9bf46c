// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_window/access/access_panel.h"

#include <QList>

class PushButton;
class QAbstractItemModel;

/// The character list's entries as a grid of buttons, 16 to a row, for those who work the key window by
/// dwell or one switch and so cannot open a drop-down list. Each entry shows and names itself as the list
/// does, a stand-in for a character that shows nothing dimmed; choosing one closes the grid and reports
/// its row in the list. "Schließen" leaves without a choice.
/// Scanning lights it by rows, then by entries.
class CharacterGrid : public AccessPanel
{
    Q_OBJECT

public:
    static constexpr int Columns = 16;

    /// The grid of `entries`' first column, in front of `owner`.
    CharacterGrid(const QAbstractItemModel &entries, QWidget *owner);

    QList<QList<QWidget *>> scanGroups() const override;

    PushButton *entry(int row) const { return m_entries.value(row); }
    PushButton *closeButton() const { return m_closeButton; }

signals:
    /// The entry of this row was chosen; the grid has closed.
    void picked(int row);

private:
    QList<PushButton *> m_entries;
    PushButton *m_closeButton = nullptr;
};
