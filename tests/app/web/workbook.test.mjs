// SPDX-License-Identifier: GPL-3.0-or-later
// The section «Таблица выхода и цены» in Chromium, at both sizes: a sample
// of sheets typed into with real key events, each value of the page (found
// by its data-cell) as the workbook's engine under node gives it for the
// same typed texts, in one workbook as the page's (WorkbookWebTest.cpp in
// tests/workbook holds that engine to LibreOffice on tv_z.xls); bad inputs
// give the sheet's message and no error value; inputs kept across a reload
// and restored to the defaults; the table button leads here; the section
// works offline, reached directly too.

import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, openPage, serve, site, sizes, sourceRoot } from './support.mjs';

const require = createRequire(path.join(sourceRoot, 'package.json'));
// The same file as the site's copy.
const library = require(path.join(sourceRoot, 'node_modules/hyperformula/dist/hyperformula.full.min.js'));
// The section's modules as the site has them (copied from app/web/workbook/).
const { WorkbookEngine, lookupSheets } = await import(path.join(sourceRoot, 'app/web/workbook/engine.js'));
const { shown } = await import(path.join(sourceRoot, 'app/web/workbook/form.js'));
const description = JSON.parse(readFileSync(path.join(site, 'workbook.json'), 'utf8'));

const SAMPLE = ['Разбавление', 'Смешивание банок', 'Кипение и пар', 'Выход', 'Цена'];
// What each sample sheet's inputs get typed, in turn: numbers with the
// comma, then the bad kinds.
const TYPED = [['0,5', '37,5', '12', '1,25'], ['много', '', '-1', '0', '1e308', '96%']];

let server;
let browser;
before(async () => {
    server = await serve();
    browser = await launch();
});
after(async () => {
    await browser?.close();
    await server?.close();
});

function formOf(sheet) {
    return description.forms.find((f) => f.sheet === sheet);
}

function inputsOf(form) {
    return form.sections.flatMap((s) => s.rows).filter((r) => r.kind === 'input' && !r.options);
}

function outputsOf(form) {
    return form.sections.flatMap((s) => s.rows).filter((r) => r.kind !== 'input');
}

async function typeCell(page, sheet, cell, text) {
    const field = page.locator(`[data-cell="${sheet}!${cell}"]`);
    await field.click();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    if (text !== '')
        await page.keyboard.type(text);
}

function near(a, b) {
    return a === b || Math.abs(a - b) <= 1e-9 * Math.max(Math.abs(a), Math.abs(b)) || Math.abs(a - b) <= 1e-12;
}

async function expectAsEngine(page, form, engine, what) {
    for (const row of outputsOf(form)) {
        const element = page.locator(`[data-cell="${form.sheet}!${row.cell}"]`);
        const text = (await element.textContent()) ?? '';
        const value = engine.value(form.sheet, row.cell);
        // Chromium's JavaScript and node's may differ in a last digit (their
        // Math.pow): the number agrees to 1e-9 relative, as with LibreOffice.
        const exact = await element.getAttribute('data-value');
        if (typeof value === 'number')
            assert.ok(near(Number(exact), value), `${form.sheet}!${row.cell} after ${what}: ${exact} ${value}`);
        else
            assert.equal(exact, null, `${form.sheet}!${row.cell} after ${what}`);
        assert.ok(value === null || typeof value !== 'object', `${form.sheet}!${row.cell} ${what}`);
        assert.equal(text, shown(value, row.decimals), `${form.sheet}!${row.cell} after ${what}`);
        assert.ok(!text.startsWith('#'), `${form.sheet}!${row.cell}: ${text}`);
    }
}

