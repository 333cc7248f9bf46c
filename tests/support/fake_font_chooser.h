// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/font_chooser.h"

#include <optional>
#include <utility>

/// A font dialog that answers at once: with the font a test set for the next call, or with Cancel.
class FakeFontChooser final : public FontChooser
{
public:
    void setNextAnswer(const QString &family, float points) { m_next = std::make_pair(family, points); }
    void setNextAnswerCancel() { m_next.reset(); }

    void setFlags(int flags) override { m_flags = flags; }
    bool showFont(QWidget *) override
    {
        ++m_shown;
        m_openedOn = std::make_pair(m_fontName, m_fontSize);
        if (!m_next)
            return false;
        m_fontName = m_next->first;
        m_fontSize = m_next->second;
        return true;
    }
    QString fontName() const override { return m_fontName; }
    float fontSize() const override { return m_fontSize; }
    void setFontName(const QString &name) override { m_fontName = name; }
    void setFontSize(float points) override { m_fontSize = points; }

    /// The font the last dialog opened on.
    std::pair<QString, float> openedOn() const { return m_openedOn; }
    int flags() const { return m_flags; }
    int timesShown() const { return m_shown; }

private:
    std::optional<std::pair<QString, float>> m_next;
    QString m_fontName;
    float m_fontSize = 0;
    int m_flags = 0;
    int m_shown = 0;
    std::pair<QString, float> m_openedOn;
};
