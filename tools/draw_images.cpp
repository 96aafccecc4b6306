// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's images into the folder given as the only argument:
// the workbook glyph, the still-life picture and the wine-glass icon in the
// icon theme's sizes under hicolor/ (the window uses the 32 and 48 pixel ones).
//   draw_images resources/

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

#include <jpeglib.h>

namespace {

// A black wine glass, partly filled with a dark liquid, on a transparent ground.
QImage DrawWineGlass(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);

    QPainterPath bowl;
    bowl.moveTo(11, 4);
    bowl.lineTo(37, 4);
    bowl.cubicTo(39, 16, 37, 27, 24, 30);
    bowl.cubicTo(11, 27, 9, 16, 11, 4);
    QPainterPath liquid;
    liquid.moveTo(10.6, 15);
    liquid.lineTo(37.4, 15);
    liquid.cubicTo(37.6, 22, 34, 28, 24, 30);
    liquid.cubicTo(14, 28, 10.4, 22, 10.6, 15);

    QLinearGradient wine(10, 15, 38, 30);
    wine.setColorAt(0, QColor(70, 8, 20));
    wine.setColorAt(1, QColor(25, 0, 8));
    p.fillPath(liquid, wine);
    p.setPen(QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(bowl);
    p.drawLine(QPointF(24, 30), QPointF(24, 41));
    QPainterPath foot;
    foot.moveTo(14, 44);
    foot.cubicTo(16, 41, 32, 41, 34, 44);
    foot.closeSubpath();
    p.setBrush(Qt::black);
    p.drawPath(foot);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.5, 7), QPointF(14, 12));
    return image;
}

// A spreadsheet document: a page with a small blue bar chart under a green
// tile with a white mark. The bottom-left pixel carries the transparent colour.
QImage DrawTableGlyph()
{
    const QColor transparent(255, 0, 255);
    QImage image(20, 23, QImage::Format_RGB32);
    image.fill(transparent);
    QPainter p(&image);
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::white);
    QPolygon page({ QPoint(5, 1), QPoint(15, 1), QPoint(19, 5), QPoint(19, 21), QPoint(5, 21) });
    p.drawPolygon(page);
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygon({ QPoint(15, 1), QPoint(15, 5), QPoint(19, 5) }));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 200));
    p.drawRect(11, 15, 2, 5);
    p.drawRect(14, 11, 2, 9);
    p.drawRect(17, 13, 1, 7);
    p.setPen(QColor(150, 150, 150));
    p.drawLine(10, 20, 18, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 124, 65));
    p.drawRect(0, 5, 11, 11);
    p.setPen(QPen(Qt::white, 1.6));
    p.setRenderHint(QPainter::Antialiasing);
    p.drawLine(QPointF(3, 8), QPointF(8, 13));
    p.drawLine(QPointF(8, 8), QPointF(3, 13));
    p.end();
    image.setPixelColor(0, image.height() - 1, transparent);
    return image.convertToFormat(QImage::Format_RGB888);
}

void Grain(QPainter &p, const QRectF &area, QColor colour, int lines, QRandomGenerator &random)
{
    p.save();
    p.setClipRect(area);
    for (int i = 0; i < lines; ++i) {
        const double y0 = area.top() + random.bounded(area.height());
        const double amplitude = 0.5 + random.bounded(2.0);
        const double phase = random.bounded(6.28);
        QPainterPath line;
        line.moveTo(area.left(), y0);
        for (double x = area.left(); x <= area.right(); x += 4)
            line.lineTo(x, y0 + amplitude * std::sin(x / 23.0 + phase));
        QColor c = colour;
        c.setAlpha(40 + random.bounded(60));
        p.setPen(QPen(c, 0.6 + random.bounded(0.8)));
        p.drawPath(line);
    }
    p.restore();
}

void Noise(QImage &image, int strength, QRandomGenerator &random)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = static_cast<int>(random.bounded(2 * strength + 1)) - strength;
            const QRgb c = row[x];
            row[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                qBound(0, qBlue(c) + n, 255));
        }
    }
}

