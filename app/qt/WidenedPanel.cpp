#include "app/qt/WidenedPanel.h"

#include <algorithm>

namespace kvarnel {

QImage WidenedPanel(const QImage &narrow, int width)
{
    constexpr int side = kPanelSideWidth;
    QImage wide(width, narrow.height(), narrow.format());
    for (int y = 0; y < narrow.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(narrow.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(wide.scanLine(y));
        std::copy(from, from + side, to);
        std::fill(to + side, to + width - side, from[side]);
        std::copy(from + side + 1, from + kNarrowPanelWidth, to + width - side);
    }
    return wide;
}

} // namespace kvarnel
