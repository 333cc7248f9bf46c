// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/font_chooser.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// Qt's dialog always shows its "Effects" box; the choice here is family and size only.
void hideEffects(QFontDialog &dialog)
{
    const QList<QCheckBox *> boxes = dialog.findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes) {
        if (auto *group = qobject_cast<QGroupBox *>(box->parentWidget()))
            group->hide();
    }
    // The sample shared its row with the effects, which gave the row its height: alone it would shrink to
    // nothing.
    if (auto *sample = dialog.findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit")))
        sample->setMinimumHeight(3 * sample->fontMetrics().height());
}

} // namespace

void FontDialogChooser::prepare(QFontDialog &dialog) const
{
    // Qt's own dialog everywhere: the desktop's native choosers would offer effects and speak the
    // desktop's language instead of ours.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (!m_fontName.isEmpty()) {
        QFont current(m_fontName);
        if (m_fontSize > 0)
            current.setPointSizeF(m_fontSize);
        // The style the family draws plain text in ("Book", "Regular"): without a style name the dialog
        // takes the first of its list, which may be oblique or condensed.
        current.setStyleName(QFontInfo(current).styleName());
        dialog.setCurrentFont(current);
    }
    if (!(m_flags & Effects))
        hideEffects(dialog);
}

bool FontDialogChooser::showFont(QWidget *parent)
{
    QFontDialog dialog(parent);
    prepare(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only family and size: the dialog's style names do not always survive a round trip.
    const QFont chosen = dialog.selectedFont();
    m_fontName = chosen.family();
    m_fontSize = static_cast<float>(chosen.pointSizeF());
    return true;
}
