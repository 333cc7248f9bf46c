// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QFontDialog;
class QWidget;

/// The font dialog as the key window drives it: set the options, show it, then read the chosen font's
/// name and size. Tests put a fake in its place.
class FontChooser
{
public:
    /// Qt lists screen and printer fonts alike; effects (underline, strike-out) are offered only on request.
    enum Flag { ScreenFonts = 1, PrinterFonts = 2, Effects = 0x100 };

    virtual ~FontChooser() = default;

    virtual void setFlags(int flags) = 0;
    /// Shows the dialog modally; true when the user chose a font, false on Cancel.
    virtual bool showFont(QWidget *parent) = 0;
    /// The family and point size of the font chosen last, or set since: the next dialog opens on it.
    virtual QString fontName() const = 0;
    virtual float fontSize() const = 0;
    virtual void setFontName(const QString &name) = 0;
    virtual void setFontSize(float points) = 0;

protected:
    FontChooser() = default;
};

/// Qt's own font dialog, German like the rest of the program.
class FontDialogChooser final : public FontChooser
{
public:
    /// Sets up the dialog for the given flags and the font chosen last.
    void prepare(QFontDialog &dialog) const;

    void setFlags(int flags) override { m_flags = flags; }
    bool showFont(QWidget *parent) override;
    QString fontName() const override { return m_fontName; }
    float fontSize() const override { return m_fontSize; }
    void setFontName(const QString &name) override { m_fontName = name; }
    void setFontSize(float points) override { m_fontSize = points; }

private:
    int m_flags = 0;
    QString m_fontName;
    float m_fontSize = 0;
};
