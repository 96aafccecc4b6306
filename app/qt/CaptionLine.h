// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QRect;

namespace kvarnel {

// A caption's one left-to-right line, laid out once in its font: its
// advance, its extent and the glyphs with their places. It is painted as
// QPainter::drawText paints the text into a rectangle aligned to its top
// left, without laying the text out again.
class CaptionLine {
public:
    // While one lives, captions of the same text in the same font are laid
    // out once and shared, as the labels are when the window is first shown.
    class Sharing {
    public:
        Sharing();
        ~Sharing();
        Sharing(const Sharing &) = delete;
        Sharing &operator=(const Sharing &) = delete;

    private:
        friend class CaptionLine;
        std::vector<CaptionLine> lines_;
        Sharing *outer_;
    };

    CaptionLine() = default;
    CaptionLine(const QString &text, const QFont &font);

    // The line of `text` in `font`: laid out, or taken from the Sharing
    // that lives.
    static CaptionLine of(const QString &text, const QFont &font);

    // This line, laid out again (or taken from the Sharing) only when it is
    // not of `text` in `font`: what a control keeps for its caption.
    const CaptionLine &keptFor(const QString &text, const QFont &font);

    bool isOf(const QString &text, const QFont &font) const
    {
        return laidOut_ && text == text_ && font == font_;
    }

    // What QFontMetrics::horizontalAdvance gives, unrounded.
    qreal advance() const { return advance_; }
    // The text's own width and its line's height, from the top left.
    QRectF bounds() const { return bounds_; }
    bool isEmpty() const { return glyphs_.isEmpty(); }

    // Draws with the painter's pen, the line's top left at `topLeft`.
    void draw(QPainter &painter, const QPointF &topLeft) const;

    // Draws with the painter's pen at `rect`'s top left, clipped to `rect`
    // when the text runs past it, as drawText(rect, Qt::AlignLeft |
    // Qt::AlignTop | Qt::TextSingleLine, text) does.
    void draw(QPainter &painter, const QRect &rect) const;

private:
    QList<QGlyphRun> glyphs_;
    QString text_;
    QFont font_;
    qreal advance_ = 0;
    QRectF bounds_;
    bool laidOut_ = false;
};

} // namespace kvarnel