for (const [sizeName, size] of Object.entries(sizes)) {
    test(`sample sheets typed into give the engine's values (${sizeName})`, async () => {
        const { context, page, failures } = await openPage(browser, `${server.url}workbook.html`, size);
        // One workbook, as the page's: what is typed into «Выход» is what «Цена» reads.
        const engine = new WorkbookEngine(library, description, lookupSheets(description));
        for (const sheet of SAMPLE) {
            const form = formOf(sheet);
            await page.goto(`${server.url}workbook.html#${encodeURIComponent(sheet)}`);
            await page.waitForSelector(`[data-cell="${sheet}!${outputsOf(form)[0].cell}"]`);
            engine.open(sheet);
            await expectAsEngine(page, form, engine, 'opening');
            const inputs = inputsOf(form);
            let n = 0;
            for (const texts of TYPED) {
                for (const text of texts) {
                    const input = inputs[n++ % inputs.length];
                    await typeCell(page, sheet, input.cell, text);
                    engine.type(sheet, input.cell, text);
                    await expectAsEngine(page, form, engine, `${input.cell} = «${text}»`);
                }
            }
            // The last typed was bad: the status says what to correct.
            const status = outputsOf(form).find((r) => r.kind === 'status');
            const message = await page.locator(`[data-cell="${sheet}!${status.cell}"]`).textContent();
            assert.notEqual(message, description.ok, sheet);
        }
        assert.deepEqual(failures, []);
        await context.close();
    });
}

