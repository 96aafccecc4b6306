// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook's formulas, from OpenFormula (the syntax of the .fods that
// LibreOffice reads) to HyperFormula's. Only the syntax differs; the
// functions, operators, strings and numbers are the same text:
//
//   [.B7]                            B7
//   [.D40:.D50]                      D40:D50
//   [$'Справка'.$B$26]               'Справка'!$B$26
//   [$'Крепость'.$B$2:.$B$1002]      'Крепость'!$B$2:$B$1002
//   2.5E-05                          2.5e-05  (HyperFormula reads a small e only)
//
// Arguments stay apart by ";", as the engine is told (functionArgSeparator).
// What HyperFormula has no syntax for (the union "~", the intersection "!")
// is refused, so that a new formula of the workbook cannot be misread.

function referencePart(text, formula) {
    // [$]['Sheet' | Sheet].[$]COL[$]ROW, the sheet left out on this sheet.
    const match = /^(?:\$?('(?:[^']|'')+'|[^'.:]+))?\.(\$?[A-Z]+\$?[0-9]+)$/.exec(text);
    if (!match)
        throw new Error(`a reference the web workbook cannot read: [${text}] in ${formula}`);
    const [, sheet, cell] = match;
    if (sheet === undefined)
        return { sheet: null, cell };
    return { sheet: sheet.startsWith("'") ? sheet : `'${sheet.replace(/'/g, "''")}'`, cell };
}

// A reference's parts: its sheet (quoted, or null on the formula's own
// sheet), its first cell and its last (null for a single cell).
function reference(text, formula) {
    const parts = text.split(':').map((part) => referencePart(part, formula));
    if (parts.length > 2)
        throw new Error(`a reference the web workbook cannot read: [${text}] in ${formula}`);
    const [first, second] = parts;
    if (second?.sheet && second.sheet !== first.sheet)
        throw new Error(`a range across sheets: [${text}] in ${formula}`);
    return { sheet: first.sheet, start: first.cell, end: second ? second.cell : null };
}

function referenceText({ sheet, start, end }) {
    return (sheet ? `${sheet}!` : '') + start + (end ? `:${end}` : '');
}

// `formula` without its "of:=" prefix; gives HyperFormula's text, with "=".
export function toHyperFormula(formula) {
    return translate(formula, () => {});
}

// The ranges on other sheets that `formula` reads, in HyperFormula's
// text: ["'Крепость'!$B$2:$B$1002", …].
export function rangesRead(formula) {
    const ranges = [];
    translate(formula, (part) => {
        if (part.sheet && part.end)
            ranges.push(referenceText(part));
    });
    return ranges;
}

// The cells of its own sheet that `formula` reads: [{ start, end }], A1
// texts, end null for a single cell.
export function ownReferences(formula) {
    const references = [];
    translate(formula, (part) => {
        if (!part.sheet)
            references.push({ start: part.start, end: part.end });
    });
    return references;
}

function translate(formula, onReference) {
    let out = '=';
    for (let i = 0; i < formula.length;) {
        const c = formula[i];
        if (c === '"') { // a string, "" inside it a quotation mark
            let end = i + 1;
            while (end < formula.length && !(formula[end] === '"' && formula[end + 1] !== '"'))
                end += formula[end] === '"' ? 2 : 1;
            if (end >= formula.length)
                throw new Error(`a string without its end in ${formula}`);
            out += formula.slice(i, end + 1);
            i = end + 1;
        } else if (c === '[') {
            let end = i + 1;
            let quoted = false;
            while (end < formula.length && (quoted || formula[end] !== ']')) {
                if (formula[end] === "'")
                    quoted = !quoted;
                ++end;
            }
            if (end >= formula.length)
                throw new Error(`a reference without its end in ${formula}`);
            const part = reference(formula.slice(i + 1, end), formula);
            onReference(part);
            out += referenceText(part);
            i = end + 1;
        } else if (c === '~' || c === '!') {
            throw new Error(`an operator the web workbook has not: ${c} in ${formula}`);
        } else if (/[0-9.]/.test(c) && !/[A-Za-z_0-9.]/.test(formula[i - 1] ?? '')) {
            const number = /^[0-9]*\.?[0-9]*(?:[eE][-+]?[0-9]+)?/.exec(formula.slice(i))[0];
            out += number.toLowerCase();
            i += number.length || 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
