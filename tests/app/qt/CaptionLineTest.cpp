// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/CaptionLine.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kvarnel;

namespace {

QFont WindowFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

template <typename Paint> QImage Painted(Paint paint)
{
    QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(160, 20, 40));
    paint(painter);
    return image;
}

// Drawn into rectangles wider and narrower, taller and shorter than the
// text, a line gives drawText's pixels: the text at the top left, clipped
// where it runs past the rectangle.
TEST(CaptionLine, PaintsAsDrawTextIntoARectangle)
{
    const char *texts[] = { "Отбор голов с АС и СС", "Wolf 96,6 °С", "0", "fj", "" };
    const QFont fonts[] = { WindowFont(11, false), WindowFont(11, true), WindowFont(13, true) };
    for (const char *utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        for (const QFont &font : fonts) {
            SCOPED_TRACE(std::string(utf8) + (font.bold() ? " bold " : " ")
                + std::to_string(font.pixelSize()));
            const CaptionLine line(text, font);
            const QFontMetrics metrics(font);
            EXPECT_EQ(qRound(line.advance()), metrics.horizontalAdvance(text));
            EXPECT_EQ(line.bounds().toAlignedRect().size(), metrics.size(Qt::TextSingleLine, text));
            const int width = metrics.horizontalAdvance(text);
            const int height = metrics.height();
            const QRect rects[] = {
                QRect(8, 3, width, height),
                QRect(5, 9, width + 20, height + 6),
                QRect(2, 4, width / 2, height),
                QRect(7, 1, width, height / 2),
            };
            for (const QRect &rect : rects) {
                const QImage drawn = Painted([&](QPainter &painter) {
                    painter.setFont(font);
                    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
                });
                EXPECT_EQ(Painted([&](QPainter &painter) { line.draw(painter, rect); }), drawn)
                    << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
            }
        }
    }
}

// Shared while a Sharing lives, a line is the same as one laid out alone,
// whatever line of another text or font came before it.
TEST(CaptionLine, ASharedLinePaintsAsOneLaidOutAlone)
{
    const QString text = QString::fromUtf8("литр");
    const QFont font = WindowFont(11, false);
    const QRect rect(4, 4, 100, 20);
    const QImage alone
        = Painted([&](QPainter &painter) { CaptionLine(text, font).draw(painter, rect); });
    const CaptionLine::Sharing sharing;
    const CaptionLine bold = CaptionLine::of(text, WindowFont(11, true));
    const CaptionLine other = CaptionLine::of(QStringLiteral("0"), font);
    const CaptionLine first = CaptionLine::of(text, font);
    const CaptionLine second = CaptionLine::of(text, font);
    EXPECT_NE(bold.advance(), first.advance());
    EXPECT_NE(other.advance(), first.advance());
    for (const CaptionLine *line : { &first, &second })
        EXPECT_EQ(Painted([&](QPainter &painter) { line->draw(painter, rect); }), alone);
}

} // namespace