void DrawLoaf(QPainter &p, QRectF box, double angle)
{
    p.save();
    p.translate(box.center());
    p.rotate(angle);
    const QRectF r(-box.width() / 2, -box.height() / 2, box.width(), box.height());
    QRadialGradient crust(
        r.center() + QPointF(-r.width() * 0.15, -r.height() * 0.3), r.width() * 0.7);
    crust.setColorAt(0, QColor(214, 150, 70));
    crust.setColorAt(0.6, QColor(170, 95, 35));
    crust.setColorAt(1, QColor(95, 50, 18));
    p.setPen(QPen(QColor(80, 40, 15), 1));
    p.setBrush(crust);
    p.drawRoundedRect(r, r.height() * 0.48, r.height() * 0.48);
    p.setPen(QPen(QColor(235, 195, 120), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = -2; i <= 2; ++i) {
        const double x = i * r.width() / 6;
        p.drawLine(QPointF(x - 5, -r.height() * 0.28), QPointF(x + 5, r.height() * 0.05));
    }
    p.restore();
}

void DrawBreadSlice(QPainter &p, QPointF centre, double radius)
{
    p.setPen(QPen(QColor(120, 65, 25), 3));
    QRadialGradient crumb(centre, radius);
    crumb.setColorAt(0, QColor(245, 228, 190));
    crumb.setColorAt(1, QColor(225, 195, 145));
    p.setBrush(crumb);
    p.drawEllipse(centre, radius, radius * 0.72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 170, 120, 160));
    QRandomGenerator random(7);
    for (int i = 0; i < 25; ++i) {
        const double a = random.bounded(6.28);
        const double d = random.bounded(radius * 0.8);
        p.drawEllipse(centre + QPointF(std::cos(a) * d, std::sin(a) * d * 0.7), 1.2, 0.9);
    }
}

// A slice of cured pork fat: creamy white fat with a pink streak of meat,
// its rind dusted with paprika.
void DrawSalo(QPainter &p, QPointF at, double angle)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    const QRectF slice(0, 0, 40, 19);
    QLinearGradient fat(0, 0, 0, slice.height());
    fat.setColorAt(0, QColor(255, 250, 242));
    fat.setColorAt(0.5, QColor(246, 234, 222));
    fat.setColorAt(1, QColor(232, 214, 200));
    p.setPen(QPen(QColor(190, 160, 150), 0.7));
    p.setBrush(fat);
    p.drawRoundedRect(slice, 2.5, 2.5);

    // The streak of meat, uneven along the slice.
    QPainterPath meat;
    meat.moveTo(1, 9);
    meat.cubicTo(10, 7.5, 24, 10.5, 39, 8.5);
    meat.lineTo(39, 12.5);
    meat.cubicTo(26, 13.5, 12, 11.5, 1, 13);
    meat.closeSubpath();
    QLinearGradient pink(0, 8, 0, 13);
    pink.setColorAt(0, QColor(226, 128, 128));
    pink.setColorAt(1, QColor(176, 72, 78));
    p.setPen(Qt::NoPen);
    p.setBrush(pink);
    p.drawPath(meat);

    // The rind, with a dusting of paprika along it.
    QLinearGradient rind(0, 15.5, 0, 19);
    rind.setColorAt(0, QColor(150, 80, 40));
    rind.setColorAt(1, QColor(95, 45, 22));
    p.setBrush(rind);
    p.drawRoundedRect(QRectF(0, 15.5, 40, 3.5), 1.5, 1.5);
    QRandomGenerator random(static_cast<quint32>(at.x() * 7 + at.y()));
    p.setBrush(QColor(190, 40, 20, 200));
    for (int i = 0; i < 14; ++i)
        p.drawEllipse(QPointF(1 + random.bounded(38.0), 15 + random.bounded(2.0)), 0.6, 0.5);
    p.setPen(QPen(QColor(255, 255, 255, 160), 0.8));
    p.drawLine(QPointF(3, 2.5), QPointF(20, 2));
    p.restore();
}

