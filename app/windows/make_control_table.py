#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the Windows front end's control table from the form description.

    make_control_table.py FORM.ui OUTPUT.h

The form (app/TForm1.ui) is the one description of the window; the Qt
front end reads it through uic, the Windows front end through this table.
Each control comes with its class, parent, geometry, caption, font (pixel
height at 96 pixels per inch and weight, where it has one of its own),
colour and whether it is a tab stop. Siblings are listed in
their tab order (the form's tab stops), the controls that take no focus
after them in the form's order, so that creating them in the table's order
gives the window its tab order.
"""

import sys
import xml.etree.ElementTree as ElementTree

KINDS = {"TGroupBox", "TLabel", "TEdit", "TButton", "TBitBtn", "TImage"}


def pixel_height(points):
    # The form's points are those of a 96 pixels-per-inch screen.
    return -int(points * 96 / 72 + 0.5)


def font_of(widget):
    font = widget.find("./property[@name='font']/font")
    if font is None:
        return None
    points = font.findtext("pointsize")
    bold = font.findtext("bold") == "true"
    return (pixel_height(int(points)) if points else None, bold)


def colour_of(widget):
    colour = widget.find("./property[@name='palette']/palette/active/colorrole/brush/color")
    if colour is None:
        return None
    return tuple(int(colour.findtext(part)) for part in ("red", "green", "blue"))


def caption_of(widget):
    for name in ("text", "title"):
        text = widget.findtext(f"./property[@name='{name}']/string")
        if text is not None:
            return text
    return None


def geometry_of(widget):
    rect = widget.find("./property[@name='geometry']/rect")
    return tuple(int(rect.findtext(part)) for part in ("x", "y", "width", "height"))


def wide_literal(text):
    # The source is UTF-8, as the compiler reads it.
    if text is None:
        return "nullptr"
    return 'L"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main(form_path, output_path):
    root = ElementTree.parse(form_path).getroot()
    form = root.find("widget")
    tab_stops = [stop.text for stop in root.findall("./tabstops/tabstop")]

    def contains_stop(widget):
        names = {child.get("name") for child in widget.iter("widget")}
        positions = [tab_stops.index(name) for name in names if name in tab_stops]
        return min(positions) if positions else None

    def ordered(children):
        stops = [child for child in children if contains_stop(child) is not None]
        stops.sort(key=contains_stop)
        return stops + [child for child in children if contains_stop(child) is None]

    window_font = font_of(form)
    rows = []

    def visit(parent_index, parent):
        for child in ordered(parent.findall("widget")):
            kind = child.get("class")
            if kind not in KINDS:
                sys.exit(f"{form_path}: {child.get('name')}: no Windows control for {kind}")
            # A control with a font of its own keeps it when the window scales;
            # 0 stands for the window font.
            font = font_of(child)
            height, bold = (font if font else (0, False))
            if font and not height:
                height = window_font[0]
            rows.append((child.get("name"), kind, parent_index, geometry_of(child),
                         caption_of(child), height, bold,
                         colour_of(child), child.get("name") in tab_stops))
            if kind == "TGroupBox":
                visit(len(rows) - 1, child)

    visit(-1, form)

    x, y, width, height = geometry_of(form)
    corner = form.find("./property[@name='outerTopLeft']/point")
    title = form.findtext("./property[@name='windowTitle']/string")
    lines = [
        "// Written by app/windows/make_control_table.py from app/TForm1.ui; do not edit.",
        "#pragma once",
        "",
        '#include "app/windows/ControlDescription.h"',
        "",
        "#include <windows.h>",
        "",
        "namespace kvarnel {",
        "",
        "// The window's controls under the form's own names.",
        "struct TForm1Controls {",
    ]
    lines += [f"    HWND {row[0]} = nullptr;" for row in rows]
    lines += [
        "};",
        "",
        "inline constexpr FormDescription kTForm1Form = {",
        f"    {width}, {height}, {corner.findtext('x')}, {corner.findtext('y')},",
        f"    {wide_literal(title)},",
        f"    {window_font[0]},",
        "};",
        "",
        "inline constexpr ControlDescription<TForm1Controls> kTForm1Controls[] = {",
    ]
    # Control identifiers start above IDOK and IDCANCEL, which the dialog
    # manager sends for Enter and Escape; a test finds a control by its one.
    for number, (name, kind, parent, (cx, cy, cw, ch), caption, font_height, bold, colour,
                 stop) in enumerate(rows):
        rgb = f"RGB({colour[0]}, {colour[1]}, {colour[2]})" if colour else "kWindowTextColour"
        lines.append(
            f"    {{ L\"{name}\", {100 + number}, ControlKind::{kind}, {parent}, "
            f"{{ {cx}, {cy}, {cw}, {ch} }}, "
            f"{wide_literal(caption)}, {font_height}, {'true' if bold else 'false'}, {rgb}, "
            f"{'true' if stop else 'false'}, &TForm1Controls::{name} }},")
    lines += ["};", "", "} // namespace kvarnel", ""]
    with open(output_path, "w", encoding="utf-8") as output:
        output.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_control_table.py FORM.ui OUTPUT.h")
    main(sys.argv[1], sys.argv[2])
