// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the client area of the running program's window as a PNG file:
//   window_capture OUTPUT.png
// through the Windows Imaging Component, so that what wine shows can be
// looked at (and the README's picture taken) without an X tool.

#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

template <class Interface> void Release(Interface *object)
{
    if (object)
        object->Release();
}

bool WritePng(const wchar_t *path, int width, int height, std::vector<BYTE> &pixels)
{
    IWICImagingFactory *factory = nullptr;
    IWICStream *stream = nullptr;
    IWICBitmapEncoder *encoder = nullptr;
    IWICBitmapFrameEncode *frame = nullptr;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = static_cast<UINT>(width) * 4;
    const bool written = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr,
                             CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))
        && SUCCEEDED(factory->CreateStream(&stream))
        && SUCCEEDED(stream->InitializeFromFilename(path, GENERIC_WRITE))
        && SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder))
        && SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache))
        && SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr))
        && SUCCEEDED(frame->Initialize(nullptr))
        && SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))
        && SUCCEEDED(frame->SetPixelFormat(&format))
        && SUCCEEDED(frame->WritePixels(
            static_cast<UINT>(height), stride, static_cast<UINT>(pixels.size()), pixels.data()))
        && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    Release(frame);
    Release(encoder);
    Release(stream);
    Release(factory);
    return written;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: window_capture OUTPUT.png\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(L"TForm1", nullptr);
    if (!window) {
        std::fputs("window_capture: no window of class TForm1\n", stderr);
        return 1;
    }
    RECT client {};
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    const HDC source = GetDC(window);
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as the encoder takes rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    std::vector<BYTE> pixels(static_cast<const BYTE *>(bits),
        static_cast<const BYTE *>(bits) + static_cast<size_t>(width) * height * 4);
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 0xFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);

    CoInitialize(nullptr);
    const bool written = WritePng(argv[1], width, height, pixels);
    CoUninitialize();
    if (!written) {
        std::fputs("window_capture: the PNG could not be written\n", stderr);
        return 1;
    }
    return 0;
}
