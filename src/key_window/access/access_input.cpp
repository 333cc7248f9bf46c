// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/access_input.h"
#include "key_window/keyboard_scale.h"

#include "core/twips.h"
#include "key_window/access/access_clock.h"
#include "key_window/access/access_overlay.h"
#include "key_window/push_button.h"
#include "platform/announcer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace {

// Space, Return and the keypad's Enter all act as the switch; every other key goes on to the
// focused control.
bool isSwitchKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The scanning object asks isChoosable() which controls it may light, so addChoosable() widens the
// scan without telling it.
AccessInput::AccessInput(QWidget &window, ScanGroups scanGroups)
    : QObject(&window)
    , m_window(window)
    , m_scanGroups(std::move(scanGroups))
    , m_overlay(new AccessOverlay(&window))
    , m_scanning([this](const QWidget *control) { return isChoosable(control); })
    , m_announcer(systemAnnouncer())
{
    // The clock is a child of this object. It must be set before modesChanged(), which reads it,
    // and createControls() must run before setWaitTime() and modesChanged(), which use the
    // controls.
    setClock(*new SteadyClock(this));
    createControls();
    // In a window that grows, the ring, the frame and the pointer's leeway grow with its controls.
    if (KeyboardScale *scale = KeyboardScale::of(&m_window)) {
        connect(scale, &KeyboardScale::factorChanged, this, [this](qreal factor) {
            m_dwell.setScale(factor);
            m_overlay->setScale(factor);
        });
    }
    // Both buttons start unchecked, so modesChanged() hides the wait-time controls until dwell or
    // scanning is turned on.
    setWaitTime(WaitTime());
    modesChanged();
}

AccessInput::~AccessInput() = default;

// False whenever scanning is off, even if the scan state still points at a back step.
bool AccessInput::isAtBackStep() const
{
    return m_scanningOn && m_scanning.isAtBackStep(visibleGroups());
}

void AccessInput::createControls()
{
    // The function row's right end and the right column, beside the rows of keys.
    m_dwellButton = new PushButton(QStringLiteral("Verweilen"), &m_window);
    m_dwellButton->setObjectName(QStringLiteral("dwellButton"));
    // Positions are in twips: the two mode buttons share one row at 3120, 915 by 375 each; the
    // three wait-time controls form a column at x 8040.
    placeDesigned(m_dwellButton, twipsRect(6780, 3120, 915, 375));
    m_dwellButton->setCheckable(true);
    m_dwellButton->shrinkFontToFitText();
    m_dwellButton->setAccessibleDescription(
        QStringLiteral("Wenn eingeschaltet, klickt der Mauszeiger eine Schaltfläche, auf der er die Wartezeit lang "
                       "ruht"));

    m_scanButton = new PushButton(QStringLiteral("Abtasten"), &m_window);
    m_scanButton->setObjectName(QStringLiteral("scanButton"));
    placeDesigned(m_scanButton, twipsRect(7800, 3120, 915, 375));
    m_scanButton->setCheckable(true);
    m_scanButton->shrinkFontToFitText();
    m_scanButton->setAccessibleDescription(
        QStringLiteral("Wenn eingeschaltet, leuchtet eine Gruppe nach der anderen auf. Leertaste, Eingabetaste "
                       "oder ein Klick ins Fenster wählt die Gruppe, dann die Taste"));

    // A minus sign, not a hyphen; the accessible name gives screen readers words for the glyph.
    m_shorterButton = new PushButton(QStringLiteral("\u2212"), &m_window);
    m_shorterButton->setObjectName(QStringLiteral("shorterButton"));
    placeDesigned(m_shorterButton, twipsRect(8040, 840, 495, 495));
    m_shorterButton->setAccessibleName(QStringLiteral("Kürzer warten"));

    m_waitTimeLabel = new QLabel(&m_window);
    m_waitTimeLabel->setObjectName(QStringLiteral("waitTimeLabel"));
    placeDesigned(m_waitTimeLabel, twipsRect(8040, 1560, 495, 495));
    m_waitTimeLabel->setAlignment(Qt::AlignCenter);

    m_longerButton = new PushButton(QStringLiteral("+"), &m_window);
    m_longerButton->setObjectName(QStringLiteral("longerButton"));
    placeDesigned(m_longerButton, twipsRect(8040, 2160, 495, 495));
    m_longerButton->setAccessibleName(QStringLiteral("Länger warten"));

    // Both toggles lead to modesChanged(), which reads both buttons, so either one recomputes both
    // modes.
    connect(m_dwellButton, &QPushButton::toggled, this, &AccessInput::modesChanged);
    connect(m_scanButton, &QPushButton::toggled, this, &AccessInput::modesChanged);
    connect(m_shorterButton, &QPushButton::clicked, this, [this] { setWaitTime(m_waitTime.shorter()); });
    connect(m_longerButton, &QPushButton::clicked, this, [this] { setWaitTime(m_waitTime.longer()); });
}

