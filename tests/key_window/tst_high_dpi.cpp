// SPDX-FileCopyrightText: 2026 The tastenbrett authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_window/access/access_input.h"
#include "support/manual_clock.h"
#include "support/program.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int Scale = 2;

// The designs are in twips, 1440 to the inch; the screen has 96 dots per inch times the scale.
constexpr int DevicePixelsPerInch = 96 * Scale;

int devicePixels(int twips)
{
    return twips * DevicePixelsPerInch / 1440;
}

QRect inDevicePixels(const QRect &twips)
{
    return QRect(devicePixels(twips.x()), devicePixels(twips.y()), devicePixels(twips.width()),
                 devicePixels(twips.height()));
}

// How many of the pixels of `part` show in `whole` at `at`, of those that lie inside it.
double shareShownAt(const QImage &whole, const QImage &part, QPoint at)
{
    qsizetype inside = 0;
    qsizetype same = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QPoint there = at + QPoint(x, y);
            if (!whole.rect().contains(there))
                continue;
            ++inside;
            same += whole.pixel(there) == part.pixel(x, y) ? 1 : 0;
        }
    }
    return inside == 0 ? 0 : double(same) / double(inside);
}

} // namespace

/// Both windows on a screen that Qt scales by 2, as at 192 dots per inch.
class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void windowsKeepTheirDesignedProportions_data();
    void windowsKeepTheirDesignedProportions();
    void labelsAreDrawnAtDeviceResolution_data();
    void labelsAreDrawnAtDeviceResolution();
    void litRowIsFramedInDevicePixels();
    void dwellRingFillsAsTheWaitPasses();
};

void TestHighDpi::windowsKeepTheirDesignedProportions_data()
{
    // Window and control as designed, in twips.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("windowDesign");
    QTest::addColumn<QRect>("controlDesign");

    const QRect keyWindow(1425, 5070, 8835, 3555);
    const QRect editorWindow(1875, 345, 7260, 3960);
    QTest::newRow("first key") << "Form2"
                               << "Command1_0" << keyWindow << QRect(120, 120, 495, 495);
    QTest::newRow("overlapping bottom-row key") << "Form2"
                                                << "Command1_36" << keyWindow << QRect(720, 2160, 495, 495);
    QTest::newRow("return key") << "Form2"
                                << "Command3" << keyWindow << QRect(7440, 120, 495, 1215);
    QTest::newRow("Shift") << "Form2"
                           << "Command2" << keyWindow << QRect(6720, 1560, 1215, 495);
    QTest::newRow("character list") << "Form2"
                                    << "Text1" << keyWindow << QRect(0, 3120, 615, 330);
    QTest::newRow("Kopieren") << "Form2"
                              << "Command7" << keyWindow << QRect(4560, 3120, 1095, 375);
    QTest::newRow("editor") << "Form1"
                            << "RichTextBox1" << editorWindow << QRect(0, 0, 7215, 3975);
}

void TestHighDpi::windowsKeepTheirDesignedProportions()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, windowDesign);
    QFETCH(QRect, controlDesign);
    Program program;
    QWidget *top = window == u"Form2" ? static_cast<QWidget *>(&program.keys()) : &program.form1();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QCOMPARE(top->devicePixelRatio(), qreal(Scale));

    // What the window system gets, in device pixels: pictures of the window and the control as large as
    // designed at 192 dots per inch,
    auto *widget = top->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QPixmap whole = top->grab();
    const QPixmap alone = widget->grab();
    QCOMPARE(whole.devicePixelRatio(), qreal(Scale));
    QCOMPARE(whole.size(), inDevicePixels(windowDesign).size());
    QCOMPARE(alone.size(), inDevicePixels(controlDesign).size());
    // and the control's own picture in the window's at its designed place (a button drawn one device
    // pixel off matches only along its flat inside; a few pixels may differ where a neighbour overlaps).
    const double shown = shareShownAt(whole.toImage().convertToFormat(QImage::Format_RGB32),
                                      alone.toImage().convertToFormat(QImage::Format_RGB32),
                                      inDevicePixels(controlDesign).topLeft());
    QVERIFY2(shown >= 0.99, qPrintable(QStringLiteral("only %1 % of the control shows at its place").arg(shown * 100)));
}

void TestHighDpi::labelsAreDrawnAtDeviceResolution_data()
{
    QTest::addColumn<QString>("button");

    QTest::newRow("key q") << "Command1_0";
    QTest::newRow("key with a reassigned label") << "Command1_40";
    QTest::newRow("return arrow") << "Command3";
    QTest::newRow("Shift") << "Command2";
}

