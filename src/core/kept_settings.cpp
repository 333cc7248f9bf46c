// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/kept_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <limits>

namespace {

// Writes the four numbers under the same keys that Reader::place reads back, so a place always
// comes back with the width and height that fromJson insists on.
QJsonObject placeToJson(const WindowPlace &place)
{
    return {{QStringLiteral("x"), place.framePosition.x()},
            {QStringLiteral("y"), place.framePosition.y()},
            {QStringLiteral("width"), place.size.width()},
            {QStringLiteral("height"), place.size.height()}};
}

/// Reads a JSON file's values strictly: a value of another kind than expected makes the whole file
/// unreadable, so a damaged file is kept aside rather than half used.
class Reader
{
public:
    explicit Reader(QString *why)
        : m_why(why)
    {}

    bool failed() const { return m_failed; }
    // Only the first reason reaches `why`, so the person sees the first fault found; later calls
    // only keep the flag set. With a null `why` only the flag is kept.
    void fail(const QString &reason)
    {
        if (!m_failed && m_why)
            *m_why = reason;
        m_failed = true;
    }

    // A missing key gives `missing` without failing. A value of another kind fails, and toBool
    // then also yields `missing`.
    bool boolean(const QJsonObject &object, const QString &key, bool missing)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return missing;
        if (!value.isBool())
            fail(QStringLiteral("„%1“ ist kein Wahrheitswert").arg(key));
        return value.toBool(missing);
    }

    // A value that is not a number reads as lowest - 1, so it falls outside the range and fails
    // too. The round trip through qint64 rejects fractions: 2.5 becomes 2 and differs, while 250.0
    // stays 250 and passes. For "waitTimeMs", 60001 fails its upper bound of 60 000.
    int integer(const QJsonObject &object, const QString &key, int missing, int lowest, int highest)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return missing;
        const double number = value.toDouble(double(lowest) - 1);
        if (!value.isDouble() || number != double(qint64(number)) || number < lowest || number > highest) {
            fail(QStringLiteral("„%1“ ist keine ganze Zahl von %2 bis %3").arg(key).arg(lowest).arg(highest));
            return missing;
        }
        return int(number);
    }

    // An absent key is no fault and gives no place. A missing x or y counts as 0 without failing.
    std::optional<WindowPlace> place(const QJsonObject &object, const QString &key)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return std::nullopt;
        if (!value.isObject()) {
            fail(QStringLiteral("„%1“ ist kein Fensterplatz").arg(key));
            return std::nullopt;
        }
        const QJsonObject place = value.toObject();
        // Far beyond any screen, so that no sum of them overflows.
        constexpr int Far = 1'000'000;
        WindowPlace result{
            {integer(place, QStringLiteral("x"), 0, -Far, Far), integer(place, QStringLiteral("y"), 0, -Far, Far)},
            {integer(place, QStringLiteral("width"), 0, 1, Far), integer(place, QStringLiteral("height"), 0, 1, Far)}};
        // integer() returns its default of 0 for an absent width or height without failing, so
        // this check is what rejects a place without a size.
        if (!place.contains(QStringLiteral("width")) || !place.contains(QStringLiteral("height")))
            fail(QStringLiteral("„%1“ hat keine Größe").arg(key));
        return result;
    }

private:
    QString *m_why;
    bool m_failed = false;
};

} // namespace

