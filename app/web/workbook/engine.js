// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook computed in the page: the cells of tv_z.xls, as the web
// description (workbook.json, written by tools/make_workbook_source.py --web
// from the sheets' declarations) gives them, in HyperFormula, a spreadsheet
// engine (GPL-3.0). Inputs are typed as text, as into a cell of the
// workbook; answers are read back by their cells' addresses.

import { ownReferences, rangesRead, toHyperFormula } from './formula.js';

// HyperFormula's licence for programs under the GPL, as this one is.
const LICENSE_KEY = 'gpl-v3';

// The engine set as LibreOffice computes the workbook: arguments apart by
// ";" as in its formulas, ranges in arithmetic taken element by element (as
// in SUMPRODUCT's arguments), text compared regardless of case, no regular
// expressions in lookups, and numbers kept as computed (no display rounding).
const CONFIG = {
    licenseKey: LICENSE_KEY,
    functionArgSeparator: ';',
    arrayColumnSeparator: ';',
    arrayRowSeparator: '|',
    decimalSeparator: '.',
    thousandSeparator: '',
    useArrayArithmetic: true,
    caseSensitive: false,
    useRegularExpressions: false,
    useWildcards: true,
    smartRounding: false,
    useStats: false,
};

// Which cells were typed as a percentage («96%»), for each engine.
const percentCells = new WeakMap();

function key(address) {
    return `${address.sheet}:${address.row}:${address.col}`;
}

// Two functions where HyperFormula is not LibreOffice:
//
// CELL("format"; reference): "P0" for a cell typed as a percentage, "G" for
// any other, as LibreOffice says for the workbook's inputs; the sheets use
// it to refuse «96%», which is 0,96. HyperFormula has no CELL. It depends
// on the cell it names, not on every change anywhere (not volatile): a
// cell's format changes only where the cell is typed into, and set() then
// changes the cell's content too.
//
// ROW(range) and COLUMN(range): the numbers of all the range's rows (a
// column) or columns (a row), which SUMPRODUCT then takes element by
// element, as LibreOffice does; HyperFormula gives the first one alone.
function workbookPlugin({ FunctionPlugin, FunctionArgumentType, SimpleRangeValue }) {
    function unwrap(ast) {
        while (ast?.type === 'PARENTHESIS')
            ast = ast.expression;
        return ast;
    }
    class WorkbookPlugin extends FunctionPlugin {
        cell(ast, state) {
            const [what, ...rest] = ast.args;
            if (what?.type !== 'STRING' || what.value.toLowerCase() !== 'format')
                throw new Error('CELL is known here only as CELL("format"; reference)');
            const formats = percentCells.get(this.dependencyGraph);
            return this.runFunctionWithReferenceArgument(rest, state, this.metadata('CELL'),
                () => 'G', (reference) => (formats?.has(key(reference)) ? 'P0' : 'G'), () => 'G');
        }

        numbers(ast, state, name, along) {
            const arg = unwrap(ast.args[0]);
            if (ast.args.length === 1 && arg.type === 'CELL_RANGE') {
                const first = arg.start.toSimpleCellAddress(state.formulaAddress)[along];
                const last = arg.end.toSimpleCellAddress(state.formulaAddress)[along];
                const numbers = [];
                for (let n = Math.min(first, last); n <= Math.max(first, last); ++n)
                    numbers.push(n + 1);
                return SimpleRangeValue.onlyValues(
                    along === 'row' ? numbers.map((n) => [n]) : [numbers]);
            }
            return this.runFunctionWithReferenceArgument(ast.args, state, this.metadata(name),
                () => state.formulaAddress[along] + 1, (reference) => reference[along] + 1);
        }

        row(ast, state) {
            return this.numbers(ast, state, 'ROW', 'row');
        }

        column(ast, state) {
            return this.numbers(ast, state, 'COLUMN', 'col');
        }
    }
    const byReference = {
        doesNotNeedArgumentsToBeComputed: true,
        isDependentOnSheetStructureChange: true,
        vectorizationForbidden: true,
    };
    WorkbookPlugin.implementedFunctions = {
        CELL: {
            method: 'cell',
            parameters: [{ argumentType: FunctionArgumentType.STRING },
                { argumentType: FunctionArgumentType.NOERROR, optionalArg: true }],
            isDependentOnSheetStructureChange: true,
            vectorizationForbidden: true,
        },
        ROW: {
            method: 'row',
            parameters: [{ argumentType: FunctionArgumentType.NOERROR, optionalArg: true }],
            ...byReference,
        },
        COLUMN: {
            method: 'column',
            parameters: [{ argumentType: FunctionArgumentType.NOERROR, optionalArg: true }],
            ...byReference,
        },
    };
    return WorkbookPlugin;
}

