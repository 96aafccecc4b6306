// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/JpegPicture.h"

#include <QWidget>

namespace kvarnel {

// A picture view with Center and Proportional set: a picture larger than the
// view is shrunk to fit keeping its proportions, a smaller one keeps its
// size, and either is centred. The rest of the view is left unpainted.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    void setPicture(JpegPicture picture);
    const JpegPicture &picture() const { return picture_; }

    // Where the picture is drawn, in the view's coordinates.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    JpegPicture picture_;
};

} // namespace kvarnel