// Every text each answer of the page shows, from the page's start: the
// answers kept on the device are shown first, the engine's after them.
function recordShownTexts() {
    window.shownTexts = [];
    const record = (output) => window.shownTexts.push([output.dataset.cell, output.textContent]);
    new MutationObserver((changes) => {
        for (const change of changes) {
            const node = change.target.nodeType === Node.ELEMENT_NODE ? change.target : change.target.parentElement;
            const output = node?.closest('output[data-cell]');
            if (output)
                record(output);
            for (const added of change.addedNodes)
                if (added.nodeType === Node.ELEMENT_NODE)
                    added.querySelectorAll('output[data-cell]').forEach(record);
        }
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Loads `sheet` anew and waits until the engine has computed it: each text
// shown meanwhile is the one the engine gives for the kept inputs.
async function expectOnlyEngineTexts(page, sheet, engine) {
    await page.goto(`${server.url}workbook.html#${encodeURIComponent(sheet)}`);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.evaluate(async () => (await import('./workbook.js')).computed());
    const form = formOf(sheet);
    const expected = new Map(outputsOf(form).map((row) => [`${sheet}!${row.cell}`,
        shown(engine.value(sheet, row.cell), row.decimals)]));
    const texts = await page.evaluate(() => window.shownTexts);
    assert.ok(texts.some(([cell]) => expected.has(cell)), `${sheet}: nothing shown`);
    for (const [cell, text] of texts)
        if (expected.has(cell))
            assert.equal(text, expected.get(cell), `${cell} shown on opening ${sheet}`);
    await expectAsEngine(page, form, engine, `opening ${sheet} anew`);
}

test("a sheet opened anew shows only its inputs' answers, also when the sheet it reads changed", async () => {
    const context = await browser.newContext(sizes.phone);
    await context.addInitScript(recordShownTexts);
    const page = await context.newPage();
    const failures = [];
    page.on('pageerror', (error) => failures.push(error));
    const engine = new WorkbookEngine(library, description, lookupSheets(description));
    engine.open('Цена');
    const input = inputsOf(formOf('Выход'))[0];
    await page.goto(`${server.url}workbook.html#${encodeURIComponent('Выход')}`);
    await page.waitForSelector('html[data-ready="true"]');
    await typeCell(page, 'Выход', input.cell, '7');
    engine.type('Выход', input.cell, '7');
    await expectOnlyEngineTexts(page, 'Выход', engine);
    await expectOnlyEngineTexts(page, 'Цена', engine);
    // Выход typed into elsewhere (another tab): what Цена kept for the
    // last figure is not shown.
    await page.evaluate((cell) => localStorage.setItem('kvarnel.workbook.Выход', JSON.stringify({ [cell]: '8' })),
        input.cell);
    engine.type('Выход', input.cell, '8');
    await expectOnlyEngineTexts(page, 'Цена', engine);
    // Answers kept by another version of the page, for the same inputs.
    const other = inputsOf(formOf('Разбавление'))[0];
    const bogus = Object.fromEntries(Object.keys(formOf('Разбавление').answers).map((cell) => [cell, 12345]));
    await page.evaluate(([cell, answers]) => {
        localStorage.setItem('kvarnel.workbook.Разбавление', JSON.stringify({ [cell]: '3' }));
        localStorage.setItem('kvarnel.workbook.answers.Разбавление', JSON.stringify({
            key: JSON.stringify(['0000000000000000', ['Разбавление', { [cell]: '3' }]]),
            answers,
        }));
    }, [other.cell, bogus]);
    engine.open('Разбавление');
    engine.type('Разбавление', other.cell, '3');
    await expectOnlyEngineTexts(page, 'Разбавление', engine);
    assert.deepEqual(failures, []);
    await context.close();
});

test('no serious or critical finding of axe-core, with a sheet refused and computed, at both sizes', async () => {
    const axeSource = require.resolve('axe-core/axe.min.js');
    for (const size of Object.values(sizes)) {
        const { context, page } = await openPage(browser, `${server.url}workbook.html#${encodeURIComponent('Выход')}`, size);
        for (const typed of ['6', 'много']) {
            await typeCell(page, 'Выход', inputsOf(formOf('Выход'))[0].cell, typed);
            await page.addScriptTag({ path: axeSource });
            const results = await page.evaluate(() => window.axe.run(document));
            const findings = results.violations
                .filter((v) => ['serious', 'critical'].includes(v.impact))
                .map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
            assert.deepEqual(findings, [], `${size.viewport.width} px, «${typed}»`);
        }
        await context.close();
    }
});

test("the engine's licence is in the site, named where it is used", async () => {
    const { context, page } = await openPage(browser, `${server.url}workbook.html`, sizes.desktop);
    assert.match(await page.locator('footer').textContent(), /HyperFormula[\s\S]*GNU GPL версии 3/);
    for (const file of ['gpl-3.0.txt', 'hyperformula-LICENSE.txt']) {
        const response = await page.request.get(`${server.url}${file}`);
        assert.equal(response.status(), 200, file);
        assert.match(await response.text(), /GNU General Public License/, file);
    }
    await context.close();
});

test('inputs are kept on the device and restored to the defaults', async () => {
    const { context, page } = await openPage(browser, `${server.url}workbook.html#Разбавление`, sizes.phone);
    const form = formOf('Разбавление');
    const input = inputsOf(form)[0];
    const field = page.locator(`[data-cell="Разбавление!${input.cell}"]`);
    assert.equal(await field.getAttribute('inputmode'), 'decimal');
    await typeCell(page, 'Разбавление', input.cell, '2,5');
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await field.inputValue(), '2,5');
    await page.getByRole('button', { name: 'Вернуть исходные данные' }).click();
    assert.equal(await field.inputValue(), String(input.default).replace('.', ','));
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await field.inputValue(), String(input.default).replace('.', ','));
    // No horizontal scrolling at 360 px.
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 360, `scroll width ${width}`);
    await context.close();
});

test('reached directly, the section keeps the site for use offline', async () => {
    const { context, page } = await openPage(browser, `${server.url}workbook.html#${encodeURIComponent('Отбор')}`, sizes.phone);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    const status = outputsOf(formOf('Отбор')).find((r) => r.kind === 'status');
    assert.equal(await page.locator(`[data-cell="Отбор!${status.cell}"]`).textContent(), description.ok);
    await context.close();
});

test('the table button leads to the section, which offers tv_z.xls, and it works offline', async () => {
    const { context, page } = await openPage(browser, server.url, sizes.desktop);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.locator('#BitBtn1').click();
    await page.waitForURL(/workbook\.html/);
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await page.locator('#download').getAttribute('href'), 'tv_z.xls');
    await context.setOffline(true);
    await page.goto(`${server.url}workbook.html#${encodeURIComponent('Спиртомер')}`);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    const status = outputsOf(formOf('Спиртомер')).find((r) => r.kind === 'status');
    assert.equal(await page.locator(`[data-cell="Спиртомер!${status.cell}"]`).textContent(), description.ok);
    await context.close();
});
