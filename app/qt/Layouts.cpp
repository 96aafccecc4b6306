#include "app/qt/Layouts.h"

#include "app/Placement.h"

namespace kvarnel {

QRect PictureRect(QSize picture, QSize view)
{
    const PlainRect placed
        = PlacePicture({ picture.width(), picture.height() }, { view.width(), view.height() });
    return QRect(placed.left, placed.top, placed.width, placed.height);
}

GlyphAndCaption PlaceGlyphAndCaption(QSize content, QSize glyph, QSize caption, int spacing)
{
    const GlyphAndCaptionPlaces placed
        = PlaceGlyphBesideCaption({ content.width(), content.height() },
            { glyph.width(), glyph.height() }, { caption.width(), caption.height() }, spacing);
    return { QPoint(placed.glyph.x, placed.glyph.y), QPoint(placed.caption.x, placed.caption.y) };
}

} // namespace kvarnel
