// SPDX-License-Identifier: GPL-3.0-or-later
// The web workbook engine's own pieces: the formulas' translation from
// OpenFormula, what a typed input becomes, and the functions where
// HyperFormula is made to compute as LibreOffice (CELL, ROW, COLUMN), and
// sheets added a few cells at a time.
// KVARNEL_WEB_WORKBOOK names the description that the build writes.

import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const require = createRequire(join(sourceDir, 'package.json'));
const library = require(join(sourceDir, 'node_modules/hyperformula/dist/hyperformula.full.min.js'));
const { toHyperFormula } = await import(join(sourceDir, 'app/web/workbook/formula.js'));
const { WorkbookEngine, typedContent, cellAddress, sheetsNeeded, lookupSheets } = await import(
    join(sourceDir, 'app/web/workbook/engine.js'));
const { answersOf, applyKeptTo } = await import(join(sourceDir, 'app/web/workbook/form.js'));

test('formulas: the references and numbers change, nothing else', () => {
    const cases = [
        ['[.B7]*2', '=B7*2'],
        ['SUM([.D40:.D50])', '=SUM(D40:D50)'],
        ["[$'Справка'.$B$26]/1000", "='Справка'!$B$26/1000"],
        ["INDEX([$'Крепость'.$B$2:.$B$1002];[.B3]+1)", "=INDEX('Крепость'!$B$2:$B$1002;B3+1)"],
        ["[$'Объём при 20 °C'.$B$5]", "='Объём при 20 °C'!$B$5"],
        ["[$'It''s'.A1]", "='It''s'!A1"],
        ['[$Коэф.$A$1]', "='Коэф'!$A$1"],
        ['2.5E-05+1e3+.5', '=2.5e-05+1e3+.5'],
        // Inside a string nothing is a reference, a number or an operator.
        ['IF([.B6]=0;"[.B7] 1E5 ~ ! ""в порядке""";"")', '=IF(B6=0;"[.B7] 1E5 ~ ! ""в порядке""";"")'],
        ['LOG10([.B2])', '=LOG10(B2)'],
    ];
    for (const [odf, expected] of cases)
        assert.equal(toHyperFormula(odf), expected, odf);
});

test('formulas: what has no HyperFormula syntax is refused, not misread', () => {
    for (const odf of ['[.A1]~[.B1]', '[.A1:.B2]![.B1:.C3]', "[$'A'.B1:$'B'.C2]", '[.A1', '"open',
        '[A1]'])
        assert.throws(() => toHyperFormula(odf), Error, odf);
});

test('typed inputs: numbers with either separator, percentages, texts, blanks', () => {
    const cases = [
        ['', null, false], ['   ', null, false], ['0,5', 0.5, false], ['0.5', 0.5, false],
        [',5', 0.5, false], ['12', 12, false], ['-1', -1, false], ['1e308', 1e308, false],
        ['1E3', 1000, false], ['96%', 0.96, true], ['96 %', 0.96, true], ['0,5%', 0.005, true],
        ['много', 'много', false], ['1,2,3', '1,2,3', false], ['1e999', '1e999', false],
        ['%', '%', false], [' 40 ', 40, false],
    ];
    for (const [typed, value, percent] of cases)
        assert.deepEqual(typedContent(typed), { value, percent }, typed);
});

test('cell addresses', () => {
    assert.deepEqual(cellAddress('B7'), { row: 6, col: 1 });
    assert.deepEqual(cellAddress('$AP$102'), { row: 101, col: 41 });
    assert.throws(() => cellAddress('7B'));
});

function tiny() {
    return {
        sheets: [
            { name: 'Лист', cells: [
                [null, 5],
                [null, { f: "SUMPRODUCT(([$'Список'.$A$1:.$A$3]=\"б\")*(ROW([$'Список'.$A$1:.$A$3])))" }],
                [null, { f: "SUMPRODUCT([$'Список'.$B$1:.$D$1];COLUMN([$'Список'.$B$1:.$D$1]))" }],
                [null, { f: 'IF(LEFT(CELL("format";[.B1]);1)="P";"процент";"число")' }],
                [null, { f: 'ROW()*10+COLUMN([.C9])' }],
                [null, '12'],
                [null, { f: '[$Ещё.A1]*2' }],
            ] },
            { name: 'Ещё', cells: [[21]] },
            { name: 'Список', cells: [['а', 1, 2, 3], ['б'], ['в']] },
        ],
        forms: [],
    };
}

