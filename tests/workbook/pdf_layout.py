#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Looks at a workbook printed to PDF with its grid, for text that does not
fit the cells it may use:

    pdf_layout.py WORKBOOK.pdf

prints one line a problem, tab-separated: page (from 1), what (crosses a
column's edge, crosses a row's edge, overlaps other text, too small) and the
text concerned; then for each page a line "top", the page and its topmost
line of text, tab-separated (a sheet's title where the sheet begins); then a
last line "pages N smallest S" (S the smallest text size in points). Where text runs on into empty cells, the print leaves out the
grid line between them, so any grid line that text crosses is an edge it may
not cross. Needs python3-pdfminer.
"""
import sys

from pdfminer.high_level import extract_pages
from pdfminer.layout import LAParams, LTChar, LTCurve, LTLine, LTRect

SMALLEST = 6.5  # points: below this, print is too small to read


def characters(item):
    if isinstance(item, LTChar):
        yield item
    elif hasattr(item, "__iter__"):
        for child in item:
            yield from characters(child)


def grid(page):
    """The vertical and horizontal lines of the page: (x, y from, y to) and
    (y, x from, x to)."""
    vertical, horizontal = [], []
    for item in page:
        if not isinstance(item, (LTLine, LTRect, LTCurve)):
            continue
        x0, y0, x1, y1 = item.bbox
        if x1 - x0 < 0.8 and y1 - y0 > 2:
            vertical.append(((x0 + x1) / 2, y0, y1))
        elif y1 - y0 < 0.8 and x1 - x0 > 2:
            horizontal.append(((y0 + y1) / 2, x0, x1))
    return vertical, horizontal


def runs(chars):
    """Characters on one baseline that follow each other closely: a word or
    words of one cell's line."""
    out = []
    for c in sorted(chars, key=lambda c: (-round(c.y0, 1), c.x0)):
        last = out[-1][-1] if out else None
        if (last is not None and abs(last.y0 - c.y0) < 0.5 and abs(last.size - c.size) < 0.5
                and -0.5 < c.x0 - last.x1 < 0.35 * c.size):
            out[-1].append(c)
        else:
            out.append([c])
    return out


def text_of(run):
    text = run[0].get_text()
    for before, c in zip(run, run[1:]):
        text += (" " if c.x0 - before.x1 > 0.15 * c.size else "") + c.get_text()
    return text


def problems(path):
    found, pages, smallest, tops = [], 0, None, []
    for number, page in enumerate(extract_pages(path, laparams=LAParams()), start=1):
        pages = number
        vertical, horizontal = grid(page)
        chars = [c for c in characters(page) if c.get_text().strip()]
        for c in chars:
            smallest = c.size if smallest is None else min(smallest, c.size)
        lines = runs(chars)
        if lines:
            top = max(c.y0 for c in lines[0])
            tops.append(" ".join(text_of(run) for run in lines
                                 if abs(max(c.y0 for c in run) - top) < 0.5))
        else:
            tops.append("")
        boxes = []
        for run in lines:
            x0, x1 = run[0].x0, run[-1].x1
            # The part of a line that its letters fill: above the baseline, below the capitals.
            size = max(c.size for c in run)
            base = min(c.y0 for c in run) - 0.2 * size * 0  # y0 is the descent line
            y0, y1 = base + 0.25 * size, base + 0.85 * size
            text = text_of(run)
            for x, ya, yb in vertical:
                if x0 + 0.3 < x < x1 - 0.3 and ya < (y0 + y1) / 2 < yb:
                    found.append((number, "crosses a column's edge", text))
                    break
            for y, xa, xb in horizontal:
                if y0 < y < y1 and xa < (x0 + x1) / 2 < xb:
                    found.append((number, "crosses a row's edge", text))
                    break
            if size < SMALLEST:
                found.append((number, f"too small ({size:.1f} pt)", text))
            boxes.append((x0, y0, x1, y1, text))
        boxes.sort()
        for i, (ax0, ay0, ax1, ay1, a) in enumerate(boxes):
            for bx0, by0, bx1, by1, b in boxes[i + 1:]:
                if bx0 >= ax1:
                    break
                if min(ax1, bx1) - max(ax0, bx0) > 0.5 and min(ay1, by1) - max(ay0, by0) > 0.5:
                    found.append((number, "overlaps other text", f"{a} / {b}"))
    return found, pages, smallest, tops


def main(path):
    found, pages, smallest, tops = problems(path)
    seen = set()
    for page, what, text in found:
        if (page, what, text) not in seen:
            seen.add((page, what, text))
            print(f"{page}\t{what}\t{text}")
    for page, text in enumerate(tops, start=1):
        print(f"top\t{page}\t{text}")
    print(f"pages {pages} smallest {smallest if smallest is not None else 0:.1f}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