// INDEX(range; row; column) reading the one cell it gives: HyperFormula's
// own reads every cell of the range first (a table of a thousand rows, for
// each INDEX of a sheet, on every keystroke). The same cell, the same
// value: anything else (a computed array, a position outside the range, an
// array in the cell) is left to HyperFormula's INDEX.
function indexPlugin({ HyperFormula, SimpleRangeValue }) {
    const Lookup = HyperFormula.getFunctionPlugin('INDEX');
    class IndexPlugin extends Lookup {
        index(ast, state) {
            let general = false;
            const value = this.runFunction(ast.args, state, this.metadata('INDEX'), (values, row, col) => {
                const range = values.range;
                if (range === undefined || !Number.isInteger(row) || !Number.isInteger(col)
                    || row < 1 || col < 1 || row > values.height() || col > values.width()) {
                    general = true;
                    return 0;
                }
                const cell = this.dependencyGraph.getCellValue(
                    { sheet: range.sheet, row: range.start.row + row - 1, col: range.start.col + col - 1 });
                if (cell === null || cell === undefined || cell instanceof SimpleRangeValue) {
                    general = true;
                    return 0;
                }
                return cell;
            });
            return general ? super.index(ast, state) : value;
        }
    }
    IndexPlugin.implementedFunctions = { INDEX: Lookup.implementedFunctions.INDEX };
    return IndexPlugin;
}

const registered = new WeakSet();

function register(library) {
    if (registered.has(library))
        return;
    const { HyperFormula } = library;
    HyperFormula.unregisterFunction('ROW');
    HyperFormula.unregisterFunction('COLUMN');
    HyperFormula.registerFunctionPlugin(workbookPlugin(library),
        { enGB: { CELL: 'CELL', ROW: 'ROW', COLUMN: 'COLUMN' } });
    const index = indexPlugin(library);
    HyperFormula.unregisterFunction('INDEX');
    HyperFormula.registerFunctionPlugin(index, { enGB: { INDEX: 'INDEX' } });
    registered.add(library);
}

// A cell of the description as HyperFormula takes it: a text always as
// text (an apostrophe first), never read as a number or a formula.
function content(cell) {
    if (cell === null || cell === undefined)
        return null;
    if (typeof cell === 'object')
        return toHyperFormula(cell.f);
    if (typeof cell === 'string')
        return `'${cell}`;
    return cell;
}

// The sheets the formulas of `sheet` name, quoted or not; once a sheet.
const sheetsReadBy = new WeakMap();
function sheetsRead(sheet) {
    if (sheetsReadBy.has(sheet))
        return sheetsReadBy.get(sheet);
    const names = new Set();
    for (const row of sheet.cells)
        for (const cell of row)
            if (cell && typeof cell === 'object')
                for (const m of cell.f.matchAll(/\[\$?(?:'((?:[^']|'')+)'|([^'.:[\]]+))\./g))
                    names.add(m[1] !== undefined ? m[1].replace(/''/g, "'") : m[2]);
    sheetsReadBy.set(sheet, names);
    return names;
}

// The sheets that `names` read, directly or through others, with them:
// each after those it reads.
export function sheetsNeeded(description, names) {
    const bySheet = new Map(description.sheets.map((s) => [s.name, s]));
    const order = [];
    const seen = new Set();
    const visit = (name) => {
        if (seen.has(name))
            return;
        seen.add(name);
        for (const read of sheetsRead(bySheet.get(name)))
            if (read !== name)
                visit(read);
        order.push(name);
    };
    for (const name of names)
        visit(name);
    return order;
}

// The sheets that are no form: the lookup tables and the reference sheet.
export function lookupSheets(description) {
    const forms = new Set(description.forms.map((f) => f.sheet));
    return description.sheets.map((s) => s.name).filter((name) => !forms.has(name));
}

// What a user types into an input, as the workbook's cell takes it: blank
// is an empty cell; a number (comma or full stop, an exponent allowed) a
// number; a number and «%» that number / 100, marked as a percentage; any
// other text a text.
export function typedContent(text) {
    const trimmed = String(text ?? '').trim();
    if (trimmed === '')
        return { value: null, percent: false };
    const match = /^([+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?)\s*(%?)$/.exec(trimmed);
    if (!match)
        return { value: trimmed, percent: false };
    const number = Number(match[1].replace(',', '.'));
    if (!Number.isFinite(number))
        return { value: trimmed, percent: false };
    return match[2] ? { value: number / 100, percent: true } : { value: number, percent: false };
}

// "B7" -> { row: 6, col: 1 }
export function cellAddress(a1) {
    const match = /^\$?([A-Z]+)\$?([0-9]+)$/.exec(a1);
    if (!match)
        throw new Error(`not a cell: ${a1}`);
    let col = 0;
    for (const letter of match[1])
        col = col * 26 + letter.charCodeAt(0) - 64;
    return { row: Number(match[2]) - 1, col: col - 1 };
}

// The ranges of several rows on other sheets (the lookup tables) that the
// workbook's formulas read, once a description: { sheet, start, end } with
// the cells as cellAddress() gives them.
const rangesByDescription = new WeakMap();
function lookupRanges(description) {
    if (rangesByDescription.has(description))
        return rangesByDescription.get(description);
    const ranges = new Map();
    for (const sheet of description.sheets)
        for (const row of sheet.cells)
            for (const cell of row)
                if (cell && typeof cell === 'object')
                    for (const range of rangesRead(cell.f)) {
                        const match = /^'((?:[^']|'')+)'!([$A-Z0-9]+):([$A-Z0-9]+)$/.exec(range);
                        const [start, end] = [cellAddress(match[2]), cellAddress(match[3])];
                        if (end.row > start.row)
                            ranges.set(range, { sheet: match[1].replace(/''/g, "'"), start, end });
                    }
    rangesByDescription.set(description, [...ranges.values()]);
    return rangesByDescription.get(description);
}

