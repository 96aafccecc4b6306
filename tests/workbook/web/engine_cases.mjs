// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random cases for the web page's workbook engine, and what the
// engine gives for them, for tests/workbook/WorkbookWebTest.cpp to set in
// LibreOffice and compare:
//
//   node engine_cases.mjs SOURCE_DIR WORKBOOK.json SEED CASES_PER_SHEET [CHROMIUM]
//
// With CHROMIUM (its program), the cases are typed into the page itself
// instead, the section «Таблица выхода и цены» served from the sources as
// the site has it, in that Chromium driven by playwright-core, and its
// values read by their data-cell (numbers from data-value, as computed).
//
// prints, tab-separated, for each case
//   case  SHEET  NUMBER
//   in    CELL   KIND   VALUE      KIND: number (VALUE as JavaScript writes
//                                  it), text, blank, percent (VALUE the number
//                                  typed before «%»)
//   out   CELL   KIND   VALUE      KIND: number, text, error
//   errors  CELLS                  the sheet's cells holding an error value
//
// Each case sets every input of its sheet: most within their ranges, and in
// most cases one or two outside them or typed as no number should be (text,
// blank, negative, zero, huge, a percentage), or a list's text that is not
// on the list.

import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [sourceDir, descriptionPath, seedText, countText, chromiumPath] = process.argv.slice(2);
const require = createRequire(join(sourceDir, 'package.json'));
const library = require(join(sourceDir, 'node_modules/hyperformula/dist/hyperformula.full.min.js'));
const { WorkbookEngine, lookupSheets } = await import(
    pathToFileURL(join(sourceDir, 'app/web/workbook/engine.js')).href);
const description = JSON.parse(readFileSync(descriptionPath, 'utf8'));