void TestHighDpi::labelsAreDrawnAtDeviceResolution()
{
    QFETCH(QString, button);
    Program program;
    program.reassign(QStringLiteral("Ä"));
    program.click(40);
    auto *widget = program.keys().findChild<QWidget *>(button);
    QVERIFY(widget);
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), widget->size() * Scale);

    // A label drawn for this screen keeps sharp edges: somewhere ink meets paper from one device pixel to
    // the next. A bitmap made for 96 dpi and enlarged spreads every edge over two device pixels, so no
    // two neighbours differ by more than about half the contrast.
    const QRect inside = QRect(QPoint(0, 0), image.size()).adjusted(8, 8, -8, -8);
    int darkest = 255;
    int lightest = 0;
    int sharpestEdge = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int here = qGray(image.pixel(x, y));
            darkest = std::min(darkest, here);
            lightest = std::max(lightest, here);
            if (x < inside.right())
                sharpestEdge = std::max(sharpestEdge, std::abs(here - qGray(image.pixel(x + 1, y))));
            if (y < inside.bottom())
                sharpestEdge = std::max(sharpestEdge, std::abs(here - qGray(image.pixel(x, y + 1))));
        }
    }
    const int contrast = lightest - darkest;
    QVERIFY2(contrast >= 100, qPrintable(QStringLiteral("no label to see: contrast %1").arg(contrast)));
    QVERIFY2(sharpestEdge * 4 >= contrast * 3,
             qPrintable(QStringLiteral("sharpest edge %1 of contrast %2").arg(sharpestEdge).arg(contrast)));
}

namespace {

bool isFrameYellow(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 160 && qBlue(pixel) < 90;
}

bool isFrameBlack(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// The longest run of pixels of a kind along a row of the image.
int longestRun(const QImage &image, int y, int fromX, int toX, bool (*kind)(QRgb))
{
    int longest = 0;
    int run = 0;
    for (int x = fromX; x < toX; ++x) {
        run = kind(image.pixel(x, y)) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

void TestHighDpi::litRowIsFramedInDevicePixels()
{
    Program program;
    ManualClock clock;
    Form2 &keys = program.keys();
    QVERIFY(QTest::qWaitForWindowExposed(&keys));
    keys.access().setClock(clock);
    const QWidget *q = keys.key(0);
    const QWidget *a = keys.key(12);
    // Device pixels across the space left of the first key of a row, through its middle.
    const auto frameAcross = [&](const QWidget *key, bool (*kind)(QRgb)) {
        const QImage image = keys.grab().toImage();
        const QPoint middle = key->mapTo(&keys, QPoint(0, key->height() / 2)) * Scale;
        return longestRun(image, middle.y(), 0, middle.x(), kind);
    };
    QCOMPARE(frameAcross(q, isFrameYellow), 0);

    keys.access().scanButton()->click();
    QCOMPARE(keys.access().litControls().first(), q);
    // A yellow line inside a black one, each several device pixels wide at 2×, as at 1× in pixels.
    QVERIFY2(frameAcross(q, isFrameYellow) >= 2 * Scale, qPrintable(QString::number(frameAcross(q, isFrameYellow))));
    QVERIFY2(frameAcross(q, isFrameBlack) >= 1 * Scale, qPrintable(QString::number(frameAcross(q, isFrameBlack))));
    QCOMPARE(frameAcross(a, isFrameYellow), 0);

    clock.advance(1000);
    QCOMPARE(frameAcross(q, isFrameYellow), 0);
    QVERIFY(frameAcross(a, isFrameYellow) >= 2 * Scale);
}

void TestHighDpi::dwellRingFillsAsTheWaitPasses()
{
    Program program;
    ManualClock clock;
    Form2 &keys = program.keys();
    QVERIFY(QTest::qWaitForWindowExposed(&keys));
    keys.access().setClock(clock);
    keys.access().dwellButton()->click();
    const QWidget *w = keys.key(1);
    const QRect onW(w->mapTo(&keys, QPoint(0, 0)) * Scale, w->size() * Scale);
    const auto ringPixels = [&] {
        const QImage image = keys.grab().toImage().copy(onW);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += isFrameYellow(image.pixel(x, y)) ? 1 : 0;
        }
        return count;
    };
    QCOMPARE(ringPixels(), 0);
    QTest::mouseMove(keys.windowHandle(), w->mapTo(&keys, w->rect().center()));
    clock.advance(250);
    const int quarter = ringPixels();
    clock.advance(500);
    const int threeQuarters = ringPixels();
    QVERIFY2(quarter > 0 && threeQuarters > 2 * quarter,
             qPrintable(QStringLiteral("%1 then %2 pixels of the ring").arg(quarter).arg(threeQuarters)));
    QCOMPARE(program.editor().text(), QString());
    clock.advance(250);
    QCOMPARE(program.editor().text(), QStringLiteral("w"));
    QCOMPARE(ringPixels(), 0);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Scale));
    QApplication application(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_high_dpi.moc"
