#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the site's icons and the table button's glyph.

    make_web_icons.py ICON_256.png GLYPH.bmp OUTPUT_FOLDER

From the icon theme's largest drawing (resources/hicolor/256x256): icon-192.png,
icon-512.png and icon-maskable-512.png, the last the glass in the middle 60 %
on the window's grey, so that any mask a phone cuts leaves it whole. From
the glyph: table-glyph.png, with its bottom-left pixel's colour transparent,
as the desktop draws it.
"""

import os
import sys

from PIL import Image

FACE = (239, 239, 239, 255)


def main(icon_path, glyph_path, folder):
    icon = Image.open(icon_path).convert("RGBA")
    icon.resize((192, 192), Image.LANCZOS).save(os.path.join(folder, "icon-192.png"), optimize=True)
    icon.resize((512, 512), Image.LANCZOS).save(os.path.join(folder, "icon-512.png"), optimize=True)
    maskable = Image.new("RGBA", (512, 512), FACE)
    inner = icon.resize((308, 308), Image.LANCZOS)
    maskable.alpha_composite(inner, ((512 - 308) // 2, (512 - 308) // 2))
    maskable.save(os.path.join(folder, "icon-maskable-512.png"), optimize=True)

    glyph = Image.open(glyph_path).convert("RGBA")
    transparent = glyph.getpixel((0, glyph.height - 1))
    glyph.putdata([(r, g, b, 0) if (r, g, b, a) == transparent else (r, g, b, a)
                   for (r, g, b, a) in glyph.getdata()])
    glyph.save(os.path.join(folder, "table-glyph.png"), optimize=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: make_web_icons.py ICON_256.png GLYPH.bmp OUTPUT_FOLDER")
    main(*sys.argv[1:])
