// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wincodec.h>
#include <windows.h>

#include <vector>

namespace kvarnel {

// The still-life picture in its view (Image1): the JPEG resource PICTURE,
// its header read when the view is attached, its pixels decoded at full
// size in 24-bit colour the first time it is drawn (the Windows Imaging
// Component), then drawn shrunk and centred (app/Placement.h) by dropping
// or repeating whole rows and columns, the rest of the view unpainted.
class TImage {
public:
    TImage() = default;
    ~TImage();
    TImage(const TImage &) = delete;
    TImage &operator=(const TImage &) = delete;

    // The window class of the view, registered at the first call.
    static const wchar_t *ClassName();

    // Reads the picture's header and draws it into `view` from now on.
    void attach(HWND view);

    // Whether the pixels have been decoded (a test looks at it).
    bool decoded() const { return !pixels_.empty(); }

private:
    static LRESULT CALLBACK WindowProcedure(
        HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HWND view);
    void decode();

    IWICImagingFactory *factory_ = nullptr;
    IWICBitmapFrameDecode *frame_ = nullptr;
    UINT width_ = 0;
    UINT height_ = 0;
    std::vector<BYTE> pixels_; // bottom-up rows of 24-bit BGR, each padded to 4 bytes
};

} // namespace kvarnel
