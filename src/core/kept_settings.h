// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

/// What a person set up in the key window.
struct KeyWindowSettings
{
    /// Each key's label as it shows, in the keys' order; RTF labels as their RTF.
    QStringList labels;
    bool shiftLock = false;
    /// The font chosen with "Schriftart"; none until one was.
    QString fontFamily;
    double fontPointSize = 0;
    bool suggestions = false;
    bool dwell = false;
    bool scanning = false;
    int waitTimeMs = 1000;

    bool operator==(const KeyWindowSettings &) const = default;
};

/// Where a window stood: the top-left corner of its frame and the size of its inside.
struct WindowPlace
{
    QPoint framePosition;
    QSize size;

    bool operator==(const WindowPlace &) const = default;
};

/// Everything kept between runs besides the document's own text: the key window's settings, both
/// windows' places and the caret. Kept as a small JSON file that names its format's version, so a later
/// version of the program can read it and an earlier one knows it cannot.
struct KeptSettings
{
    static constexpr int FormatVersion = 1;

    KeyWindowSettings keyWindow;
    std::optional<WindowPlace> keyWindowPlace;
    std::optional<WindowPlace> editorPlace;
    /// Where the caret stood in the document.
    int caret = 0;

    bool operator==(const KeptSettings &) const = default;

    QByteArray toJson() const;
    /// The settings a file holds, or nothing with the reason (for the person) when it is no such file: not
    /// JSON, cut short, of a newer version, or with values of the wrong kind. Never more labels than
    /// `keyCount`.
    static std::optional<KeptSettings> fromJson(QByteArrayView json, int keyCount, QString *why);
};
