// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up baselines: the least a Qt Widgets program does to show two windows of the program's sizes.
// bench/run starts it exactly as it starts tastenbrett and times both to the same moment.
//
//   bare_windows --labelled   one labelled push button in each: windows that draw text, which brings in the
//                             font database, FreeType and HarfBuzz as any program that shows text must.
//                             The baseline of the start-up and memory rows.
//   bare_windows              both windows empty, for information: what drawing text costs on its own

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const bool labelled = argc > 1 && std::strcmp(argv[1], "--labelled") == 0;
    QWidget keys;
    keys.setWindowTitle(QStringLiteral("Tastatur"));
    keys.setGeometry(95, 338, 589, 237);
    QWidget editor;
    editor.setWindowTitle(QStringLiteral("Form1"));
    editor.setGeometry(125, 23, 484, 264);
    if (labelled) {
        (new QPushButton(QStringLiteral("Schriftart"), &keys))->setGeometry(128, 208, 81, 25);
        (new QPushButton(QStringLiteral("Form1"), &editor))->setGeometry(8, 8, 81, 25);
    }
    keys.show();
    editor.show();
    return QApplication::exec();
}