// Key and mouse events in these windows also count as the switch while scanning; see
// scanSwitchEvent().
void AccessInput::addSwitchWindow(QWidget *window)
{
    m_switchWindows << window;
}

void AccessInput::addChoosable(QWidget *control, std::function<void()> choose)
{
    m_choosables.insert(control, std::move(choose));
}

// Buttons count while enabled; a registered control also counts only while enabled.
bool AccessInput::isChoosable(const QWidget *control) const
{
    return Scanning::isEnabledButton(control) || (m_choosables.contains(control) && control->isEnabled());
}

void AccessInput::choose(QWidget *control)
{
    // A registered action wins, so a button registered here runs its action instead of click().
    if (const auto action = m_choosables.constFind(control); action != m_choosables.cend())
        (*action)();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
}

QWidget &AccessInput::surface() const
{
    // While a panel is open, positions are mapped to it and controls are looked up in it, not in
    // the window.
    return m_panel ? static_cast<QWidget &>(*m_panel) : m_window;
}

AccessOverlay *AccessInput::overlay() const
{
    return m_panel ? m_panelOverlay.data() : m_overlay;
}

void AccessInput::openPanel(AccessPanel *panel)
{
    // Opening the open panel again does nothing; a different open panel is closed first.
    if (m_panel == panel)
        return;
    if (m_panel)
        m_panel->close();
    // What the window showed goes; the panel gets its own frame and ring.
    m_overlay->setLit({});
    m_overlay->setDwell({}, 0);
    // Remembered so panelClosed() can hand the keyboard back to the window that had it.
    m_activeBeforePanel = QApplication::activeWindow();
    m_panel = panel;
    // An overlay the panel already owns is reused, so reopening the same panel makes no second
    // one.
    m_panelOverlay = panel->findChild<AccessOverlay *>(QString(), Qt::FindDirectChildrenOnly);
    if (!m_panelOverlay)
        m_panelOverlay = new AccessOverlay(panel);
    m_panelOverlay->setScale(panel->grownBy());
    // UniqueConnection keeps panelClosed() to one call per close, however often the panel is
    // opened.
    connect(panel, &AccessPanel::closed, this, &AccessInput::panelClosed, Qt::UniqueConnection);
    panel->showOverOwner();
    // The scan starts over on the panel's groups, and the control under the pointer counts as
    // clicked.
    m_scanning.restart(m_clock->now());
    restDwellUnderPointer();
    refresh();
}

void AccessInput::panelClosed()
{
    // The panel's ring and frame are cleared, if its overlay is still there, so the panel starts
    // blank when shown again.
    if (m_panelOverlay) {
        m_panelOverlay->setLit({});
        m_panelOverlay->setDwell({}, 0);
    }
    m_panel = nullptr;
    m_panelOverlay = nullptr;
    // The switch's keys go where they went before: with the panel gone, the window system might hand the
    // keyboard to no window of ours.
    if (m_activeBeforePanel && m_activeBeforePanel->isVisible())
        m_activeBeforePanel->activateWindow();
    // Back on the window's groups, the scan starts over from its beginning.
    m_scanning.restart(m_clock->now());
    restDwellUnderPointer();
    refresh();
}

void AccessInput::lightControl(QWidget *control)
{
    // Ignored unless scanning is on and no panel is open.
    if (!m_scanningOn || m_panel)
        return;
    m_scanning.lightControl(visibleGroups(), control, m_clock->now());
    refresh();
}

void AccessInput::restDwellUnderPointer()
{
    // The dwell is reset even with dwell off. With dwell on, the control under the pointer is
    // marked as pressed, so it is not chosen until the pointer leaves it.
    m_dwell = Dwell();
    if (!m_dwelling)
        return;
    const QPointF position = surface().mapFromGlobal(QCursor::pos());
    m_dwell.pointerAt(controlAt(position), position, m_clock->now());
    m_dwell.pressed();
}

QList<QWidget *> AccessInput::buttons() const
{
    // The four access controls; the wait-time label is not among them.
    return {m_dwellButton, m_scanButton, m_shorterButton, m_longerButton};
}

void AccessInput::setClock(AccessClock &clock)
{
    // The old clock stops ticking and loses its connections to this object, so only one clock
    // drives tick().
    if (m_clock) {
        m_clock->setTicking(false);
        disconnect(m_clock, nullptr, this, nullptr);
    }
    m_clock = &clock;
    connect(m_clock, &AccessClock::ticked, this, &AccessInput::tick);
    // Times from different clocks do not compare, so a running scan restarts and the dwell is
    // reset on the new clock.
    if (m_scanningOn)
        m_scanning.restart(m_clock->now());
    m_dwell = Dwell();
    refresh();
}

