// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/CaptionLine.h"

#include <QLabel>
#include <QString>

namespace kvarnel {

// A static one-line label that sizes itself to its text, keeping its left
// edge, and draws no background; its panel clips what runs past its edge,
// and a caption so cut is the label's tooltip, whole.
// It takes its size from the time it is first shown (polished) on.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);

    // Hides QLabel::setText so that every caption change resizes the label.
    void setText(const QString &text);

    // Makes this a result label for screen readers: it is read out as what
    // it shows ("0" at start, then each result), and `heading` is its label.
    void labelAsResultOf(QLabel &heading);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToText();
    void tipWhenCut();

    // Laid out in the label's font once for its size and its painting both.
    CaptionLine caption_;
};

} // namespace kvarnel
