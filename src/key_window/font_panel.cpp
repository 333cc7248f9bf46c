// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/font_panel.h"

#include "core/twips.h"
#include "key_window/push_button.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Sizes are in twips, except the family buttons' point size.
constexpr int FamilyWidthTwips = 2250;
constexpr int ButtonHeightTwips = 450;
constexpr qreal FamilyPointSize = 11;
constexpr int SampleHeightTwips = 900;

// The sample shows upper and lower case, the German umlauts and ß, and digits, so the chosen
// font's look can be judged.
QString sampleText()
{
    return QStringLiteral("AaBbCc ÄäÖöÜüß 123");
}

} // namespace

// The list is a function-local static, built on the first call. The size button at index i stands
// for sizes()[i], which sizeButton relies on.
const QList<int> &FontPanel::sizes()
{
    static const QList<int> offered{8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36};
    return offered;
}

FontPanel::FontPanel(QStringList families, const QString &family, qreal pointSize, QWidget *owner)
    : AccessPanel(owner)
    , m_families(std::move(families))
    , m_family(family)
    , m_pointSize(pointSize)
{
    setObjectName(QStringLiteral("fontPanel"));
    setWindowTitle(QStringLiteral("Schriftart"));
    setAccessibleName(windowTitle());
    // A current family missing from the list is put first, so it has a button and the first page
    // shows it. An empty family is never added.
    if (!family.isEmpty() && !m_families.contains(family))
        m_families.prepend(family);

    auto *layout = new QVBoxLayout(this);
    const QSize familySize(twipsToPixels(FamilyWidthTwips), twipsToPixels(ButtonHeightTwips));

    auto *familyGrid = new QGridLayout;
    m_familyGroup = new QButtonGroup(this);
    // There are only FamiliesPerPage family buttons, and every page reuses them. showPage gives
    // them their family, text and names.
    for (int place = 0; place < FamiliesPerPage; ++place) {
        auto *button = new PushButton(QString(), this);
        button->setObjectName(QStringLiteral("family%1").arg(place));
        button->setCheckable(true);
        button->setFixedSize(familySize);
        m_familyGroup->addButton(button);
        familyGrid->addWidget(button, place / FamiliesPerRow, place % FamiliesPerRow);
        // The click reads the button's accessible name when it happens, and showPage keeps that
        // name set to the family now on the button. One connection therefore serves every page.
        connect(button, &PushButton::clicked, this, [this, button] { chooseFamily(button->accessibleName()); });
        m_familyButtons << button;
    }
    layout->addLayout(familyGrid);

    auto *pages = new QHBoxLayout;
    m_previousPage = new PushButton(QStringLiteral("Vorherige Schriften"), this);
    m_previousPage->setObjectName(QStringLiteral("previousPage"));
    m_nextPage = new PushButton(QStringLiteral("Weitere Schriften"), this);
    m_nextPage->setObjectName(QStringLiteral("nextPage"));
    for (PushButton *button : {m_previousPage, m_nextPage}) {
        button->setMinimumHeight(familySize.height());
        pages->addWidget(button);
    }
    // showPage clamps the page, so stepping past the first or last page stays put.
    connect(m_previousPage, &PushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_nextPage, &PushButton::clicked, this, [this] { showPage(m_page + 1); });
    layout->addLayout(pages);

    auto *sizeGrid = new QGridLayout;
    m_sizeGroup = new QButtonGroup(this);
    for (qsizetype place = 0; place < sizes().size(); ++place) {
        const int size = sizes()[place];
        auto *button = new PushButton(QString::number(size), this);
        button->setObjectName(QStringLiteral("size%1").arg(size));
        button->setAccessibleName(QStringLiteral("%1 Punkt").arg(size));
        button->setCheckable(true);
        button->setMinimumHeight(familySize.height());
        m_sizeGroup->addButton(button);
        sizeGrid->addWidget(button, int(place) / SizesPerRow, int(place) % SizesPerRow);
        // Each size is whole and comes from sizes(), so a click always has a button to check.
        connect(button, &PushButton::clicked, this, [this, size] { chooseSize(size); });
        m_sizeButtons << button;
    }
    layout->addLayout(sizeGrid);

    m_sample = new QLabel(sampleText(), this);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAccessibleName(QStringLiteral("Beispiel"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setMinimumHeight(twipsToPixels(SampleHeightTwips));
    layout->addWidget(m_sample);

    auto *answers = new QHBoxLayout;
    m_okButton = new PushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setAccessibleDescription(QStringLiteral("Gibt allen Tasten und dem ganzen Text diese Schrift"));
    m_cancelButton = new PushButton(QStringLiteral("Abbrechen"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAccessibleDescription(QStringLiteral("Schließt, ohne etwas zu ändern"));
    for (PushButton *button : {m_okButton, m_cancelButton}) {
        button->setMinimumHeight(familySize.height());
        answers->addWidget(button);
    }
    connect(m_okButton, &PushButton::clicked, this, [this] {
        // The panel closes before it reports. The point size it reports may be one that is not
        // offered, such as 9.5, if no size button was pressed.
        close();
        emit chosen(m_family, m_pointSize);
    });
    connect(m_cancelButton, &PushButton::clicked, this, &QWidget::close);
    layout->addLayout(answers);

    // This opens the page holding the current family, since index i lies on page i /
    // FamiliesPerPage. An empty family, not in the list, gives index -1, which is raised to 0.
    showPage(std::max(0, int(m_families.indexOf(m_family))) / FamiliesPerPage);
    // A size that is not offered (9.5 points, say) stays as it is until one is chosen.
    if (PushButton *offered = sizeButton(qRound(pointSize)); offered && qFuzzyCompare(pointSize, qRound(pointSize)))
        offered->setChecked(true);
    // The sample is set only after the page and size checks, so it shows the starting family and
    // size.
    updateSample();
}

int FontPanel::pageCount() const
{
    // This is a ceiling division, kept at least 1 so showPage's clamp has a valid range: no
    // families still give 1 page, and FamiliesPerPage + 1 families give 2.
    return std::max(1, int((m_families.size() + FamiliesPerPage - 1) / FamiliesPerPage));
}

void FontPanel::showPage(int page)
{
    m_page = std::clamp(page, 0, pageCount() - 1);
    for (int place = 0; place < FamiliesPerPage; ++place) {
        PushButton *button = m_familyButtons[place];
        // value() gives an empty string past the end of the list, so spare buttons on the last
        // page are hidden.
        const QString family = m_families.value(m_page * FamiliesPerPage + place);
        button->setVisible(!family.isEmpty());
        button->setAccessibleName(family);
        button->setToolTip(family);
        // Each family shows in itself, cut short with "…" when its name is too long for the button; a font of
        // symbols, whose letters are pictures, shows its name in the panel's font.
        QFont shownIn = font();
        if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
            shownIn.setFamilies({family});
        shownIn.setPointSizeF(FamilyPointSize * grownBy());
        button->setFont(shownIn);
        // The name is cut in the middle to the button's fixed width less 12 pixels. The full name
        // stays in the tool tip and the accessible name.
        button->setText(QFontMetrics(shownIn).elidedText(family, Qt::ElideMiddle, button->width() - 12));
        button->setChecked(family == m_family);
    }
    // The check of a family on another page stays with that family.
    if (!m_families.mid(m_page * FamiliesPerPage, FamiliesPerPage).contains(m_family)) {
        // An exclusive QButtonGroup will not uncheck its checked button. Exclusivity is turned off
        // briefly so every button can be cleared, then turned back on.
        m_familyGroup->setExclusive(false);
        for (PushButton *button : std::as_const(m_familyButtons))
            button->setChecked(false);
        m_familyGroup->setExclusive(true);
    }
    // The page buttons are hidden when everything fits on one page. Otherwise each is disabled at
    // its end of the list.
    const bool paged = pageCount() > 1;
    m_previousPage->setVisible(paged);
    m_nextPage->setVisible(paged);
    m_previousPage->setEnabled(m_page > 0);
    m_nextPage->setEnabled(m_page + 1 < pageCount());
}

PushButton *FontPanel::familyButton(const QString &family) const
{
    for (PushButton *button : m_familyButtons) {
        // Hidden spare buttons are skipped. The result is null when the family is on another page
        // or is empty.
        if (button->isVisibleTo(this) && button->accessibleName() == family)
            return button;
    }
    return nullptr;
}

PushButton *FontPanel::sizeButton(int pointSize) const
{
    // An unoffered size gives index -1, and value(-1) gives nullptr.
    return m_sizeButtons.value(sizes().indexOf(pointSize));
}

void FontPanel::chooseFamily(const QString &family)
{
    // The family is taken even when no button of this page shows it.
    m_family = family;
    if (PushButton *button = familyButton(family))
        button->setChecked(true);
    updateSample();
}

void FontPanel::chooseSize(int pointSize)
{
    m_pointSize = pointSize;
    if (PushButton *button = sizeButton(pointSize))
        button->setChecked(true);
    updateSample();
}

void FontPanel::updateSample()
{
    // The sample uses the chosen family at the chosen size. Its description reads, for example,
    // "family, 12 Punkt".
    QFont font(m_family);
    font.setPointSizeF(m_pointSize);
    m_sample->setFont(font);
    m_sample->setAccessibleDescription(QStringLiteral("%1, %2 Punkt").arg(m_family).arg(m_pointSize));
}

// The groups are the family rows, including hidden spare buttons, then the two page buttons, then
// the size rows, then OK and Cancel.
QList<QList<QWidget *>> FontPanel::scanGroups() const
{
    QList<QList<QWidget *>> groups;
    for (int place = 0; place < FamiliesPerPage; ++place) {
        if (place % FamiliesPerRow == 0)
            groups.emplaceBack();
        groups.last() << m_familyButtons[place];
    }
    groups << QList<QWidget *>{m_previousPage, m_nextPage};
    for (qsizetype place = 0; place < m_sizeButtons.size(); ++place) {
        if (place % SizesPerRow == 0)
            groups.emplaceBack();
        groups.last() << m_sizeButtons[place];
    }
    groups << QList<QWidget *>{m_okButton, m_cancelButton};
    return groups;
}