void AccessInput::setWaitTime(WaitTime waitTime)
{
    m_waitTime = waitTime;
    m_waitTimeLabel->setText(waitTime.shown());
    m_waitTimeLabel->setAccessibleName(QStringLiteral("Wartezeit ") + waitTime.spoken());
    const QString now = QStringLiteral("Die Wartezeit für Verweilen und Abtasten ist %1").arg(waitTime.spoken());
    // At either limit the description says so instead of offering a step, e.g. ", die kürzeste" at
    // the shortest.
    m_shorterButton->setAccessibleDescription(
        waitTime.canShorten() ? QStringLiteral("Verkürzt die Wartezeit um eine Viertelsekunde. ") + now
                              : now + QStringLiteral(", die kürzeste"));
    m_longerButton->setAccessibleDescription(
        waitTime.canLengthen() ? QStringLiteral("Verlängert die Wartezeit um eine Viertelsekunde. ") + now
                               : now + QStringLiteral(", die längste"));
    // Dwell progress is a share of the wait time, so the ring is redrawn.
    refresh();
}

void AccessInput::modesChanged()
{
    const bool dwelling = m_dwellButton->isChecked();
    const bool scanning = m_scanButton->isChecked();
    const qint64 now = m_clock->now();
    const bool startsDwelling = dwelling && !m_dwelling;
    // Only a switch from off to on restarts the scan; toggling dwell leaves a running scan where
    // it is.
    if (scanning && !m_scanningOn)
        m_scanning.restart(now);
    m_dwelling = dwelling;
    m_scanningOn = scanning;
    // While the window closes, the buttons are unchecked with m_closing set, so the remembered
    // choices keep what the person last chose.
    if (!m_closing) {
        m_dwellChosen = dwelling;
        m_scanningChosen = scanning;
    }
    // The control under the pointer counts as clicked: the person just clicked "Verweilen" there, or
    // pointed elsewhere while turning it on by other means. It waits until the pointer leaves it.
    if (startsDwelling)
        restDwellUnderPointer();
    // A panel is there for dwell and scanning only.
    if (!dwelling && !scanning && m_panel)
        m_panel->close();

    // The application-wide filter is installed only while a mode is on; a stale swallowed release
    // is dropped on each change.
    const bool watching = dwelling || scanning;
    if (watching != m_watching) {
        if (watching)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
        m_watching = watching;
        m_swallowRelease = false;
    }
    // The wait time matters only while one of them is on; otherwise the window is as designed.
    const bool shown = m_shorterButton->isVisibleTo(&m_window);
    for (QWidget *control : {static_cast<QWidget *>(m_shorterButton), static_cast<QWidget *>(m_waitTimeLabel),
                             static_cast<QWidget *>(m_longerButton)})
        control->setVisible(watching);
    refresh();
    if (shown != watching)
        emit activeChanged(watching);
}

Scanning::Groups AccessInput::visibleGroups() const
{
    // Groups are asked for anew each time. Null and hidden controls are dropped, and a group with
    // none left is skipped: a group of three keys with two hidden scans as one.
    Scanning::Groups groups;
    QWidget &shownIn = surface();
    for (const QList<QWidget *> &group : m_panel ? m_panel->scanGroups() : m_scanGroups()) {
        QList<QWidget *> shown;
        for (QWidget *control : group) {
            if (control && control->isVisibleTo(&shownIn))
                shown << control;
        }
        if (!shown.isEmpty())
            groups << shown;
    }
    return groups;
}

QList<QWidget *> AccessInput::litControls() const
{
    return m_scanningOn ? m_scanning.lit(visibleGroups()) : QList<QWidget *>();
}

QWidget *AccessInput::dwellTarget() const
{
    return m_dwelling ? m_dwell.target() : nullptr;
}

qreal AccessInput::dwellProgress() const
{
    return m_dwelling ? m_dwell.progress(m_clock->now(), m_waitTime.milliseconds()) : 0;
}

QRect AccessInput::rectInWindow(const QWidget *control) const
{
    // In the coordinates of the current surface, which is where its overlay draws.
    return QRect(control->mapTo(&surface(), QPoint(0, 0)), control->size());
}

