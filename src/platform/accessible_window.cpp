// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/accessible_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr char WindowProperty[] = "tastenbrett_accessibleWindow";

QAccessibleInterface *accessibleWindow(const QString &, QObject *object)
{
    if (!object->isWidgetType() || !object->property(WindowProperty).toBool())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

void describeWindow(QWidget *window, const QString &description)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleWindow);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    window->setProperty(WindowProperty, true);
    window->setAccessibleDescription(description);
}
