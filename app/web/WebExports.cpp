// SPDX-License-Identifier: GPL-3.0-or-later
// The module's functions for the page (app/web/kvarnel-module.js wraps them):
// the key filter, the fields' texts in, a press, and what it gave back out.
// Texts cross as UTF-16 in one exchange buffer of the module's memory.

#include "app/Placement.h"
#include "app/web/WebForm.h"
#include "numbers/DecimalSeparator.h"
#include "numbers/NumericKeyFilter.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

kvarnel::WebForm &Form()
{
    static kvarnel::WebForm form;
    return form;
}

kvarnel::WebForm::Outcome gOutcome;
std::u16string gText;

int Share(const std::u16string &text)
{
    gText = text;
    return static_cast<int>(gText.size());
}

} // namespace

extern "C" {

// The page reads and writes numbers with the comma, as the window does
// under Russian regional settings.
EMSCRIPTEN_KEEPALIVE void kvarnel_start()
{
    kvarnel::SetRegionalDecimalSeparator(u',');
}

// The exchange buffer made `length` characters long, for the page to write
// a text into; its address, valid until the next call of the module.
EMSCRIPTEN_KEEPALIVE char16_t *kvarnel_text(int length)
{
    gText.assign(static_cast<std::size_t>(length < 0 ? 0 : length), u'\0');
    return gText.data();
}

EMSCRIPTEN_KEEPALIVE const char16_t *kvarnel_text_address()
{
    return gText.data();
}

// Edit1 to Edit10 take the exchange buffer's text.
EMSCRIPTEN_KEEPALIVE void kvarnel_set_field(int field)
{
    Form().SetFieldText(field, gText);
}

// A press of a calculate button: the number of captions it wrote.
EMSCRIPTEN_KEEPALIVE int kvarnel_click(int button)
{
    gOutcome = Form().Click(button);
    return static_cast<int>(gOutcome.captions.size());
}

EMSCRIPTEN_KEEPALIVE int kvarnel_caption_label(int index)
{
    return gOutcome.captions.at(static_cast<std::size_t>(index)).first;
}

// Caption `index` of the last press into the exchange buffer: its length.
EMSCRIPTEN_KEEPALIVE int kvarnel_caption_text(int index)
{
    return Share(gOutcome.captions.at(static_cast<std::size_t>(index)).second);
}

// 0 for no box, 1 the missing-data message, 2 the error dialog.
EMSCRIPTEN_KEEPALIVE int kvarnel_dialog_kind()
{
    return static_cast<int>(gOutcome.dialog.kind);
}

EMSCRIPTEN_KEEPALIVE int kvarnel_dialog_text()
{
    return Share(gOutcome.dialog.text);
}

EMSCRIPTEN_KEEPALIVE int kvarnel_dialog_caption()
{
    return Share(gOutcome.dialog.caption);
}

// NumericKeyFilter on one UTF-16 code unit: the key kept, or 0 when dropped.
EMSCRIPTEN_KEEPALIVE int kvarnel_filter_key(int code)
{
    auto key = static_cast<char16_t>(code);
    if (code < 0 || code > 0xFFFF)
        key = 0;
    kvarnel::NumericKeyFilter(key);
    return key;
}

// Where the picture of the given size is drawn in the picture view, by the
// desktop's rule: left, top, width and height, at the address returned.
EMSCRIPTEN_KEEPALIVE const int *kvarnel_place_picture(
    int width, int height, int viewWidth, int viewHeight)
{
    static int place[4];
    const kvarnel::PlainRect rect
        = kvarnel::PlacePicture({ width, height }, { viewWidth, viewHeight });
    place[0] = rect.left;
    place[1] = rect.top;
    place[2] = rect.width;
    place[3] = rect.height;
    return place;
}

// Where the glyph and the caption go on the table button, by the desktop's
// rule: the glyph's left and top, then the caption's, at the address
// returned.
EMSCRIPTEN_KEEPALIVE const int *kvarnel_place_glyph(int contentWidth, int contentHeight,
    int glyphWidth, int glyphHeight, int captionWidth, int captionHeight, int spacing)
{
    static int place[4];
    const kvarnel::GlyphAndCaptionPlaces places
        = kvarnel::PlaceGlyphBesideCaption({ contentWidth, contentHeight },
            { glyphWidth, glyphHeight }, { captionWidth, captionHeight }, spacing);
    place[0] = places.glyph.x;
    place[1] = places.glyph.y;
    place[2] = places.caption.x;
    place[3] = places.caption.y;
    return place;
}

} // extern "C"
