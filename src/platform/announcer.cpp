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
    if (auto *notice = window->findChild<Notice *>())
        return notice;
    static const bool rolesKnown = [] {
        QAccessible::installFactory(accessibleStatusLine);
        return true;
    }();
    Q_UNUSED(rolesKnown);
    auto *line = new StatusLine(window);
    auto *notice = new Notice(line);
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
        Notice *notice = noticeOf(context->window());
#ifdef Q_OS_LINUX
        // Linux (AT-SPI) only. Orca presents no text inserted into a widget without the focus, and knows
        // no announcement; but it speaks a notification as soon as it becomes showing, and leaves out its
        // role when it sits in a status bar. So the notice is hidden and shown again for each announcement,
        // which Qt's AT-SPI bridge sends as state-changed:showing.
        notice->hide();
        notice->setAccessibleName(text);
        notice->show();
#else
        // Elsewhere the screen readers of Qt 6.4's bridges present neither: the text waits in the status
        // line for the screen reader's command that reads the status bar.
        notice->setAccessibleName(text);
#endif
    }
};

} // namespace

std::unique_ptr<Announcer> systemAnnouncer()
{
    return std::make_unique<StatusLineAnnouncer>();
}

#include "announcer.moc"
