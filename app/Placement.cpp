// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Placement.h"

namespace kvarnel {

PlainRect PlacePicture(PlainSize picture, PlainSize view)
{
    int width = picture.width;
    int height = picture.height;
    const int cw = view.width;
    const int ch = view.height;
    if ((width > cw || height > ch) && width > 0 && height > 0) {
        const double aspect = static_cast<double>(width) / height;
        if (width > height) {
            width = cw;
            height = static_cast<int>(cw / aspect);
            if (height > ch) {
                height = ch;
                width = static_cast<int>(ch * aspect);
            }
        } else {
            height = ch;
            width = static_cast<int>(ch * aspect);
            if (width > cw) {
                width = cw;
                height = static_cast<int>(cw / aspect);
            }
        }
    }
    // Integer division truncates toward zero: an odd spare pixel goes to the
    // right and the bottom.
    return { (cw - width) / 2, (ch - height) / 2, width, height };
}

GlyphAndCaptionPlaces PlaceGlyphBesideCaption(
    PlainSize content, PlainSize glyph, PlainSize caption, int spacing)
{
    const int s = caption.width == 0 ? 0 : spacing;
    const int margin = (content.width - (glyph.width + s + caption.width) + 1) / 2;
    return { { margin, (content.height - glyph.height + 1) / 2 },
        { margin + glyph.width + s, (content.height - caption.height + 1) / 2 } };
}

} // namespace kvarnel
