// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the window drawn with real glyphs under the system code
// page of this prefix (KVARNEL_CODE_PAGE: 1251 for Russian settings, 1252
// for English ones): each control's font, as the window makes it (a
// label's size shows that it is that font), has a glyph for every
// character of the control's text.

#include "RunningProgram.h"
#include "app/windows/FormScale.h"
#include "app/windows/TForm1Controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The characters of `text` for which `font` has no glyph.
std::wstring Missing(HFONT font, const std::wstring &text)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
        GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    std::wstring missing;
    for (size_t i = 0; i < text.size(); ++i)
        if (glyphs[i] == 0xFFFF)
            missing += text[i];
    return missing;
}

std::string Narrow(const std::wstring &text)
{
    std::string narrow(static_cast<size_t>(WideCharToMultiByte(
                           CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(),
        static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.pop_back();
    return narrow;
}

TEST(Glyphs, EveryTextOfTheWindowHasItsGlyphsUnderTheSystemCodePage)
{
    ASSERT_EQ(GetACP(), static_cast<UINT>(KVARNEL_CODE_PAGE));
    RunningProgram program;
    int texts = 0;
    for (const auto &c : kvarnel::kTForm1Controls) {
        const HWND control = program.control(c.name);
        const std::wstring text = TextOf(control);
        if (text.empty())
            continue;
        SCOPED_TRACE(Narrow(c.name) + ": " + Narrow(text));
        const HFONT font
            = kvarnel::CreateWindowFont(c.fontHeight == 0 ? -11 : c.fontHeight, c.bold);
        EXPECT_EQ(Missing(font, text), L"") << "characters without a glyph";
        if (c.kind == kvarnel::ControlKind::TLabel) {
            const SIZE extent = kvarnel::TextExtent(font, text);
            const RECT place = PlaceInParent(control);
            EXPECT_EQ(place.right - place.left, extent.cx) << "the label has another font";
            EXPECT_EQ(place.bottom - place.top, extent.cy) << "the label has another font";
        }
        DeleteObject(font);
        ++texts;
    }
    EXPECT_GT(texts, 50);
    // The font keeps the layout's metrics: a text height of 13 at -11.
    const HFONT font = kvarnel::CreateWindowFont(-11, false);
    EXPECT_EQ(kvarnel::TextExtent(font, L"0").cy, 13);
    DeleteObject(font);
}

} // namespace
