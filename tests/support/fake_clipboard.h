// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/clipboard.h"

#include <QMimeData>

/// An in-memory clipboard: holds what the program put there, or a text a test puts there.
class FakeClipboard final : public Clipboard
{
public:
    void replace(std::unique_ptr<QMimeData> data) override { m_data = std::move(data); }
    QString text() const override { return m_data && m_data->hasText() ? m_data->text() : QString(); }

    const QMimeData *data() const { return m_data.get(); }
    void setText(const QString &text)
    {
        m_data = std::make_unique<QMimeData>();
        m_data->setText(text);
    }

private:
    std::unique_ptr<QMimeData> m_data;
};
