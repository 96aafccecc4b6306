// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every control of the window as app/TForm1.ui places it, for the
// tests of both front ends: name, class, parent, left, top, width, height,
// caption, font pixel height, bold, colour (kWindowText: the desktop's
// window-text colour). A label sizes itself to its text, so for a label
// only the place is given (width and height 0).

#include <cstdint>

namespace window_controls {

inline constexpr std::int32_t kWindowText = -1;

constexpr std::int32_t Rgb(int red, int green, int blue)
{
    return (red << 16) | (green << 8) | blue;
}

struct Control {
    const char *name;
    const char *kind;
    const char *parent;
    int left;
    int top;
    int width;
    int height;
    const char16_t *caption;
    int pixelSize;
    bool bold;
    std::int32_t colour;
};

inline constexpr Control kControls[] = {
    { "GroupBox1", "TGroupBox", "Form1", 8, 16, 369, 257, u"Отбор голов с АС и СС", 11, false,
        kWindowText },
    { "GroupBox2", "TGroupBox", "Form1", 384, 16, 241, 257,
        u"Расчёт к-во воды добавляемый  в спирт.", 11, false, kWindowText },
    { "Button2", "TButton", "Form1", 328, 504, 281, 28, u"ВЫХОД", 11, true, kWindowText },
    { "GroupBox3", "TGroupBox", "Form1", 8, 280, 369, 211, u"Расчет гр-са. в смеси двух жидкостей",
        11, false, kWindowText },
    { "BitBtn1", "TBitBtn", "Form1", 24, 503, 281, 29, u"Таблица выхода,цена потребления.", 11,
        true, Rgb(0, 128, 0) },
    { "Image1", "TImage", "Form1", 384, 281, 233, 208, nullptr, 11, false, kWindowText },
    { "Label1", "TLabel", "GroupBox1", 16, 40, 0, 0, u"Объём", 11, false, kWindowText },
    { "Edit1", "TEdit", "GroupBox1", 72, 32, 73, 21, u"0", 11, false, kWindowText },
    { "Label16", "TLabel", "GroupBox1", 152, 40, 0, 0, u"литр", 11, false, kWindowText },
    { "Label2", "TLabel", "GroupBox1", 16, 88, 0, 0, u"Градус", 11, false, kWindowText },
    { "Edit2", "TEdit", "GroupBox1", 72, 80, 73, 21, u"0", 11, false, kWindowText },
    { "Label17", "TLabel", "GroupBox1", 152, 88, 0, 0, u"С", 11, false, kWindowText },
    { "Label18", "TLabel", "GroupBox1", 160, 80, 0, 0, u"о", 11, false, kWindowText },
    { "Label5", "TLabel", "GroupBox1", 16, 136, 0, 0, u"Сахар", 11, false, kWindowText },
    { "Edit3", "TEdit", "GroupBox1", 73, 128, 72, 21, u"0", 11, false, kWindowText },
    { "Label6", "TLabel", "GroupBox1", 154, 136, 0, 0, u"кг.", 11, false, kWindowText },
    { "Label31", "TLabel", "GroupBox1", 200, 56, 0, 0, u"Абс. спирт:", 13, true, kWindowText },
    { "Label3", "TLabel", "GroupBox1", 296, 58, 0, 0, u"0", 13, true, Rgb(255, 0, 0) },
    { "Label32", "TLabel", "GroupBox1", 200, 104, 0, 0, u"Головы с АС:", 13, true, kWindowText },
    { "Label4", "TLabel", "GroupBox1", 298, 104, 0, 0, u"0", 13, true, Rgb(0, 128, 0) },
    { "Label33", "TLabel", "GroupBox1", 200, 152, 0, 0, u"Головы с СС:", 13, true, kWindowText },
    { "Label7", "TLabel", "GroupBox1", 300, 153, 0, 0, u"0", 13, true, Rgb(0, 0, 255) },
    { "Button1", "TButton", "GroupBox1", 24, 208, 137, 25, u"Расcчитать с АС", 11, false,
        kWindowText },
    { "Button3", "TButton", "GroupBox1", 184, 208, 137, 25, u"Расcчитать с СС", 11, false,
        kWindowText },
    { "Label8", "TLabel", "GroupBox2", 16, 40, 0, 0, u"Объём", 11, false, kWindowText },
    { "Edit4", "TEdit", "GroupBox2", 88, 32, 73, 21, u"0", 11, false, kWindowText },
    { "Label15", "TLabel", "GroupBox2", 168, 40, 0, 0, u"литр", 11, false, kWindowText },
    { "Label9", "TLabel", "GroupBox2", 16, 80, 0, 0, u"Градус", 11, false, kWindowText },
    { "Edit5", "TEdit", "GroupBox2", 88, 72, 73, 21, u"0", 11, false, kWindowText },
    { "Label19", "TLabel", "GroupBox2", 168, 80, 0, 0, u"С", 11, false, kWindowText },
    { "Label20", "TLabel", "GroupBox2", 176, 72, 0, 0, u"о", 11, false, kWindowText },
    { "Label10", "TLabel", "GroupBox2", 16, 120, 0, 0, u"Треб.градус", 11, false, kWindowText },
    { "Edit6", "TEdit", "GroupBox2", 88, 112, 73, 21, u"0", 11, false, kWindowText },
    { "Label21", "TLabel", "GroupBox2", 168, 120, 0, 0, u"С", 11, false, kWindowText },
    { "Label22", "TLabel", "GroupBox2", 176, 112, 0, 0, u"о", 11, false, kWindowText },
    { "Label11", "TLabel", "GroupBox2", 16, 152, 0, 0, u"Надо добавить:", 13, true, kWindowText },
    { "Label13", "TLabel", "GroupBox2", 144, 152, 0, 0, u"0", 13, true, Rgb(255, 0, 0) },
    { "Label12", "TLabel", "GroupBox2", 16, 192, 0, 0, u"Новый объем:", 13, true, kWindowText },
    { "Label14", "TLabel", "GroupBox2", 144, 192, 0, 0, u"0", 13, true, Rgb(255, 0, 0) },
    { "Button4", "TButton", "GroupBox2", 48, 224, 153, 25, u"Расcчитать ВОДУ", 11, false,
        kWindowText },
    { "Label23", "TLabel", "GroupBox3", 8, 24, 0, 0, u"Жидкасть первая:", 11, true,
        Rgb(0, 0, 255) },
    { "Label24", "TLabel", "GroupBox3", 16, 56, 0, 0, u"Объём", 11, false, Rgb(0, 0, 255) },
    { "Edit7", "TEdit", "GroupBox3", 80, 48, 73, 21, u"0", 11, false, kWindowText },
    { "Label34", "TLabel", "GroupBox3", 160, 56, 0, 0, u"литр", 11, false, kWindowText },
    { "Label25", "TLabel", "GroupBox3", 16, 88, 0, 0, u"Градус", 11, false, Rgb(0, 0, 255) },
    { "Edit8", "TEdit", "GroupBox3", 80, 80, 73, 21, u"0", 11, false, kWindowText },
    { "Label36", "TLabel", "GroupBox3", 160, 88, 0, 0, u"С", 11, false, kWindowText },
    { "Label38", "TLabel", "GroupBox3", 168, 80, 0, 0, u"o", 11, false, kWindowText },
    { "Label26", "TLabel", "GroupBox3", 232, 24, 0, 0, u"Жидкость вторая:", 11, true,
        Rgb(0, 0, 128) },
    { "Label27", "TLabel", "GroupBox3", 200, 56, 0, 0, u"Объём", 11, false, Rgb(0, 0, 128) },
    { "Edit9", "TEdit", "GroupBox3", 256, 48, 73, 21, u"0", 11, false, kWindowText },
    { "Label35", "TLabel", "GroupBox3", 336, 56, 0, 0, u"литр", 11, false, kWindowText },
    { "Label28", "TLabel", "GroupBox3", 200, 88, 0, 0, u"Градус", 11, false, Rgb(0, 0, 128) },
    { "Edit10", "TEdit", "GroupBox3", 256, 80, 73, 21, u"0", 11, false, kWindowText },
    { "Label37", "TLabel", "GroupBox3", 336, 88, 0, 0, u"С", 11, false, kWindowText },
    { "Label39", "TLabel", "GroupBox3", 344, 80, 0, 0, u"o", 11, false, kWindowText },
    { "Label29", "TLabel", "GroupBox3", 72, 128, 0, 0, u"Градус в смеси:", 13, true, kWindowText },
    { "Label30", "TLabel", "GroupBox3", 200, 128, 0, 0, u"0", 13, true, Rgb(255, 0, 0) },
    { "Button5", "TButton", "GroupBox3", 128, 168, 129, 25, u"Расcчитать", 11, false, kWindowText },
};

} // namespace window_controls