function absoluteA1({ row, col }) {
    let letters = '';
    for (let n = col + 1; n > 0; n = Math.floor((n - 1) / 26))
        letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
    return `$${letters}$${row + 1}`;
}

// A named expression for each of those ranges on `sheets` but one row
// shorter. HyperFormula links a formula to a range cell by cell, each time
// a formula names it (a thousand cells for a column of a table), unless
// the range one row shorter is there already: then to it and the last
// row. Made once with the tables, they make adding a sheet that reads
// them cheap; INDEX reads one cell, so that they cost little to compute.
function shorterRanges(description, sheets) {
    return lookupRanges(description).filter(({ sheet }) => sheets.has(sheet))
        .map(({ sheet, start, end }, n) => ({
            name: `kvarnel_table_range_${n}`,
            expression: `=INDEX('${sheet.replace(/'/g, "''")}'!${absoluteA1(start)}:`
                + `${absoluteA1({ row: end.row - 1, col: end.col })};1;1)`,
        }));
}

// The cells of `sheet` in an order they can be computed in, for adding it
// a few at a time: its grid with the texts and numbers alone, then each
// formula after those of its sheet that it reads. The workbook has no
// circular references; were there one, its cells would follow in the
// sheet's order.
const orderBySheet = new WeakMap();
function computingOrder(sheet) {
    if (orderBySheet.has(sheet))
        return orderBySheet.get(sheet);
    const formulas = [];
    const grid = sheet.cells.map((row, r) => row.map((cell, c) => {
        if (cell && typeof cell === 'object') {
            formulas.push({ row: r, col: c, cell });
            return null;
        }
        return content(cell);
    }));
    const reads = (formula) => ownReferences(formula.cell.f).flatMap(({ start, end }) => {
        const first = cellAddress(start);
        const last = end ? cellAddress(end) : first;
        return formulas.filter(({ row, col }) => row >= Math.min(first.row, last.row)
            && row <= Math.max(first.row, last.row) && col >= Math.min(first.col, last.col)
            && col <= Math.max(first.col, last.col));
    });
    const ordered = [];
    const state = new Map(); // visiting or done
    const visit = (formula) => {
        if (state.has(formula))
            return;
        state.set(formula, 'visiting');
        for (const read of reads(formula))
            visit(read);
        state.set(formula, 'done');
        ordered.push({ row: formula.row, col: formula.col, content: content(formula.cell) });
    };
    formulas.forEach(visit);
    const order = { grid, formulas: ordered };
    orderBySheet.set(sheet, order);
    return order;
}

// The workbook's engine with the sheets `names` (and those they read); all
// of them when none are named; more added with open(). `library` is
// HyperFormula's module (in the page, the global its script defines).
export class WorkbookEngine {
    constructor(library, description, names = null) {
        register(library);
        this.description = description;
        const sheets = {};
        for (const name of sheetsNeeded(description, names ?? description.sheets.map((s) => s.name)))
            sheets[name] = this.cells(name);
        this.hf = library.HyperFormula.buildFromSheets(sheets, CONFIG,
            shorterRanges(description, new Set(Object.keys(sheets))));
        this.percent = new Set();
        this.adding = null;
        percentCells.set(this.hf.dependencyGraph, this.percent);
    }

    cells(name) {
        return this.description.sheets.find((s) => s.name === name).cells
            .map((row) => row.map(content));
    }

    // Whether the sheet `name` is there, whole.
    has(name) {
        return this.hf.getSheetId(name) !== undefined && !this.adding?.unfinished.has(name);
    }

    // Whether the sheet `name` is being added a few cells at a time.
    isAdding(name) {
        return this.adding?.unfinished.has(name) ?? false;
    }

