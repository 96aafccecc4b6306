// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/CaptionLine.h"

#include <QPixmap>
#include <QPushButton>

namespace kvarnel {

// A push button with a bitmap glyph to the left of its caption. Pixels of
// the glyph's bottom-left colour show the button face instead.
class TBitBtn : public QPushButton {
    Q_OBJECT

public:
    static constexpr int kSpacing = 4;

    explicit TBitBtn(QWidget *parent = nullptr);

    void setGlyph(const QImage &glyph);
    const QPixmap &glyph() const { return glyph_; }

    // The face inside the frame, where glyph and caption are laid out.
    QRect contentRect() const;
    QRect glyphRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout {
        QRect glyph;
        QRect caption;
    };
    Layout layout() const;
    // The caption laid out in the button's font, once for its place and its
    // painting both.
    const CaptionLine &caption() const;

    QPixmap glyph_;
    mutable CaptionLine caption_;
};

} // namespace kvarnel
