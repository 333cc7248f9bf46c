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
    // Asked for every widget a screen reader or a widget's change reaches, most of them inside a window:
    // the cheap test first, the property's lookup by name only for windows.
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (!widget->isWindow() || !widget->property(WindowProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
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
