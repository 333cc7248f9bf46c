// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/suggestion_strip.h"
#include "key_window/keyboard_scale.h"

#include "core/twips.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {

// A word far longer than any button (the document's words have no limit) is laid out by its ends only:
// its middle gives way to "…" anyway.
constexpr qsizetype MeasuredEnd = 512;
// The font shrinks in steps of a quarter point, or of a pixel in a font sized in pixels.
constexpr qreal PointSizeStep = 0.25;

/// The word, or its beginning and end where it is too long to lay out whole.
QString measuredPart(const QString &word)
{
    if (word.size() <= 2 * MeasuredEnd)
        return word;
    qsizetype head = MeasuredEnd;
    if (word[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = word.size() - MeasuredEnd;
    if (word[tail].isLowSurrogate())
        ++tail;
    return word.left(head) + word.mid(tail);
}

/// The word in the largest font between the button's and the smallest legible one in which it fits the
/// width; where none does, in the smallest, shortened in the middle.
SuggestionButton::Label fittedLabel(const QString &word, const QFont &own, int width, int dpi)
{
    const QString text = measuredPart(word);
    SuggestionButton::Label label{own, text};
    if (text.isEmpty() || (text.size() == word.size() && QFontMetrics(own).horizontalAdvance(text) <= width))
        return label;
    const bool inPoints = own.pointSizeF() > 0;
    const qreal ownSize = inPoints ? own.pointSizeF() : qreal(own.pixelSize());
    const qreal legible =
        inPoints ? SuggestionButton::MinimumPointSize : SuggestionButton::MinimumPointSize * dpi / 72.0;
    const qreal smallest = std::max(ownSize * SuggestionButton::MinimumFontScale, std::min(ownSize, legible));
    const qreal step = inPoints ? PointSizeStep : 1;
    // Sizes a step apart below the button's, and the smallest last where it lies between two of them.
    const int gridSteps = std::max(0, int(std::floor((ownSize - smallest) / step + 1e-9)));
    const int lastStep = gridSteps + (ownSize - gridSteps * step > smallest + 1e-9 ? 1 : 0);
    const auto fontAt = [&](int steps) {
        QFont font = own;
        const qreal size = steps >= lastStep ? smallest : ownSize - steps * step;
        if (inPoints)
            font.setPointSizeF(size);
        else
            font.setPixelSize(std::max(1, int(std::lround(size))));
        return font;
    };
    const auto fits = [&](int steps) {
        return QFontMetrics(fontAt(steps)).horizontalAdvance(text) <= width;
    };
    if (text.size() < word.size() || lastStep == 0 || !fits(lastStep)) {
        label.font = fontAt(lastStep);
        label.text = QFontMetrics(label.font).elidedText(text, Qt::ElideMiddle, width);
        return label;
    }
    // The fewest steps that fit: the width grows with the size.
    int low = 1, high = lastStep;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (fits(middle))
            high = middle;
        else
            low = middle + 1;
    }
    label.font = fontAt(low);
    return label;
}

} // namespace

SuggestionButton::SuggestionButton(QWidget *parent)
    : PushButton(QString(), parent)
{}

void SuggestionButton::setWord(const QString &word)
{
    if (word == m_word)
        return;
    m_word = word;
    setText(measuredPart(word).replace(u'&', QStringLiteral("&&")));
}

int SuggestionButton::labelWidth() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // As the style centres the label in the contents, a pixel on either side keeps it off the frame.
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() - 2;
}

SuggestionButton::Label SuggestionButton::shownLabel() const
{
    const int width = labelWidth();
    if (width != m_labelWidth || font() != m_labelFor || m_word != m_labelWord) {
        m_label = fittedLabel(m_word, font(), width, logicalDpiY());
        m_labelWidth = width;
        m_labelFor = font();
        m_labelWord = m_word;
    }
    return m_label;
}

void SuggestionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const Label label = shownLabel();
    option.text = QString(label.text).replace(u'&', QStringLiteral("&&"));
    option.fontMetrics = QFontMetrics(label.font);
    painter.setFont(label.font);
    painter.drawControl(QStyle::CE_PushButton, option);
}

SuggestionStrip::SuggestionStrip(QWidget *window)
    : QObject(window)
    , m_window(window)
{}

void SuggestionStrip::setShown(bool shown)
{
    if (shown == isShown())
        return;
    for (int slot = 0; slot < SlotCount; ++slot) {
        SuggestionButton *&button = m_buttons[size_t(slot)];
        if (!shown) {
            // Later: the button may be the one whose click is running.
            button->hide();
            button->deleteLater();
            button = nullptr;
            continue;
        }
        button = new SuggestionButton(m_window);
        button->setObjectName(QStringLiteral("suggestion%1").arg(slot + 1));
        placeDesigned(button, twipsRect(120 + slot * (1635 + 105), 3600, 1635, 495));
        connect(button, &PushButton::clicked, this, [this, slot] { emit chosen(slot); });
        showWord(slot);
        button->show();
    }
}

void SuggestionStrip::setWords(const QStringList &words)
{
    const QStringList previous = m_words;
    m_words = words.mid(0, SlotCount);
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (previous.value(slot) != m_words.value(slot))
            showWord(slot);
    }
}

void SuggestionStrip::showWord(int slot)
{
    SuggestionButton *button = m_buttons[size_t(slot)];
    if (!button)
        return;
    const QString word = m_words.value(slot);
    // The name first: a screen reader hears the name change, and the text change that follows repaints.
    // Spoken texts carry no colon and no typographic quotes.
    if (word.isEmpty()) {
        button->setAccessibleName(QStringLiteral("Kein Vorschlag"));
        button->setAccessibleDescription(QStringLiteral("Vorschlag %1, leer").arg(slot + 1));
    } else {
        button->setAccessibleName(word);
        button->setAccessibleDescription(
            QStringLiteral("Vorschlag %1, schreibt %2 und ein Leerzeichen").arg(slot + 1).arg(word));
    }
    button->setWord(word);
    button->setEnabled(!word.isEmpty());
}
