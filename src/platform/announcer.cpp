// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

/// A window's unseen status line: a status bar that takes no room, no focus and no clicks, and holds the
/// notice.
class StatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit StatusLine(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("statusLine"));
        setAccessibleName(QStringLiteral("Ansage"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }
};

/// The notification in the status line; its name is the last announcement.
class Notice : public QWidget
{
    Q_OBJECT

public:
    explicit Notice(StatusLine *line)
        : QWidget(line)
    {
        setObjectName(QStringLiteral("notice"));
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }
};

QAccessibleInterface *accessibleStatusLine(const QString &className, QObject *object)
{
    if (className == QLatin1String(StatusLine::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StatusBar);
    if (className == QLatin1String(Notice::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

Notice *noticeOf(QWidget *window)
{
    // A direct child: no search through all the window's controls at every announcement.
    if (auto *line = window->findChild<StatusLine *>(QString(), Qt::FindDirectChildrenOnly))
        return line->findChild<Notice *>(QString(), Qt::FindDirectChildrenOnly);
    static const bool rolesKnown = [] {
        QAccessible::installFactory(accessibleStatusLine);
        return true;
    }();
    Q_UNUSED(rolesKnown);
    auto *line = new StatusLine(window);
    auto *notice = new Notice(line);
    // Shown with its first announcement, not before.
    notice->hide();
    line->show();
    return notice;
}

class StatusLineAnnouncer final : public Announcer
{
public:
    void announce(QWidget *context, const QString &text) override
    {
        if (!context || text.isEmpty())
            return;
        // The notice's name is the last announcement everywhere, for the screen reader's command that reads
        // the status bar: Qt 6.4's bridges have no announcement that a screen reader speaks by itself.
        Notice *notice = noticeOf(context->window());
#ifdef Q_OS_LINUX
        // Linux (AT-SPI) only. Orca 43 drops text inserted into a widget without the focus and knows no
        // announcement, but it speaks a notification as it becomes showing, and leaves out the role of one
        // in a status bar. So the notice is hidden and shown anew for each announcement, which Qt's AT-SPI
        // bridge sends as object:state-changed:showing.
        notice->hide();
#endif
        notice->setAccessibleName(text);
        notice->show();
    }
};

} // namespace

std::unique_ptr<Announcer> systemAnnouncer()
{
    return std::make_unique<StatusLineAnnouncer>();
}

#include "announcer.moc"
