// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

class QMimeData;

/// The key window's way to the system clipboard. Tests put a fake in its place.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    /// Replaces everything the clipboard holds by these formats.
    virtual void replace(std::unique_ptr<QMimeData> data) = 0;
    /// The clipboard's plain text; empty when it holds none.
    virtual QString text() const = 0;

protected:
    Clipboard() = default;
};

/// The clipboard of the window system, through QGuiApplication::clipboard().
class SystemClipboard final : public Clipboard
{
public:
    void replace(std::unique_ptr<QMimeData> data) override;
    QString text() const override;
};
