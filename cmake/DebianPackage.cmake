# SPDX-FileCopyrightText: 2026 The tastenbrett authors
# SPDX-License-Identifier: GPL-3.0-or-later

# `cpack -G DEB` in a release build folder makes tastenbrett_<version>_<architecture>.deb from the install
# rules. dpkg-shlibdeps works out the libraries the program needs; what Qt loads at run time is named here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tastenbrett)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "on-screen keyboard for composing text with the mouse")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tastenbrett is for people who find typing hard. Its key window shows the
letter block of a German typewriter; every click on a key types its label
into an editor window, so a whole text can be composed with the mouse.
Any key takes a new label from a list of all Windows-1252 characters or from
typed text. Shift, a return key and one font for keys and text are there
too; the text leaves the program through the clipboard, as formatted text.
The user interface is German.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TASTENBRETT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The character list and the keys show control characters and spaces by the control pictures (␀ … ␟, ␡, ␣);
# no font that Debian installs with Qt has them, Symbola has all. cpack adds what dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-symbola")
# Qt loads translation files and platform plugins, so dpkg-shlibdeps cannot see them: the German texts of
# Qt's own dialogs and menus, and the plugin that runs the program as a native Wayland client.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_STRIP_FILES ON)

include(CPack)
