#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the web front end's page from the form description.

    make_page.py FORM.ui OUTPUT.html

The form (app/TForm1.ui) is the one description of the window, as for the
Qt front end (uic) and the Windows one (make_control_table.py). Every
control becomes an element whose id is its form name, with its form
rectangle in custom properties (--x, --y, --w, --h) that the desktop layout
places it by, its caption, its own font and colour as classes, and the
names a screen reader reads. The document's order is the form's tab order,
so that Tab visits the controls as in the window.

Within a panel the controls are grouped into rows for the phone layout,
where the panel is a column: a field row is a field with the label to its
left and its unit to its right (the degree mark's raised "о" marked as
such), a result row a result label with the heading to its left, a heading
over fields (the blend panel's two liquids) comes before its first field,
then the buttons. On the desktop the rows take no box of their own and
every control stands at its form rectangle.
"""

import html
import sys
import xml.etree.ElementTree as ElementTree

KINDS = {"TGroupBox", "TLabel", "TEdit", "TButton", "TBitBtn", "TImage"}
# The picture's name for a screen reader, as the desktop's.
PICTURE_NAME = "Натюрморт: бутыль самогона, рюмка, хлеб, сало и лук"


class Control:
    def __init__(self, widget, parent):
        self.name = widget.get("name")
        self.kind = widget.get("class")
        self.parent = parent
        rect = widget.find("./property[@name='geometry']/rect")
        self.x, self.y, self.w, self.h = (int(rect.findtext(p)) for p in ("x", "y", "width", "height"))
        self.caption = None
        for name in ("text", "title"):
            text = widget.findtext(f"./property[@name='{name}']/string")
            if text is not None:
                self.caption = text
                break
        font = widget.find("./property[@name='font']/font")
        self.points = int(font.findtext("pointsize")) if font is not None and font.findtext("pointsize") else None
        self.bold = font is not None and font.findtext("bold") == "true"
        colour = widget.find("./property[@name='palette']/palette/active/colorrole/brush/color")
        self.colour = None if colour is None else tuple(
            int(colour.findtext(p)) for p in ("red", "green", "blue"))
        self.children = []
        self.widget = widget

    def band_overlaps(self, other):
        return self.y < other.y + other.h and other.y < self.y + self.h

    @property
    def is_result(self):
        return self.kind == "TLabel" and self.caption == "0"


def colour_class(colour):
    names = {(255, 0, 0): "red", (0, 128, 0): "green", (0, 0, 255): "blue", (0, 0, 128): "navy"}
    if colour is None:
        return None
    if colour not in names:
        sys.exit(f"no colour class for {colour}")
    return names[colour]


def classes(control, *extra):
    names = [control.kind, *extra]
    if control.points == 10:
        names.append("result-font")
    elif control.bold:
        names.append("bold")
    colour = colour_class(control.colour)
    if colour:
        names.append(colour)
    return " ".join(names)


def place(control):
    return f"--x:{control.x}px;--y:{control.y}px;--w:{control.w}px;--h:{control.h}px"


def text(value):
    return html.escape(value or "", quote=False)


def attribute(value):
    return html.escape(value, quote=True)


class Panel:
    """A group box's controls as rows, with the names a reader reads."""

    def __init__(self, group):
        self.group = group
        labels = [c for c in group.children if c.kind == "TLabel"]
        fields = [c for c in group.children if c.kind == "TEdit"]
        self.rows = []  # (kind, [controls])
        self.field_names = {}
        self.result_headings = {}
        used = set()

        def left_label(control, candidates):
            before = [c for c in candidates if c.band_overlaps(control) and c.x + c.w <= control.x
                      and c.name not in used]
            return max(before, key=lambda c: c.x) if before else None

        field_rows = {}
        for field in fields:
            label = left_label(field, [c for c in labels if not c.is_result])
            row = [label] if label else []
            row.append(field)
            if label:
                used.add(label.name)
            field_rows[field.name] = row
        for field in fields:
            # The unit: the labels to the right, up to the next field's label.
            row = field_rows[field.name]
            others = [r[0].x for r in field_rows.values() if r[0] is not field and r[0].x > field.x]
            stop = min(others) if others else 10 ** 6
            # On the field's line, or raised by up to 8 pixels (the degree mark's о).
            units = sorted((c for c in labels if c.name not in used and not c.is_result
                            and field.x + field.w <= c.x < stop
                            and field.y - 8 <= c.y < field.y + field.h),
                           key=lambda c: c.x)
            for unit in units:
                used.add(unit.name)
            row += units
        results = []
        for result in (c for c in labels if c.is_result):
            heading = left_label(result, [c for c in labels if not c.is_result])
            if heading:
                used.add(heading.name)
            results.append([heading, result] if heading else [result])
            if heading:
                self.result_headings[result.name] = heading.name
            used.add(result.name)
        # Headings over fields: the labels left, each over the fields below
        # it whose rows it spans.
        headings = {}
        for label in labels:
            if label.name in used:
                continue
            for field in fields:
                row = field_rows[field.name]
                left, right = row[0].x, row[-1].x + row[-1].w
                if label.y + label.h <= field.y and label.x < right and left < label.x + label.w:
                    headings.setdefault(field.name, label)
        for field in fields:
            row = field_rows[field.name]
            label = row[0] if row[0].kind == "TLabel" else None
            units = row[2:] if label else row[1:]
            name = label.caption if label else field.name
            unit = "".join(u.caption for u in units if not self.is_degree(u, units))
            if any(self.is_degree(u, units) for u in units):
                unit = "°" + unit
            if unit:
                name += ", " + unit
            if field.name in headings:
                name = headings[field.name].caption + " " + name
            self.field_names[field.name] = name
        self.order = []
        emitted = set()
        for field in fields:
            heading = headings.get(field.name)
            if heading and heading.name not in emitted:
                self.order.append(("heading", [heading]))
                emitted.add(heading.name)
            self.order.append(("field", field_rows[field.name]))
        for label in labels:
            if label.name in used or label.name in emitted:
                continue
            self.order.append(("label", [label]))
        for row in sorted(results, key=lambda r: r[-1].y):
            self.order.append(("result", row))
        buttons = [c for c in group.children if c.kind in ("TButton", "TBitBtn")]
        if buttons:
            self.order.append(("buttons", buttons))

    @staticmethod
    def is_degree(unit, units):
        # The raised small о of the degree mark: 8 pixels right of and above
        # the "С" beside it.
        return any(u is not unit and unit.x == u.x + 8 and unit.y == u.y - 8 for u in units)


def render_control(control, panel, degree=False):
    style = attribute(place(control))
    if control.kind == "TLabel":
        if control.is_result:
            heading = panel.result_headings.get(control.name) if panel else None
            labelled = f' aria-labelledby="{heading}"' if heading else ""
            return (f'<output id="{control.name}" class="{classes(control, "self-sizing", "result")}"'
                    f' style="{style}"{labelled} aria-live="polite">{text(control.caption)}</output>')
        extra = ["self-sizing"] + (["degree"] if degree else [])
        hidden = ' aria-hidden="true"' if panel and control.name in panel.unit_labels else ""
        return (f'<span id="{control.name}" class="{classes(control, *extra)}" style="{style}"{hidden}>'
                f"{text(control.caption)}</span>")
    if control.kind == "TEdit":
        name = panel.field_names[control.name]
        return (f'<input id="{control.name}" class="{classes(control)}" style="{style}" type="text"'
                f' inputmode="decimal" autocomplete="off" spellcheck="false" value="{attribute(control.caption)}"'
                f' aria-label="{attribute(name)}">')
    if control.kind == "TButton":
        return (f'<button id="{control.name}" class="{classes(control)}" style="{style}" type="button">'
                f"{text(control.caption)}</button>")
    if control.kind == "TBitBtn":
        return (f'<button id="{control.name}" class="{classes(control)}" style="{style}" type="button">'
                f'<img class="glyph" src="table-glyph.png" width="20" height="23" alt="">'
                f'<span class="caption">{text(control.caption)}</span></button>')
    if control.kind == "TImage":
        return (f'<div id="{control.name}" class="{classes(control)}" style="{style}" role="img"'
                f' aria-label="{attribute(PICTURE_NAME)}"><img src="still-life.jpg" width="300" height="240"'
                f' alt="" decoding="async"></div>')
    sys.exit(f"{control.name}: no element for {control.kind}")


def render_panel(group):
    panel = Panel(group)
    # The unit labels are read as part of their field's name.
    panel.unit_labels = set()
    for kind, row in panel.order:
        if kind == "field":
            panel.unit_labels.update(c.name for c in row if c.kind == "TLabel")
    lines = [f'<div id="{group.name}" class="TGroupBox" style="{attribute(place(group))}" role="group"'
             f' aria-labelledby="{group.name}-caption">',
             f'<span id="{group.name}-caption" class="caption">{text(group.caption)}</span>']
    for kind, row in panel.order:
        units = row[2:] if kind == "field" else []
        cells = "".join(render_control(c, panel, degree=Panel.is_degree(c, units)) for c in row)
        lines.append(f'<div class="row {kind}">{cells}</div>')
    lines.append("</div>")
    return "\n".join(lines)


def main(form_path, output_path):
    root = ElementTree.parse(form_path).getroot()
    form_widget = root.find("widget")
    tab_stops = [stop.text for stop in root.findall("./tabstops/tabstop")]

    def collect(widget, parent):
        controls = []
        for child in widget.findall("widget"):
            if child.get("class") not in KINDS:
                sys.exit(f"{form_path}: {child.get('name')}: no web control for {child.get('class')}")
            control = Control(child, parent)
            control.children = collect(child, control)
            controls.append(control)
        return controls

    top = collect(form_widget, None)

    def first_stop(control):
        names = {w.get("name") for w in control.widget.iter("widget")}
        positions = [tab_stops.index(n) for n in names if n in tab_stops]
        return min(positions) if positions else len(tab_stops)

    # Tab order inside a panel: its buttons in the form's tab order too.
    top.sort(key=first_stop)
    for control in top:
        control.children.sort(key=lambda c: (c.kind in ("TButton", "TBitBtn"), first_stop(c)))

    rect = form_widget.find("./property[@name='geometry']/rect")
    width, height = (int(rect.findtext(p)) for p in ("width", "height"))
    title = form_widget.findtext("./property[@name='windowTitle']/string").strip()
    body = []
    for control in top:
        if control.kind == "TGroupBox":
            body.append(render_panel(control))
        else:
            body.append(render_control(control, None))
    # Every module of the page asked for at once, not one import after another.
    modules = ["main.js", "kvarnel-module.js", "kvarnel.js", "key-filter.js", "dialogs.js", "table.js",
               "offline.js"]
    preloads = "\n".join(f'<link rel="modulepreload" href="{module}">' for module in modules)
    page = f"""<!DOCTYPE html>
<!-- Written by app/web/make_page.py from app/TForm1.ui; do not edit. -->
<html lang="ru">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{text(title)}</title>
<meta name="description" content="Калькулятор винокура: отбор голов, разбавление водой, крепость смеси">
<meta name="theme-color" content="#efefef">
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icon-192.png" sizes="192x192">
<link rel="apple-touch-icon" href="icon-192.png">
{preloads}
<script>
// The module's compilation starts at once, while the page's scripts load.
window.kvarnelWasm = WebAssembly.compileStreaming(fetch("kvarnel.wasm", {{ credentials: "same-origin" }}));
window.kvarnelWasm.catch(() => {{}});
</script>
<link rel="preload" href="dejavu-sans-condensed.woff2" as="font" type="font/woff2" crossorigin>
<link rel="preload" href="dejavu-sans-condensed-bold.woff2" as="font" type="font/woff2" crossorigin>
<link rel="stylesheet" href="kvarnel.css">
<script type="module" src="main.js"></script>
</head>
<body>
<main id="Form1" class="TForm1" style="--w:{width}px;--h:{height}px" aria-label="{attribute(title)}">
{chr(10).join(body)}
</main>
<dialog id="MissingDataMessage" class="message" aria-labelledby="MissingDataMessage-caption" aria-describedby="MissingDataMessage-text">
<form method="dialog"><h2 id="MissingDataMessage-caption" class="caption"></h2><p id="MissingDataMessage-text" class="text"></p><button class="ok" value="ok">OK</button></form>
</dialog>
<dialog id="ErrorDialog" class="message error" role="alertdialog" aria-labelledby="ErrorDialog-caption" aria-describedby="ErrorDialog-text">
<form method="dialog"><h2 id="ErrorDialog-caption" class="caption"></h2><p class="body"><span class="error-icon" aria-hidden="true"></span><span id="ErrorDialog-text" class="text"></span></p><button class="ok" value="ok">OK</button></form>
</dialog>
</body>
</html>
"""
    with open(output_path, "w", encoding="utf-8") as output:
        output.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_page.py FORM.ui OUTPUT.html")
    main(sys.argv[1], sys.argv[2])
