// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_window/access/access_panel.h"
#include "key_window/access/dwell.h"
#include "key_window/access/scanning.h"
#include "key_window/access/wait_time.h"
#include "key_window/push_button.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AccessClock;
class Announcer;
class AccessOverlay;
class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

/// Clicking without precise clicks, over the key window's own controls: "Verweilen" clicks the control
/// the pointer rests on, "Abtasten" lights group after group for one switch (Space, Enter or a mouse
/// click anywhere on the window). Both click through QAbstractButton::click(), so every choice runs
/// the handler a mouse click runs, a pending label included; a control that is no button (the character
/// list) is chosen by the action it was added with. A panel (AccessPanel) opened in front of the window
/// takes the place of the window's controls until it closes. They share one wait time, set with "−"
/// and "+", which show only while one of them is on.
///
/// The component puts its five controls into the window, draws over it (AccessOverlay), and watches the
/// window's pointer and keys only while dwell or scanning is on. Time comes from an AccessClock.
class AccessInput : public QObject
{
    Q_OBJECT

public:
    /// The groups scanning lights, in order, each with its controls from left to right.
    using ScanGroups = std::function<QList<QList<QWidget *>>()>;

    /// Puts "Verweilen", "Abtasten", "−", the wait time and "+" into `window`, which owns the component.
    AccessInput(QWidget &window, ScanGroups scanGroups);
    ~AccessInput() override;

    QPushButton *dwellButton() const { return m_dwellButton; }
    QPushButton *scanButton() const { return m_scanButton; }
    QPushButton *shorterButton() const { return m_shorterButton; }
    QLabel *waitTimeLabel() const { return m_waitTimeLabel; }
    QPushButton *longerButton() const { return m_longerButton; }
    /// Its controls that a person presses, in the order Tab walks them.
    QList<QWidget *> buttons() const;

    /// Another window in which the switch works while scanning is on, as in the key window: the editor,
    /// which has the focus at start and would otherwise type the switch's Space.
    void addSwitchWindow(QWidget *window);
    /// A control of the window that is no button but that dwell and scanning choose like one: `choose`
    /// runs instead of a click.
    void addChoosable(QWidget *control, std::function<void()> choose);

    /// Dwell and scanning work in `panel`, shown in front of the window, until it closes; the control under
    /// the pointer when it opens waits, like one just clicked, until the pointer leaves it.
    void openPanel(AccessPanel *panel);
    /// The panel dwell and scanning work in, or nullptr while they work in the window.
    AccessPanel *panel() const { return m_panel; }
    /// Scanning goes on with `control` of the window lit, as if its group had been chosen: the next step
    /// after a choice that leads there.
    void lightControl(QWidget *control);

    WaitTime waitTime() const { return m_waitTime; }
    void setWaitTime(WaitTime waitTime);
    /// Time from another clock from now on; tests step one of their own.
    void setClock(AccessClock &clock);

    /// Whether dwell or scanning is on.
    bool isActive() const { return m_watching; }
    /// Whether the person turned dwell or scanning on: closing the key window turns them off, but that was
    /// not the person's choice.
    bool isDwellChosen() const { return m_dwellChosen; }
    bool isScanningChosen() const { return m_scanningChosen; }

    /// What scanning lights now: a group, one control, or nothing.
    QList<QWidget *> litControls() const;
    bool isScanPaused() const { return m_scanning.isPaused(); }
    /// Whether scanning lights the step "zurück" that ends a group's buttons.
    bool isAtBackStep() const;
    /// The control a ring fills on, and how full it is (0 to 1).
    QWidget *dwellTarget() const;
    qreal dwellProgress() const;

signals:
    /// Dwell or scanning came on, or both went off.
    void activeChanged(bool active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void modesChanged();
    void tick();
    void switchPressed();
    void pointerMoved(QPointF position);
    bool scanSwitchEvent(QWidget *receiver, QEvent *event);
    void panelClosed();
    /// Where dwell and scanning work now: the open panel, or the window.
    QWidget &surface() const;
    AccessOverlay *overlay() const;
    bool isChoosable(const QWidget *control) const;
    /// Clicks a button, or runs a chosen control's action.
    void choose(QWidget *control);
    QWidget *controlAt(QPointF position) const;
    /// The control under the pointer counts as just clicked.
    void restDwellUnderPointer();
    Scanning::Groups visibleGroups() const;
    QRect rectInWindow(const QWidget *control) const;
    /// Brings the overlay, the focus and the clock's ticking up to date.
    void refresh();

    QWidget &m_window;
    QList<QPointer<QWidget>> m_switchWindows;
    QHash<const QWidget *, std::function<void()>> m_choosables;
    QPointer<AccessPanel> m_panel;
    QPointer<AccessOverlay> m_panelOverlay;
    QPointer<QWidget> m_activeBeforePanel;
    const ScanGroups m_scanGroups;
    AccessClock *m_clock = nullptr;
    AccessOverlay *m_overlay = nullptr;
    PushButton *m_dwellButton = nullptr;
    PushButton *m_scanButton = nullptr;
    QPushButton *m_shorterButton = nullptr;
    QLabel *m_waitTimeLabel = nullptr;
    QPushButton *m_longerButton = nullptr;

    WaitTime m_waitTime;
    Dwell m_dwell;
    Scanning m_scanning;
    bool m_dwelling = false;
    bool m_scanningOn = false;
    bool m_watching = false;
    bool m_swallowRelease = false;
    bool m_closing = false;
    bool m_dwellChosen = false;
    bool m_scanningChosen = false;
    QPointer<QWidget> m_focusedByScanning;
    /// Says "zurück" when that step is lit, which no control stands for.
    std::unique_ptr<Announcer> m_announcer;
    bool m_backStepSaid = false;
};