void AccessInput::refresh()
{
    AccessOverlay *const overlay = this->overlay();
    // Without a clock or an overlay there is nothing to draw or time yet.
    if (!m_clock || !overlay)
        return;
    QList<QRect> lit;
    QWidget *litControl = nullptr;
    bool back = false;
    if (m_scanningOn) {
        const Scanning::Groups groups = visibleGroups();
        for (const QWidget *control : m_scanning.lit(groups))
            lit << rectInWindow(control);
        litControl = m_scanning.litControl(groups);
        back = m_scanning.isAtBackStep(groups);
    }
    overlay->setLit(lit, back);
    // Said once, on entering the back step, not on every refresh while it stays there.
    if (back && !m_backStepSaid)
        m_announcer->announce(&surface(), QStringLiteral("zurück"));
    m_backStepSaid = back;

    QWidget *target = dwellTarget();
    overlay->setDwell(target ? rectInWindow(target) : QRect(), dwellProgress());

    // The lit control has the keyboard focus, so a screen reader says it; a screen reader follows the focus
    // of the active window only, and the switch may have been pressed in the editor.
    if (litControl && litControl != m_focusedByScanning) {
        if (!litControl->isActiveWindow())
            litControl->window()->activateWindow();
        litControl->setFocus(Qt::OtherFocusReason);
    }
    m_focusedByScanning = litControl;

    // The clock runs only while an unpaused scan or a dwell target needs time; otherwise an idle
    // window gets no ticks.
    m_clock->setTicking((m_scanningOn && !m_scanning.isPaused()) || target);
}

void AccessInput::tick()
{
    const qint64 now = m_clock->now();
    if (m_scanningOn)
        m_scanning.advance(visibleGroups(), now, m_waitTime.milliseconds());
    if (m_dwelling) {
        if (QWidget *due = m_dwell.takeDue(now, m_waitTime.milliseconds())) {
            // The overlay is brought up to date before the action, which may open or close a panel
            // and so switch overlays; then it is refreshed again.
            refresh();
            choose(due);
        }
    }
    refresh();
}

QWidget *AccessInput::controlAt(QPointF position) const
{
    // The overlay lets the pointer through, so this is the control the person sees there.
    QWidget &shownIn = surface();
    // Walks up from the deepest child to the first button or registered control, so a label inside
    // a button yields the button; nothing found gives null.
    for (QWidget *widget = shownIn.childAt(position.toPoint()); widget && widget != &shownIn;
         widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractButton *>(widget) || m_choosables.contains(widget))
            return widget;
    }
    return nullptr;
}

void AccessInput::pointerMoved(QPointF position)
{
    m_dwell.pointerAt(controlAt(position), position, m_clock->now());
    refresh();
}

void AccessInput::switchPressed()
{
    // A null result means this press chose nothing; the overlay is updated either way, and again
    // after an action.
    QWidget *chosen = m_scanning.press(visibleGroups(), m_clock->now());
    refresh();
    if (chosen) {
        choose(chosen);
        refresh();
    }
}

bool AccessInput::eventFilter(QObject *watched, QEvent *event)
{
    // A closed key window never comes back: nothing is left to light or to click.
    if (watched == &m_window && event->type() == QEvent::Close) {
        m_closing = true;
        m_dwellButton->setChecked(false);
        m_scanButton->setChecked(false);
        m_closing = false;
        return false;
    }
    // The pointer, as the window system reports it to the key window: every move, also over controls
    // that do not track the mouse. Real clicks go on as they are.
    if (m_dwelling && watched == surface().windowHandle()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            pointerMoved(static_cast<QMouseEvent *>(event)->position());
            break;
        case QEvent::MouseButtonPress:
            m_dwell.pressed();
            refresh();
            break;
        case QEvent::Leave:
            m_dwell.pointerLeft();
            refresh();
            break;
        default:
            break;
        }
        return false;
    }
    if (m_scanningOn && watched->isWidgetType())
        return scanSwitchEvent(static_cast<QWidget *>(watched), event);
    return false;
}

bool AccessInput::scanSwitchEvent(QWidget *receiver, QEvent *event)
{
    QWidget *window = receiver->window();
    // Only our own windows: the key window, the open panel and those added with addSwitchWindow().
    if (window != &m_window && window != m_panel && !m_switchWindows.contains(window))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The switch never reaches the focused control: it would press it a second time, or type.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isSwitchKey(key->key()))
            return false;
        // A held key presses once; repeats and the release are still eaten, so none reaches the
        // focused control.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            switchPressed();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click on "Abtasten" is a click: it turns scanning off.
        if (receiver == m_scanButton || m_scanButton->isAncestorOf(receiver))
            return false;
        // The matching release is eaten too; a double click is eaten but does not press a second
        // time.
        m_swallowRelease = true;
        if (event->type() == QEvent::MouseButtonPress)
            switchPressed();
        return true;
    case QEvent::MouseButtonRelease:
        // A release passes on unless its press was taken as the switch.
        if (!m_swallowRelease)
            return false;
        m_swallowRelease = false;
        return true;
    default:
        return false;
    }
}