// mulberry32: small, seeded, the same on every machine.
function random(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const next = random(Number(seedText));
const pick = (list) => list[Math.floor(next() * list.length)];

// A number within the input's range, rounded as a user would type it.
function within(range, fallback) {
    const low = range.low ?? 0;
    const high = range.high ?? Math.max(2 * Math.abs(fallback ?? 1), 1);
    // Quantities up to 10 000 are mostly small: spread them evenly in scale.
    const u = next();
    const value = high / Math.max(Math.abs(low), 1) > 1000 && low >= 0
        ? low + (high - low) * u ** 4 : low + (high - low) * u;
    const places = pick([0, 1, 2, 3, 6]);
    let typed = Number(value.toFixed(places));
    if ((range.low_open && typed <= low) || typed < low)
        typed = value;
    if ((range.high_open && typed >= high) || typed > high)
        typed = value;
    return typed;
}

// One way of typing what the input's range refuses, or a bound itself.
function outside(range) {
    const low = range?.low;
    const high = range?.high;
    const choices = [
        ['text', 'много'], ['blank', ''], ['number', -1], ['number', 0], ['number', 1e308],
        ['number', -1e308], ['percent', 50],
    ];
    if (low !== null && low !== undefined)
        choices.push(['number', low], ['number', low - 0.5], ['number', low - 1e-9]);
    if (high !== null && high !== undefined)
        choices.push(['number', high], ['number', high + 0.5], ['number', high * (1 + 1e-9)]);
    return pick(choices);
}

function inputsOf(form) {
    return form.sections.flatMap((s) => s.rows).filter((r) => r.kind === 'input');
}

// The cells a case reads back: the answers, workings, units and statuses,
// and (not on the page, which shows their outcome in the status) the checks.
function outputsOf(form, checks = true) {
    const cells = [];
    for (const row of form.sections.flatMap((s) => s.rows)) {
        if (row.kind === 'input')
            continue;
        cells.push(row.cell);
        if (row.unit_cell)
            cells.push(row.unit_cell);
    }
    if (checks)
        for (const group of form.checks)
            for (const check of group.rows)
                cells.push(check.cell);
    return cells;
}

function caseInputs(form) {
    const inputs = inputsOf(form);
    const bad = new Set();
    const howMany = pick([0, 1, 1, 1, 2, 2, 3]);
    for (let i = 0; i < howMany; ++i)
        bad.add(pick(inputs).key);
    return inputs.map((input) => {
        if (input.options) {
            // The page offers a list's texts alone.
            if (bad.has(input.key) && !chromiumPath)
                return [input.cell, ...pick([['text', 'нет в списке'], ['blank', ''],
                    ['text', input.options[0].toUpperCase()]])];
            return [input.cell, 'text', pick(input.options)];
        }
        if (bad.has(input.key))
            return [input.cell, ...outside(input.range)];
        if (input.range?.blank && next() < 0.3)
            return [input.cell, 'blank', ''];
        if (next() < 0.15 && input.default !== null)
            return [input.cell, 'number', input.default];
        // An input whose checks say no range: numbers about its default.
        return [input.cell, 'number', within(input.range ?? { low: null, high: null }, input.default)];
    });
}

function written(value) {
    if (value === null)
        return ['blank', ''];
    if (typeof value === 'object')
        return ['error', value.error];
    if (typeof value === 'boolean')
        return ['number', value ? '1' : '0'];
    if (typeof value === 'number')
        return ['number', String(value)];
    return ['text', value];
}

function inEngine(form, engine, inputs) {
    const entries = [];
    for (const [cell, kind, value] of inputs) {
        if (kind === 'blank')
            entries.push([form.sheet, cell, null, false]);
        else if (kind === 'percent')
            entries.push([form.sheet, cell, value / 100, true]);
        else
            entries.push([form.sheet, cell, value, false]);
    }
    engine.setAll(entries);
    const lines = outputsOf(form).map((cell) =>
        ['out', cell, ...written(engine.value(form.sheet, cell))].join('\t'));
    const errors = [];
    const sheet = description.sheets.find((s) => s.name === form.sheet);
    sheet.cells.forEach((row, r) => row.forEach((_content, c) => {
        const a1 = String.fromCharCode(65 + c) + (r + 1);
        const value = engine.value(form.sheet, a1);
        if (value !== null && typeof value === 'object')
            errors.push(`${a1} ${value.error} ${value.message}`);
    }));
    lines.push(['errors', errors.join(', ')].join('\t'));
    return lines;
}

// What a user types for the case's value: the comma, «%» after a percentage.
function typedText(kind, value) {
    if (kind === 'blank')
        return '';
    if (kind === 'percent')
        return `${String(value).replace('.', ',')}%`;
    return kind === 'number' ? String(value).replace('.', ',') : String(value);
}

async function inPage(form, page, inputs) {
    for (const [cell, kind, value] of inputs) {
        const field = page.locator(`[data-cell="${form.sheet}!${cell}"]`);
        if (await field.evaluate((element) => element.tagName) === 'SELECT')
            await field.selectOption(String(value));
        else
            await field.fill(typedText(kind, value));
    }
    const shown = await page.evaluate((cells) => cells.map(([sheet, cell]) => {
        const element = document.querySelector(`[data-cell="${sheet}!${cell}"]`);
        return element === null ? null : [element.dataset.value ?? null, element.textContent];
    }), outputsOf(form, false).map((cell) => [form.sheet, cell]));
    const lines = [];
    const errors = [];
    outputsOf(form, false).forEach((cell, i) => {
        if (shown[i] === null) {
            errors.push(`${cell} not on the page`);
            return;
        }
        const [number, text] = shown[i];
        if (text.startsWith('#'))
            errors.push(`${cell} ${text}`);
        lines.push(number !== null ? ['out', cell, 'number', number].join('\t')
            : ['out', cell, 'text', text].join('\t'));
    });
    lines.push(['errors', errors.join(', ')].join('\t'));
    return lines;
}

// The section as the site has it (app/web/workbook/CMakeLists.txt), from
// the sources, in a folder of its own.
async function servedSection() {
    const { mkdtemp, copyFile } = await import('node:fs/promises');
    const { tmpdir } = await import('node:os');
    const folder = await mkdtemp(join(tmpdir(), 'kvarnel-section-'));
    const files = [
        ...['workbook.html', 'workbook.js', 'workbook.css', 'engine.js', 'formula.js', 'form.js']
            .map((name) => [join(sourceDir, 'app/web/workbook', name), name]),
        [join(sourceDir, 'app/web/offline.js'), 'offline.js'],
        [join(sourceDir, 'node_modules/hyperformula/dist/hyperformula.full.min.js'), 'hyperformula.full.min.js'],
        [descriptionPath, 'workbook.json'],
    ];
    for (const [from, to] of files)
        await copyFile(from, join(folder, to));
    const { serveFolder } = await import(pathToFileURL(join(sourceDir, 'tests/app/web/server.mjs')).href);
    return { folder, server: await serveFolder(folder) };
}

const lines = [];
const count = Number(countText);
let browser = null;
let served = null;
if (chromiumPath) {
    const { chromium } = require('playwright-core');
    browser = await chromium.launch({ executablePath: chromiumPath, headless: true });
    served = await servedSection();
}
for (const form of description.forms) {
    let engine = null;
    let context = null;
    let page = null;
    if (browser) {
        // A fresh page for each sheet, as LibreOffice opens a fresh workbook.
        context = await browser.newContext({ viewport: { width: 360, height: 740 }, locale: 'ru-RU' });
        page = await context.newPage();
        await page.goto(`${served.server.url}workbook.html#${encodeURIComponent(form.sheet)}`);
        await page.waitForSelector('html[data-ready="true"]');
    } else {
        // As the page has it: the tables first, then the sheet (and those it reads).
        engine = new WorkbookEngine(library, description, lookupSheets(description));
        engine.open(form.sheet);
    }
    for (let n = 0; n < count; ++n) {
        const inputs = caseInputs(form);
        lines.push(['case', form.sheet, n].join('\t'));
        for (const [cell, kind, value] of inputs)
            lines.push(['in', cell, kind, String(value)].join('\t'));
        lines.push(...(page ? await inPage(form, page, inputs) : inEngine(form, engine, inputs)));
    }
    await context?.close();
}
if (browser) {
    await browser.close();
    await served.server.close();
    const { rm } = await import('node:fs/promises');
    await rm(served.folder, { recursive: true, force: true });
}
process.stdout.write(lines.join('\n') + '\n');
