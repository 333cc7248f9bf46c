// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: draws the program's SVG icon as images of the given sizes, so that the running program shows
// its window icon without loading Qt's SVG support (a library, a plugin and a parse at every start). The
// images are raw premultiplied RGBA bytes, size × size × 4, the same on every byte order: reading any
// image file would make Qt load all of its image-format plugins to ask which one reads it.
//
//   render_icon ICON.svg OUTPUT_DIRECTORY SIZE...     writes OUTPUT_DIRECTORY/SIZE.rgba for each size

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon ICON.svg OUTPUT_DIRECTORY SIZE...\n");
        return 2;
    }
    // Needs no display: nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[2]));
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "render_icon: cannot make %s\n", argv[2]);
        return 1;
    }
    for (int index = 3; index < argc; ++index) {
        const int size = QByteArray(argv[index]).toInt();
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "render_icon: not a size: %s\n", argv[index]);
            return 2;
        }
        // Drawn as Qt's SVG icon engine draws it: on a transparent, premultiplied image.
        QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        QFile file(output.filePath(QStringLiteral("%1.rgba").arg(size)));
        const auto bytes = static_cast<qint64>(image.sizeInBytes());
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char *>(image.constBits()), bytes) != bytes) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
