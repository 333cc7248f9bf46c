// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/caret_strip.h"
#include "key_window/keyboard_scale.h"

#include "core/twips.h"
#include "key_window/push_button.h"

namespace {

// One button's face: the text it shows, the name a screen reader and its tool tip use, and the
// longer description. A face's index in Faces is its place, and places run left to right.
struct Face
{
    CaretMove move;
    const char16_t *shown;
    const char16_t *name;
    const char16_t *description;
};

// Arrows and guillemets stand for the moves; a screen reader hears their names.
constexpr std::array<Face, CaretStrip::ButtonCount> Faces{{
    {CaretMove::CharacterBack, u"\u2190", u"Zeichen zurück", u"Setzt die Schreibmarke im Text ein Zeichen zurück"},
    {CaretMove::CharacterForward, u"\u2192", u"Zeichen vor", u"Setzt die Schreibmarke im Text ein Zeichen vor"},
    {CaretMove::WordBack, u"\u00AB", u"Wort zurück", u"Setzt die Schreibmarke im Text an den Anfang des Worts davor"},
    {CaretMove::WordForward, u"\u00BB", u"Wort vor",
     u"Setzt die Schreibmarke im Text an den Anfang des nächsten Worts"},
    {CaretMove::DocumentStart, u"\u21E4", u"Textanfang", u"Setzt die Schreibmarke an den Anfang des Texts"},
    {CaretMove::DocumentEnd, u"\u21E5", u"Textende", u"Setzt die Schreibmarke an das Ende des Texts"},
    {CaretMove::SelectAll, u"Alles", u"Alles markieren", u"Markiert den ganzen Text, zum Kopieren oder Ersetzen"},
}};

// Seven buttons across the window, at the keys' margin and the function row's gaps.
constexpr int ButtonWidth = 1140;
constexpr int Gap = 105;
// Gap both separates neighbouring buttons and sets the strip below topTwips. Place 2 starts at 120
// + 2 × (1140 + 105) = 2610 twips, and place 6 ends at 120 + 6 × 1245 + 1140 = 8730.
constexpr int Left = 120;
constexpr int ButtonHeight = 495;

} // namespace

// The buttons are not made here. setShown creates them as children of the window, not of the
// strip.
CaretStrip::CaretStrip(QWidget *window)
    : QObject(window)
    , m_window(window)
{}

// Null places are skipped. While hidden the list is empty; once shown, it holds every button in
// place order.
QList<QWidget *> CaretStrip::buttons() const
{
    QList<QWidget *> shown;
    for (PushButton *button : m_buttons) {
        if (button)
            shown << button;
    }
    return shown;
}

CaretMove CaretStrip::moveOf(int place)
{
    // There is no range check, so place must lie in 0 … ButtonCount - 1.
    return Faces[size_t(place)].move;
}

void CaretStrip::setShown(bool shown, int topTwips)
{
    for (int place = 0; place < ButtonCount; ++place) {
        // This is a reference into m_buttons, so clearing or filling it changes the strip's own
        // place.
        PushButton *&button = m_buttons[size_t(place)];
        if (!shown) {
            if (button) {
                // Later: the button may be the one whose click is running.
                button->hide();
                button->deleteLater();
                // Nulling the place is what makes isShown() false and what makes buttons() skip
                // it.
                button = nullptr;
            }
            continue;
        }
        const QRect geometry = twipsRect(Left + place * (ButtonWidth + Gap), topTwips + Gap, ButtonWidth, ButtonHeight);
        // A second setShown(true) keeps the existing button and its connection and only moves it.
        // A new topTwips therefore moves the strip without remaking it.
        if (!button) {
            const Face &face = Faces[size_t(place)];
            button = new PushButton(QString::fromUtf16(face.shown), m_window);
            // Object names count from 1: caretMove1 … caretMove7.
            button->setObjectName(QStringLiteral("caretMove%1").arg(place + 1));
            button->setAccessibleName(QString::fromUtf16(face.name));
            button->setAccessibleDescription(QString::fromUtf16(face.description));
            button->setToolTip(QString::fromUtf16(face.name));
            const CaretMove move = face.move;
            connect(button, &PushButton::clicked, this, [this, move] { emit moveChosen(move); });
        }
        placeDesigned(button, geometry);
        button->show();
    }
}