test('ROW and COLUMN of a range give every row and column, as in LibreOffice', () => {
    const engine = new WorkbookEngine(library, tiny());
    assert.equal(engine.value('Лист', 'B2'), 2);
    assert.equal(engine.value('Лист', 'B3'), 1 * 2 + 2 * 3 + 3 * 4);
    assert.equal(engine.value('Лист', 'B5'), 53);
});

test('INDEX gives the cell it names, and errors where HyperFormula gives them', () => {
    const description = {
        sheets: [
            { name: 'Лист', cells: [
                [{ f: "INDEX([$'Список'.$B$1:.$D$2];2;3)" }, { f: "INDEX([$'Список'.$A$1:.$A$3];[.A3])" }],
                [{ f: "ISERROR(INDEX([$'Список'.$A$1:.$A$3];0))" }, { f: "ISERROR(INDEX([$'Список'.$A$1:.$A$3];4))" }],
                [2, { f: 'INDEX({10|20|30};[.A3])' }],
                [{ f: "INDEX([$'Список'.$B$1:.$D$2];1;4)" }],
            ] },
            { name: 'Список', cells: [['а', 1, 2, 3], ['б', 4, 5, 6], ['в']] },
        ],
        forms: [],
    };
    const engine = new WorkbookEngine(library, description);
    assert.equal(engine.value('Лист', 'A1'), 6);
    assert.equal(engine.value('Лист', 'B1'), 'б');
    assert.equal(engine.value('Лист', 'A2'), true);
    assert.equal(engine.value('Лист', 'B2'), true);
    assert.equal(engine.value('Лист', 'B3'), 20);
    assert.ok(engine.value('Лист', 'A4').error, 'a column outside the range');
    engine.type('Лист', 'A3', '3');
    assert.equal(engine.value('Лист', 'B1'), 'в');
    assert.equal(engine.value('Лист', 'B3'), 30);
});

test('CELL("format") tells a percentage from a number, and follows the input', () => {
    const engine = new WorkbookEngine(library, tiny());
    assert.equal(engine.value('Лист', 'B4'), 'число');
    engine.type('Лист', 'B1', '96%');
    assert.equal(engine.value('Лист', 'B1'), 0.96);
    assert.equal(engine.value('Лист', 'B4'), 'процент');
    engine.type('Лист', 'B1', '0,96');
    assert.equal(engine.value('Лист', 'B4'), 'число');
});

test('a text cell stays text, whatever it looks like', () => {
    const engine = new WorkbookEngine(library, tiny());
    assert.equal(engine.value('Лист', 'B6'), '12');
    engine.type('Лист', 'B1', '=1+1');
    assert.equal(engine.value('Лист', 'B1'), '=1+1');
    engine.type('Лист', 'B1', '');
    assert.equal(engine.value('Лист', 'B1'), null);
});

test('an engine holds its sheet and what that sheet reads, no more; open() adds the rest', () => {
    const description = tiny();
    assert.deepEqual(sheetsNeeded(description, ['Лист']), ['Список', 'Ещё', 'Лист']);
    assert.deepEqual(sheetsNeeded(description, ['Список']), ['Список']);
    assert.deepEqual(lookupSheets(description), ['Лист', 'Ещё', 'Список']);
    const engine = new WorkbookEngine(library, description, ['Список']);
    assert.equal(engine.has('Лист'), false);
    assert.deepEqual(engine.open('Лист'), ['Ещё', 'Лист']);
    assert.deepEqual(engine.open('Лист'), []);
    assert.equal(engine.value('Лист', 'B2'), 2);
    assert.equal(engine.value('Лист', 'B3'), 20);
    assert.equal(engine.value('Лист', 'B7'), 42);
});

test("the workbook's own description: defaults computed, each sheet in order", {
    skip: !process.env.KVARNEL_WEB_WORKBOOK,
}, () => {
    const description = JSON.parse(readFileSync(process.env.KVARNEL_WEB_WORKBOOK, 'utf8'));
    // One engine for all, as the page has: the tables first, each sheet added.
    const engine = new WorkbookEngine(library, description, lookupSheets(description));
    for (const form of description.forms) {
        engine.open(form.sheet);
        for (const row of form.sections.flatMap((s) => s.rows)) {
            const value = engine.value(form.sheet, row.cell);
            if (row.kind === 'status')
                assert.equal(value, description.ok, `${form.sheet}!${row.cell}`);
            if (row.kind === 'input')
                assert.equal(value, row.default, `${form.sheet}!${row.cell}`);
            if (row.kind === 'result')
                assert.ok(value === null || typeof value !== 'object',
                    `${form.sheet}!${row.cell}: ${JSON.stringify(value)}`);
        }
    }
});

