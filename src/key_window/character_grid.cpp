// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/character_grid.h"

#include "core/twips.h"
#include "key_window/character_list_model.h"
#include "key_window/push_button.h"

#include <QAbstractItemModel>
#include <QGridLayout>

namespace {

// Larger than the list's entries, which are as small as the window's other text: a target to rest on.
constexpr int CellWidthTwips = 540;
// Both sizes are in twips. They are turned into pixels once, in the constructor.
constexpr int CellHeightTwips = 450;
constexpr qreal EntryPointSize = 13;

} // namespace

CharacterGrid::CharacterGrid(const QAbstractItemModel &entries, QWidget *owner)
    : AccessPanel(owner)
{
    setObjectName(QStringLiteral("characterGrid"));
    setWindowTitle(QStringLiteral("Zeichen wählen"));
    setAccessibleName(windowTitle());
    auto *layout = new QGridLayout(this);
    layout->setSpacing(twipsToPixels(60));

    // This copies the panel's own font and changes only its size, so the entries keep the panel's
    // family.
    QFont entryFont = font();
    entryFont.setPointSizeF(EntryPointSize);
    const QSize cell(twipsToPixels(CellWidthTwips), twipsToPixels(CellHeightTwips));
    // There is one button for each row of the model's first column, made once. Rows the model
    // gains later get no button.
    for (int row = 0; row < entries.rowCount(); ++row) {
        const QModelIndex index = entries.index(row, 0);
        auto *entry = new PushButton(index.data(Qt::DisplayRole).toString(), this);
        entry->setObjectName(QStringLiteral("entry%1").arg(row));
        entry->setFont(entryFont);
        entry->setFixedSize(cell);
        entry->setTextDimmed(index.data(CharacterListModel::StandInRole).toBool());
        entry->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
        entry->setAccessibleDescription(index.data(Qt::AccessibleDescriptionRole).toString());
        entry->setToolTip(index.data(Qt::ToolTipRole).toString());
        // Closed first, so that whoever takes the pick finds the key window in charge again.
        connect(entry, &PushButton::clicked, this, [this, row] {
            close();
            emit picked(row);
        });
        // Entries fill the grid row by row: row 37 goes to grid row 37 / 16 = 2, column 37 % 16 =
        // 5.
        layout->addWidget(entry, row / Columns, row % Columns);
        // A button's index in m_entries equals its model row, which entry(row) and scanGroups
        // depend on.
        m_entries << entry;
    }

    m_closeButton = new PushButton(QStringLiteral("Schließen"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setAccessibleDescription(QStringLiteral("Schließt die Zeichen, ohne eines zu wählen"));
    m_closeButton->setMinimumHeight(cell.height());
    connect(m_closeButton, &PushButton::clicked, this, &QWidget::close);
    // The close button goes on the grid row after the last entry and spans every column. With 256
    // entries that is (256 + 15) / 16 = 16; with none it is row 0.
    layout->addWidget(m_closeButton, (int(m_entries.size()) + Columns - 1) / Columns, 0, 1, Columns);
}

// Each grid row of up to Columns entries becomes one group, and only the last can be shorter. The
// close button is the final group on its own, so 256 entries give 16 groups of 16 plus one.
QList<QList<QWidget *>> CharacterGrid::scanGroups() const
{
    QList<QList<QWidget *>> groups;
    for (qsizetype place = 0; place < m_entries.size(); ++place) {
        // A group opens at every multiple of Columns, so place 0 opens the first and groups.last()
        // always exists.
        if (place % Columns == 0)
            groups.emplaceBack();
        groups.last() << m_entries[place];
    }
    groups << QList<QWidget *>{m_closeButton};
    return groups;
}
