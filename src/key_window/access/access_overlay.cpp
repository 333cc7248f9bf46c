// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/access_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

namespace {

// The frame lies in the gaps between controls: a key is 7 px from the next, so neighbours' margins meet.
constexpr int FrameMargin = 4;
constexpr qreal OuterLine = 6;
constexpr qreal InnerLine = 3;
const QColor Dark(Qt::black);
const QColor Bright(255, 214, 0);

constexpr qreal RingLine = 5;

} // namespace

AccessOverlay::AccessOverlay(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("accessOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void AccessOverlay::setLit(const QList<QRect> &controls, bool back)
{
    if (controls == m_lit && back == m_back)
        return;
    m_lit = controls;
    m_back = back;
    showIfNeeded();
    update();
}

void AccessOverlay::setDwell(const QRect &control, qreal progress)
{
    if (control == m_dwellControl && qFuzzyCompare(1 + progress, 1 + m_dwellProgress))
        return;
    m_dwellControl = control;
    m_dwellProgress = progress;
    showIfNeeded();
    update();
}

void AccessOverlay::setScale(qreal factor)
{
    m_scale = factor;
    update();
}

void AccessOverlay::showIfNeeded()
{
    const bool needed = !m_lit.isEmpty() || !m_dwellControl.isEmpty();
    if (!needed) {
        hide();
        return;
    }
    // Over everything, also over controls that appeared since; as large as the window is now.
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

void AccessOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (!m_lit.isEmpty()) {
        // One outline around the group: neighbours' margins meet across the gaps between them.
        QRegion region;
        const int margin = qRound(FrameMargin * m_scale);
        for (const QRect &control : std::as_const(m_lit))
            region += control.adjusted(-margin, -margin, margin, margin);
        QPainterPath outline;
        outline.addRegion(region);
        outline = outline.simplified();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Dark, OuterLine * m_scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(outline);
        painter.setPen(QPen(Bright, InnerLine * m_scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(outline);
        if (m_back) {
            // The word on the frame's top left corner, in the frame's colours.
            const QString word = QStringLiteral("zurück");
            QFont tagFont = font();
            tagFont.setBold(true);
            tagFont.setPointSizeF(tagFont.pointSizeF() * m_scale);
            painter.setFont(tagFont);
            QRectF tag = painter.fontMetrics().boundingRect(word).adjusted(-4, -2, 4, 2);
            tag.moveTopLeft(outline.boundingRect().topLeft());
            painter.setPen(QPen(Dark, 2));
            painter.setBrush(Bright);
            painter.drawRect(tag);
            painter.drawText(tag, Qt::AlignCenter, word);
        }
    }

    if (!m_dwellControl.isEmpty()) {
        // A ring in the middle of the control that fills clockwise from the top.
        const qreal ringLine = RingLine * m_scale;
        const int side = std::min(m_dwellControl.width(), m_dwellControl.height()) - 2 * int(ringLine);
        QRectF ring(0, 0, side, side);
        ring.moveCenter(QRectF(m_dwellControl).center());
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 0, 0, 60), ringLine));
        painter.drawEllipse(ring);
        const int span = -qRound(m_dwellProgress * 360 * 16);
        painter.setPen(QPen(Dark, ringLine + 2 * m_scale, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(ring, 90 * 16, span);
        painter.setPen(QPen(Bright, ringLine - m_scale, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(ring, 90 * 16, span);
    }
}