    // Adds the sheet `name` and those it reads, where missing, with the
    // workbook's contents; gives the names of those added. `inputs(added)`
    // may set their inputs before anything is computed, so that the sheets
    // are computed once. Sheets being added in steps that `name` needs are
    // finished first; others go on being added later.
    open(name, inputs = () => {}) {
        const needed = sheetsNeeded(this.description, [name]);
        if (needed.some((s) => this.isAdding(s)))
            this.finishAdding();
        const added = needed.filter((s) => this.hf.getSheetId(s) === undefined);
        // Into the new, empty sheet cell by cell: setSheetContent would
        // first clear it, which HyperFormula counts as a change of the
        // workbook's structure, computing again every ROW, COLUMN and CELL
        // of the sheets already there.
        this.hf.batch(() => {
            for (const sheet of added) {
                this.hf.addSheet(sheet);
                this.hf.setCellContents({ sheet: this.hf.getSheetId(sheet), row: 0, col: 0 },
                    this.cells(sheet));
            }
            inputs(added);
        });
        return added;
    }

    // Starts adding the sheet `name` and those it reads, where missing, a
    // few cells at a time (step()), so that the page stays responsive: at
    // each step the workbook is whole and computed, the sheets being added
    // aside (has() says no). `inputs([sheet])` sets a sheet's inputs before
    // any of its formulas is there; `done(added)` is called once all are.
    // A sheet added in steps before is finished first.
    startAdding(name, inputs = () => {}, done = () => {}) {
        this.finishAdding();
        const added = sheetsNeeded(this.description, [name]).filter((s) => !this.has(s));
        const steps = [];
        for (const sheet of added) {
            const { grid, formulas } = computingOrder(this.description.sheets.find((s) => s.name === sheet));
            steps.push(() => {
                this.hf.addSheet(sheet);
                this.hf.setCellContents({ sheet: this.hf.getSheetId(sheet), row: 0, col: 0 }, grid);
                inputs([sheet]);
            });
            for (const { row, col, content: formula } of formulas)
                steps.push(() => this.hf.setCellContents({ sheet: this.hf.getSheetId(sheet), row, col },
                    [[formula]]));
            steps.push(() => this.adding.unfinished.delete(sheet));
        }
        this.adding = { unfinished: new Set(added), steps, next: 0, added, done };
        if (steps.length === 0)
            this.finishAdding();
        return added;
    }

    // Adds more of what startAdding() began, in one computation: one step,
    // and others while `more()` says so. Gives whether all is added.
    step(more = () => false) {
        const adding = this.adding;
        if (!adding)
            return true;
        if (adding.next < adding.steps.length)
            this.hf.batch(() => {
                do
                    adding.steps[adding.next++]();
                while (adding.next < adding.steps.length && more());
            });
        if (adding.next < adding.steps.length)
            return false;
        this.adding = null;
        adding.done(adding.added);
        return true;
    }

    // Adds at once all that startAdding() began and is not added yet.
    finishAdding() {
        if (this.adding)
            this.step(() => true);
    }

    address(sheet, a1) {
        const id = this.hf.getSheetId(sheet);
        if (id === undefined)
            throw new Error(`no sheet ${sheet} in this engine`);
        return { sheet: id, ...cellAddress(a1) };
    }

    // Types `text` into an input, as a user would into the workbook.
    type(sheet, a1, text) {
        const { value, percent } = typedContent(text);
        this.set(sheet, a1, value, percent);
    }

    // Sets an input to a number, a text or nothing (null); `percent` as if
    // typed with «%».
    set(sheet, a1, value, percent = false) {
        const address = this.address(sheet, a1);
        const content = [[typeof value === 'string' ? `'${value}` : value]];
        if (percent === this.percent.has(key(address))) {
            this.hf.setCellContents(address, content);
            return;
        }
        if (percent)
            this.percent.add(key(address));
        else
            this.percent.delete(key(address));
        // The format changed (0,96 typed again as «96%»): the cell emptied
        // first, so that what reads its format is computed again even where
        // its value stays; in a batch, computed once (inside one already
        // when evaluation is suspended: batches do not nest).
        const both = () => {
            this.hf.setCellContents(address, [[null]]);
            this.hf.setCellContents(address, content);
        };
        if (this.hf.isEvaluationSuspended())
            both();
        else
            this.hf.batch(both);
    }

    // Sets many inputs at once, recomputing once: [sheet, a1, value, percent].
    setAll(entries) {
        this.hf.batch(() => {
            for (const [sheet, a1, value, percent] of entries)
                this.set(sheet, a1, value, percent);
        });
    }

    // What a cell holds: a number, a text, a boolean, null when empty, or
    // { error } for an error value.
    value(sheet, a1) {
        if (this.isAdding(sheet))
            this.finishAdding();
        const value = this.hf.getCellValue(this.address(sheet, a1));
        if (value !== null && typeof value === 'object')
            return { error: value.value, message: value.message };
        return value;
    }
}