test('a sheet added a few cells a step: readable all along, whole at the end, as open() adds it', () => {
    const description = tiny();
    // Formulas above the cells they read: each is added after them.
    description.sheets[0].cells.push([null, { f: '[.B9]+1' }], [null, { f: '[.B7]+[.B2]' }]);
    const whole = new WorkbookEngine(library, description);
    const engine = new WorkbookEngine(library, description, ['Список']);
    const typed = [];
    let added = null;
    assert.deepEqual(engine.startAdding('Лист', (names) => {
        typed.push(...names);
        engine.type(names[0], 'A1', '7');
    }, (names) => {
        added = names;
    }), ['Ещё', 'Лист']);
    assert.equal(engine.has('Лист'), false);
    assert.equal(engine.isAdding('Лист'), true);
    let steps = 0;
    while (!engine.step()) {
        ++steps;
        assert.equal(added, null);
        assert.equal(engine.has('Лист'), false);
        // The sheets already there are computed meanwhile.
        assert.equal(engine.value('Список', 'B1'), 1);
    }
    assert.ok(steps > 5, `${steps} steps`);
    assert.deepEqual(added, ['Ещё', 'Лист']);
    assert.deepEqual(typed, ['Ещё', 'Лист']);
    assert.equal(engine.has('Лист'), true);
    whole.type('Ещё', 'A1', '7');
    whole.type('Лист', 'A1', '7');
    for (const cell of ['B2', 'B3', 'B4', 'B5', 'B7', 'B8', 'B9'])
        assert.deepEqual(engine.value('Лист', cell), whole.value('Лист', cell), cell);
    assert.equal(engine.value('Лист', 'B8'), 7 * 2 + 2 + 1);
});

test('opening a sheet that needs none of what is being added leaves that to go on', () => {
    const description = tiny();
    description.sheets.push({ name: 'Отдельно', cells: [[{ f: "[$'Список'.B1]+1" }]] });
    const engine = new WorkbookEngine(library, description, ['Список']);
    let done = 0;
    engine.startAdding('Лист', () => {}, () => ++done);
    engine.step();
    assert.deepEqual(engine.open('Отдельно'), ['Отдельно']);
    assert.equal(engine.value('Отдельно', 'A1'), 2);
    assert.equal(engine.isAdding('Лист'), true);
    assert.equal(done, 0);
    while (!engine.step());
    assert.equal(done, 1);
    assert.equal(engine.value('Лист', 'B7'), 42);
});

test('reading or opening what is being added finishes it first', () => {
    for (const finish of [(engine) => engine.value('Лист', 'B7'), (engine) => engine.open('Лист')]) {
        const engine = new WorkbookEngine(library, tiny(), ['Список']);
        let done = 0;
        engine.startAdding('Лист', () => {}, () => ++done);
        engine.step();
        finish(engine);
        assert.equal(done, 1);
        assert.equal(engine.has('Лист'), true);
        assert.equal(engine.value('Лист', 'B7'), 42);
        assert.equal(engine.step(), true);
    }
});

test("the workbook's sheets added in steps compute what the description carries at the defaults", {
    skip: !process.env.KVARNEL_WEB_WORKBOOK,
}, () => {
    const description = JSON.parse(readFileSync(process.env.KVARNEL_WEB_WORKBOOK, 'utf8'));
    assert.match(description.version, /^[0-9a-f]{16}$/);
    const engine = new WorkbookEngine(library, description, lookupSheets(description));
    for (const form of description.forms) {
        let steps = 0;
        engine.startAdding(form.sheet, (names) => applyKeptTo(description, names, engine, null));
        while (!engine.step())
            ++steps;
        assert.ok(steps > 0, form.sheet);
        const answers = answersOf(form, engine);
        assert.ok(Object.keys(answers).length > 3, form.sheet);
        assert.deepEqual(answers, form.answers, form.sheet);
    }
});
