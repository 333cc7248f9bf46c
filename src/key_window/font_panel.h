// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_window/access/access_panel.h"

#include <QList>
#include <QStringList>

class PushButton;
class QButtonGroup;
class QLabel;

/// "Schriftart" for those who work the key window by dwell or one switch, who cannot work the font
/// dialog's lists and fields: the installed families as buttons, a page at a time, a few sizes, a sample
/// in the chosen font, "OK" and "Abbrechen". Scanning lights it by rows, then by buttons.
class FontPanel : public AccessPanel
{
    Q_OBJECT

public:
    static constexpr int FamiliesPerRow = 4;
    static constexpr int FamilyRows = 6;
    static constexpr int FamiliesPerPage = FamiliesPerRow * FamilyRows;
    static constexpr int SizesPerRow = 6;

    /// The sizes offered, in points.
    static const QList<int> &sizes();

    /// The families to choose from, in front of `owner`, opening on `family` at `pointSize`; a family that
    /// is not among them comes first.
    FontPanel(QStringList families, const QString &family, qreal pointSize, QWidget *owner);

    QList<QList<QWidget *>> scanGroups() const override;

    QString family() const { return m_family; }
    qreal pointSize() const { return m_pointSize; }
    /// The page of families shown, from 0.
    int page() const { return m_page; }
    int pageCount() const;

    /// The button of a family on the page shown, nullptr when it is on another page.
    PushButton *familyButton(const QString &family) const;
    PushButton *sizeButton(int pointSize) const;
    PushButton *previousPageButton() const { return m_previousPage; }
    PushButton *nextPageButton() const { return m_nextPage; }
    QLabel *sample() const { return m_sample; }
    PushButton *okButton() const { return m_okButton; }
    PushButton *cancelButton() const { return m_cancelButton; }

signals:
    /// "OK": the panel has closed with this font chosen.
    void chosen(const QString &family, qreal pointSize);

private:
    void showPage(int page);
    void chooseFamily(const QString &family);
    void chooseSize(int pointSize);
    void updateSample();

    QStringList m_families;
    QString m_family;
    qreal m_pointSize;
    int m_page = 0;
    QList<PushButton *> m_familyButtons;
    QList<PushButton *> m_sizeButtons;
    QButtonGroup *m_familyGroup = nullptr;
    QButtonGroup *m_sizeGroup = nullptr;
    PushButton *m_previousPage = nullptr;
    PushButton *m_nextPage = nullptr;
    QLabel *m_sample = nullptr;
    PushButton *m_okButton = nullptr;
    PushButton *m_cancelButton = nullptr;
};
