// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/CaptionLine.h"

#include <QGroupBox>

namespace kvarnel {

// A framed panel whose caption stands on its top edge, 8 pixels from the
// left, with the frame line at half the caption's height, broken behind it.
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    static constexpr int kCaptionLeft = 8;

    explicit TGroupBox(QWidget *parent = nullptr);

    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The title laid out in the panel's font, once for its place and its
    // painting both.
    const CaptionLine &caption() const;

    mutable CaptionLine caption_;
};

} // namespace kvarnel