void DrawOnion(QPainter &p, QPointF centre, double radius)
{
    QPainterPath onion;
    onion.moveTo(centre + QPointF(0, -radius * 1.45));
    onion.cubicTo(centre + QPointF(radius * 0.3, -radius * 0.9),
        centre + QPointF(radius * 1.2, -radius * 0.6), centre + QPointF(radius, radius * 0.3));
    onion.cubicTo(centre + QPointF(radius * 0.8, radius * 1.05),
        centre + QPointF(-radius * 0.8, radius * 1.05), centre + QPointF(-radius, radius * 0.3));
    onion.cubicTo(centre + QPointF(-radius * 1.2, -radius * 0.6),
        centre + QPointF(-radius * 0.3, -radius * 0.9), centre + QPointF(0, -radius * 1.45));
    QRadialGradient skin(centre + QPointF(-radius * 0.35, -radius * 0.35), radius * 1.4);
    skin.setColorAt(0, QColor(240, 185, 95));
    skin.setColorAt(0.55, QColor(190, 110, 40));
    skin.setColorAt(1, QColor(110, 55, 20));
    p.setPen(QPen(QColor(100, 50, 20), 0.8));
    p.setBrush(skin);
    p.drawPath(onion);
    p.setPen(QPen(QColor(130, 65, 25, 140), 0.7));
    for (double k : { -0.55, -0.2, 0.2, 0.55 }) {
        QPainterPath stripe;
        stripe.moveTo(centre + QPointF(0, -radius * 1.35));
        stripe.quadTo(centre + QPointF(k * radius * 1.8, -radius * 0.1),
            centre + QPointF(k * radius * 0.5, radius * 0.95));
        p.drawPath(stripe);
    }
}

// A small glass (a shot glass) with a little of the same cloudy spirit.
void DrawSmallGlass(QPainter &p, QRectF box)
{
    QPolygonF glass(
        { box.topLeft(), box.topRight(), QPointF(box.right() - box.width() * 0.15, box.bottom()),
            QPointF(box.left() + box.width() * 0.15, box.bottom()) });
    QPolygonF spirit({ QPointF(box.left() + box.width() * 0.06, box.top() + box.height() * 0.4),
        QPointF(box.right() - box.width() * 0.06, box.top() + box.height() * 0.4),
        QPointF(box.right() - box.width() * 0.17, box.bottom() - 2),
        QPointF(box.left() + box.width() * 0.17, box.bottom() - 2) });
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawPolygon(glass);
    p.setBrush(QColor(238, 240, 232, 190));
    p.drawPolygon(spirit);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(glass);
    p.drawLine(QPointF(box.left() + 3, box.top() + 3), QPointF(box.left() + 5, box.bottom() - 4));
    p.setPen(QPen(QColor(255, 255, 255, 230), 1.6));
    p.drawEllipse(QRectF(box.left(), box.top() - 2, box.width(), 4));
}

