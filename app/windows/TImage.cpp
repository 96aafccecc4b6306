// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/TImage.h"

#include "app/Placement.h"

#include <algorithm>

namespace kvarnel {

namespace {

constexpr wchar_t kViewClass[] = L"TImage";

template <class Interface> void Release(Interface *&object)
{
    if (object)
        object->Release();
    object = nullptr;
}

UINT RowBytes(UINT width)
{
    return (width * 3 + 3) & ~3u;
}

} // namespace

TImage::~TImage()
{
    Release(frame_);
    Release(factory_);
}

const wchar_t *TImage::ClassName()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kViewClass;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Around the picture, the window's background.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpfnWndProc = WindowProcedure;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered ? kViewClass : L"STATIC";
}

void TImage::attach(HWND view)
{
    SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const HRSRC resource = FindResourceW(nullptr, L"PICTURE", RT_RCDATA);
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    if (!loaded)
        return;
    auto *bytes = static_cast<BYTE *>(LockResource(loaded));
    const DWORD size = SizeofResource(nullptr, resource);
    IWICStream *stream = nullptr;
    IWICBitmapDecoder *decoder = nullptr;
    if (SUCCEEDED(CoCreateInstance(
            CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory_)))
        && SUCCEEDED(factory_->CreateStream(&stream))
        && SUCCEEDED(stream->InitializeFromMemory(bytes, size))
        && SUCCEEDED(factory_->CreateDecoderFromStream(
            stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder))
        && SUCCEEDED(decoder->GetFrame(0, &frame_))) {
        if (FAILED(frame_->GetSize(&width_, &height_)))
            Release(frame_);
    }
    Release(decoder);
    Release(stream);
    InvalidateRect(view, nullptr, FALSE);
}

void TImage::decode()
{
    if (!frame_ || width_ == 0 || height_ == 0)
        return;
    IWICFormatConverter *converter = nullptr;
    std::vector<BYTE> topDown(static_cast<size_t>(RowBytes(width_)) * height_);
    const bool converted = SUCCEEDED(factory_->CreateFormatConverter(&converter))
        && SUCCEEDED(converter->Initialize(frame_, GUID_WICPixelFormat24bppBGR,
            WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom))
        && SUCCEEDED(converter->CopyPixels(
            nullptr, RowBytes(width_), static_cast<UINT>(topDown.size()), topDown.data()));
    Release(converter);
    Release(frame_); // decoded once; the pixels serve every later paint
    if (!converted)
        return;
    pixels_.resize(topDown.size());
    const UINT row = RowBytes(width_);
    for (UINT y = 0; y < height_; ++y)
        std::copy_n(&topDown[static_cast<size_t>(y) * row], row,
            &pixels_[static_cast<size_t>(height_ - 1 - y) * row]);
}

void TImage::paint(HWND view)
{
    PAINTSTRUCT paint {};
    const HDC dc = BeginPaint(view, &paint);
    if (pixels_.empty() && frame_)
        decode();
    if (!pixels_.empty()) {
        RECT client {};
        GetClientRect(view, &client);
        const PlainRect placed
            = PlacePicture({ static_cast<int>(width_), static_cast<int>(height_) },
                { client.right, client.bottom });
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = static_cast<LONG>(width_);
        info.bmiHeader.biHeight = static_cast<LONG>(height_);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        // Whole rows and columns dropped or repeated, no smoothing.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, placed.left, placed.top, placed.width, placed.height, 0, 0,
            static_cast<int>(width_), static_cast<int>(height_), pixels_.data(), &info,
            DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(view, &paint);
}

LRESULT CALLBACK TImage::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *picture = reinterpret_cast<TImage *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (picture) {
            picture->paint(window);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace kvarnel