// The font is written only once a family was chosen, and each place only once it is known.
// Otherwise fromJson leaves those at their defaults.
QByteArray KeptSettings::toJson() const
{
    QJsonObject keys{{QStringLiteral("labels"), QJsonArray::fromStringList(keyWindow.labels)},
                     {QStringLiteral("shiftLock"), keyWindow.shiftLock},
                     {QStringLiteral("suggestions"), keyWindow.suggestions},
                     {QStringLiteral("dwell"), keyWindow.dwell},
                     {QStringLiteral("scanning"), keyWindow.scanning},
                     {QStringLiteral("waitTimeMs"), keyWindow.waitTimeMs}};
    if (!keyWindow.fontFamily.isEmpty()) {
        keys.insert(QStringLiteral("font"), QJsonObject{{QStringLiteral("family"), keyWindow.fontFamily},
                                                        {QStringLiteral("pointSize"), keyWindow.fontPointSize}});
    }
    // The version under "tastenbrett" marks the file as this program's, and fromJson compares it
    // against FormatVersion.
    QJsonObject root{{QStringLiteral("tastenbrett"), FormatVersion},
                     {QStringLiteral("keyWindow"), keys},
                     {QStringLiteral("caret"), caret}};
    if (keyWindowPlace)
        root.insert(QStringLiteral("keyWindowPlace"), placeToJson(*keyWindowPlace));
    if (editorPlace)
        root.insert(QStringLiteral("editorPlace"), placeToJson(*editorPlace));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<KeptSettings> KeptSettings::fromJson(QByteArrayView json, int keyCount, QString *why)
{
    QJsonParseError error{};
    // The whole text is parsed at once, so a file cut short fails here with Qt's reason.
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    Reader reader(why);
    if (error.error != QJsonParseError::NoError) {
        reader.fail(QStringLiteral("kein lesbares JSON (%1)").arg(error.errorString()));
        return std::nullopt;
    }
    // For a document that is not an object this is an empty object. The isObject check below
    // rejects it before anything is read.
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QStringLiteral("tastenbrett"));
    if (!document.isObject() || !version.isDouble()) {
        reader.fail(QStringLiteral("keine Einstellungen dieses Programms"));
        return std::nullopt;
    }
    // An equal or older version is read; 2, or even 1.5, is refused while FormatVersion is 1.
    if (version.toDouble() > FormatVersion) {
        reader.fail(QStringLiteral("von einer neueren Version des Programms"));
        return std::nullopt;
    }

    // From here on a fault does not return early: every value is still read, the reader keeps the
    // first reason, and the check at the end rejects the file.
    KeptSettings settings;
    const QJsonValue keysValue = root.value(QStringLiteral("keyWindow"));
    if (!keysValue.isObject())
        reader.fail(QStringLiteral("„keyWindow“ fehlt"));
    // When "keyWindow" is missing this is empty, so the labels check below fails as well, but only
    // the first reason is kept.
    const QJsonObject keys = keysValue.toObject();
    const QJsonValue labels = keys.value(QStringLiteral("labels"));
    // More labels than there are keys make the whole file unreadable rather than being cut off.
    if (!labels.isArray() || labels.toArray().size() > keyCount)
        reader.fail(QStringLiteral("„labels“ ist keine Liste von höchstens %1 Beschriftungen").arg(keyCount));
    // A label that is not text reads as an empty string; the file is rejected anyway.
    for (const QJsonValue label : labels.toArray()) {
        if (!label.isString())
            reader.fail(QStringLiteral("eine Beschriftung ist kein Text"));
        settings.keyWindow.labels << label.toString();
    }
    settings.keyWindow.shiftLock = reader.boolean(keys, QStringLiteral("shiftLock"), false);
    settings.keyWindow.suggestions = reader.boolean(keys, QStringLiteral("suggestions"), false);
    settings.keyWindow.dwell = reader.boolean(keys, QStringLiteral("dwell"), false);
    settings.keyWindow.scanning = reader.boolean(keys, QStringLiteral("scanning"), false);
    settings.keyWindow.waitTimeMs = reader.integer(keys, QStringLiteral("waitTimeMs"), 1000, 0, 60'000);
    const QJsonValue font = keys.value(QStringLiteral("font"));
    if (!font.isUndefined()) {
        const QJsonValue family = font.toObject().value(QStringLiteral("family"));
        // A missing or non-numeric pointSize reads as 0, which the range check (above 0, at most
        // 1638) rejects.
        const double size = font.toObject().value(QStringLiteral("pointSize")).toDouble(0);
        if (!family.isString() || family.toString().isEmpty() || !(size > 0 && size <= 1638))
            reader.fail(QStringLiteral("„font“ ist keine Schrift"));
        settings.keyWindow.fontFamily = family.toString();
        settings.keyWindow.fontPointSize = size;
    }
    settings.keyWindowPlace = reader.place(root, QStringLiteral("keyWindowPlace"));
    settings.editorPlace = reader.place(root, QStringLiteral("editorPlace"));
    // The caret is only checked for being an int of 0 or more here.
    settings.caret = reader.integer(root, QStringLiteral("caret"), 0, 0, std::numeric_limits<int>::max());
    // The single place where any recorded fault turns into no settings.
    if (reader.failed())
        return std::nullopt;
    return settings;
}