// The bulbous bottle with its blue stopper, full of a cloudy white spirit.
void DrawBottle(QPainter &p)
{
    const QPointF centre(150, 140);
    QPainterPath bottle;
    bottle.moveTo(141, 40);
    bottle.lineTo(141, 78);
    bottle.cubicTo(100, 86, 92, 130, 98, 160);
    bottle.cubicTo(104, 192, 128, 198, 150, 198);
    bottle.cubicTo(172, 198, 196, 192, 202, 160);
    bottle.cubicTo(208, 130, 200, 86, 159, 78);
    bottle.lineTo(159, 40);
    bottle.closeSubpath();

    QRadialGradient spirit(centre + QPointF(-14, -18), 70);
    spirit.setColorAt(0, QColor(250, 250, 246));
    spirit.setColorAt(0.6, QColor(226, 228, 220));
    spirit.setColorAt(1, QColor(170, 174, 168));
    p.setPen(Qt::NoPen);
    p.setBrush(spirit);
    p.drawPath(bottle);

    // A glassy rim and highlights over the liquid.
    p.setPen(QPen(QColor(120, 130, 125, 200), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bottle);
    p.setPen(QPen(QColor(255, 255, 255, 220), 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath shine;
    shine.moveTo(112, 118);
    shine.cubicTo(106, 135, 108, 160, 118, 176);
    p.drawPath(shine);
    p.setPen(QPen(QColor(255, 255, 255, 160), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(145, 46), QPointF(145, 74));
    p.setPen(QPen(QColor(140, 150, 145, 120), 1));
    p.drawLine(QPointF(141, 56), QPointF(159, 56));

    // The stopper.
    QLinearGradient blue(136, 0, 164, 0);
    blue.setColorAt(0, QColor(20, 50, 150));
    blue.setColorAt(0.4, QColor(70, 120, 230));
    blue.setColorAt(1, QColor(15, 35, 110));
    p.setPen(QPen(QColor(10, 25, 80), 1));
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(137, 24, 26, 20), 5, 5);
    p.drawRoundedRect(QRectF(140, 40, 20, 6), 2, 2);
}

QImage DrawStillLife()
{
    QImage image(300, 240, QImage::Format_RGB32);
    QRandomGenerator random(2015);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient wall(0, 0, 0, 150);
    wall.setColorAt(0, QColor(58, 40, 30));
    wall.setColorAt(1, QColor(105, 78, 55));
    p.fillRect(image.rect(), wall);
    QLinearGradient table(0, 150, 0, 240);
    table.setColorAt(0, QColor(120, 78, 42));
    table.setColorAt(1, QColor(70, 42, 22));
    p.fillRect(QRectF(0, 150, 300, 90), table);
    Grain(p, QRectF(0, 150, 300, 90), QColor(40, 20, 8), 30, random);

    // The board.
    QPainterPath board;
    board.addRoundedRect(QRectF(22, 168, 256, 52), 8, 8);
    QLinearGradient wood(0, 168, 0, 220);
    wood.setColorAt(0, QColor(205, 160, 105));
    wood.setColorAt(1, QColor(160, 112, 62));
    p.setPen(QPen(QColor(90, 55, 25), 1.5));
    p.setBrush(wood);
    p.drawPath(board);
    Grain(p, QRectF(24, 170, 252, 48), QColor(110, 65, 30), 40, random);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 10, 90));
    p.drawEllipse(QRectF(92, 188, 116, 18)); // the bottle's shadow

    DrawLoaf(p, QRectF(24, 136, 82, 44), -6);
    DrawLoaf(p, QRectF(38, 160, 70, 34), 4);
    DrawBreadSlice(p, QPointF(60, 200), 17);
    DrawBottle(p);
    DrawSalo(p, QPointF(186, 186), -12);
    DrawSalo(p, QPointF(198, 193), 2);
    DrawSalo(p, QPointF(212, 198), 15);
    DrawOnion(p, QPointF(250, 178), 17);
    DrawSmallGlass(p, QRectF(212, 150, 24, 30));
    p.end();

    Noise(image, 5, random);

    // A reddish frame border with a bevel.
    QPainter frame(&image);
    const QColor red(150, 45, 35);
    for (int i = 0; i < 9; ++i) {
        const QColor c = i < 3 ? red.lighter(130 - i * 8)
            : i < 6            ? red
                               : red.darker(110 + (i - 6) * 15);
        frame.setPen(c);
        frame.drawRect(i, i, 299 - 2 * i, 239 - 2 * i);
    }
    frame.setPen(QColor(60, 15, 10));
    frame.drawRect(9, 9, 281, 221);
    return image;
}

bool SaveProgressiveJpeg(const QImage &picture, const QString &path)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Colour sampled at half the brightness's resolution each way (libjpeg's
    // default): the picture is shown at three quarters of its size, where
    // that cannot be seen, and it leaves half as many blocks to decode.
    jpeg_set_quality(&info, 92, TRUE);
    // Progressive by spectral selection alone: the DC of the three
    // components, then each component's AC coefficients whole. The same
    // coefficients as libjpeg's simple progression with its refinement
    // scans, so the same pixels, in four scans that decode in half the time.
    jpeg_scan_info scans[4] {};
    scans[0].comps_in_scan = 3;
    for (int i = 0; i < 3; ++i)
        scans[0].component_index[i] = i;
    for (int i = 0; i < 3; ++i) {
        scans[i + 1].comps_in_scan = 1;
        scans[i + 1].component_index[0] = i;
        scans[i + 1].Ss = 1;
        scans[i + 1].Se = 63;
    }
    info.scan_info = scans;
    info.num_scans = 4;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_images FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = DrawTableGlyph().save(folder.filePath("table-glyph.bmp"));
    ok = SaveProgressiveJpeg(DrawStillLife(), folder.filePath("still-life.jpg")) && ok;
    // Each size is drawn at its own size, so that the small ones stay sharp.
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        const QString sizeFolder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        ok = folder.mkpath(sizeFolder) && ok;
        ok = DrawWineGlass(size).save(folder.filePath(sizeFolder + "/org.kvarnel.Kvarnel.png"))
            && ok;
    }
    return ok ? 0 : 1;
}
