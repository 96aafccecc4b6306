// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the buttons' and the fields' panel styles share: one style of each
// kind for the application, the check that the style beneath is Fusion
// (which draws a panel from the style option alone, so a panel drawn once
// may serve again), and the few panels each keeps.

#include <QApplication>
#include <QImage>
#include <QLatin1String>
#include <QPointer>
#include <QStyle>

#include <cstddef>
#include <utility>
#include <vector>

namespace kvarnel {

// The one style of its kind, owned by the application. `Style` makes this
// function its friend when its constructor is private.
template <class Style> Style *SharedPanelStyle()
{
    static QPointer<Style> style;
    if (!style) {
        style = new Style;
        style->setParent(qApp);
    }
    return style;
}

// Whether `base` is Fusion: other styles may shade a panel across or
// animate it for the widget.
inline bool IsFusion(const QStyle *base)
{
    return base && base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// The panels a style has drawn, each under what it was drawn for (`Key`,
// compared whole): a few states (at rest, pressed, with the focus, under
// the mouse, disabled) of a few sizes. Past that the oldest goes first.
template <class Key> class PanelCache {
public:
    static constexpr std::size_t kMostPanels = 16;

    // The panel kept for `key`, or the one `draw()` makes for it, kept.
    template <class Draw> const QImage &find(const Key &key, Draw &&draw)
    {
        for (const Entry &entry : entries_)
            if (entry.key == key)
                return entry.image;
        QImage image = std::forward<Draw>(draw)();
        if (entries_.size() >= kMostPanels)
            entries_.erase(entries_.begin());
        entries_.push_back({ key, std::move(image) });
        return entries_.back().image;
    }

private:
    struct Entry {
        Key key;
        QImage image;
    };
    std::vector<Entry> entries_;
};

} // namespace kvarnel
