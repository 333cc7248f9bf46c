// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/german_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installGermanTranslations(QCoreApplication &application)
{
    // Numbers and dates formatted through QLocale follow German rules even on a system set to
    // another language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Parented to the application, so an installed translator lives as long as the application
    // does.
    auto *translator = new QTranslator(&application);
    const bool loaded = translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded) {
        // Without a loaded file it would stay parented and unused until the application ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
