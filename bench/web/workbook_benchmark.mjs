// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook's section in Debian's Chromium on a phone profile (CPU
// slowed 4×, 360 × 740), the median of several rounds: the section's start
// (its engine built with the lookup tables); opening each calculation sheet
// the first time, on an engine just started (the most a user waits,
// choosing a sheet before the page has added it while idle): to the sheet
// painted with the answers kept for its inputs, to the engine's answers
// painted after it, and, with no answers kept, to the sheet added and
// painted at once; opening it again (what choosing it costs once added);
// and a keystroke (a real key typed into an input, to every answer of its
// sheet written and painted; each input, the last character of its default
// typed again, so that the whole sheet is computed; the slowest input of
// the sheet). Painted: the first task after the next animation frame, once
// style, layout and paint have run. Goal: 50 ms for opening and a
// keystroke.
//
//   node bench/web/workbook_benchmark.mjs [SITE]   (default build-web/site)

import path from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumPath, serve, site as defaultSite, sizes } from '../../tests/app/web/support.mjs';

const site = path.resolve(process.argv[2] ?? defaultSite);
const ROUNDS = 5;
const server = await serve(site);
// gc() in the page: each round's engine starts after the last one's
// garbage is collected, as the page's one engine does.
const browser = await chromium.launch({
    executablePath: chromiumPath, headless: true, args: ['--js-flags=--expose-gc'],
});
const context = await browser.newContext(sizes.phone);
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
await page.goto(`${server.url}workbook.html`);
await page.waitForSelector('html[data-ready="true"]');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// In the page: the section's module, as the page loaded it, and its
// description; `painted` settles in the first task after the next frame.
const sheets = await page.evaluate(async () => {
    window.section = await import('./workbook.js');
    window.description = await (await fetch('workbook.json')).json();
    window.bare = structuredClone(window.description);
    for (const form of window.bare.forms)
        delete form.answers;
    // The longest the page is busy at once while `watching()` says so:
    // the longest gap between messages it keeps sending itself, as long
    // as a key typed then would wait at most.
    window.busiest = (watching) => new Promise((resolve) => {
        const channel = new MessageChannel();
        let last = performance.now();
        let longest = 0;
        channel.port1.onmessage = () => {
            const now = performance.now();
            longest = Math.max(longest, now - last);
            last = now;
            if (watching())
                channel.port2.postMessage(null);
            else
                resolve(longest);
        };
        channel.port2.postMessage(null);
    });
    window.painted = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    // A key's time: from its keydown to the first task after the frame
    // that shows what its input event wrote.
    document.addEventListener('keydown', () => {
        const started = performance.now();
        window.keyTime = window.painted().then(() => performance.now() - started);
    }, { capture: true });
    return window.description.forms.map((f) => f.sheet);
});

const startEngine = () => page.evaluate(() => {
    window.gc();
    const started = performance.now();
    window.section.startEngine(window.description);
    return performance.now() - started;
});
// Opens `sheet`, on an engine just started (in a task of its own, as the
// page starts it) when `fresh`; with no answers kept for it when `bare`.
// Gives the time to the sheet painted and to its answers painted as the
// engine computes them.
async function opening(sheet, fresh, bare = false) {
    if (fresh)
        await startEngine();
    return page.evaluate(async ([name, withoutAnswers]) => {
        const description = withoutAnswers ? window.bare : window.description;
        const started = performance.now();
        // Asked for first, so that it is the first task after the frame,
        // before any the opening queues for after that frame.
        const shown = window.painted();
        window.section.openSheet(description, name);
        await shown;
        const drawn = performance.now() - started;
        let computing = true;
        const busiest = window.busiest(() => computing);
        await window.section.computed();
        await window.painted();
        const done = performance.now() - started;
        computing = false;
        return [drawn, done, await busiest];
    }, [sheet, bare]);
}

// The text inputs of the sheet on the page, with their defaults.
const inputs = (sheet) => page.evaluate((name) => {
    const form = window.description.forms.find((f) => f.sheet === name);
    return form.sections.flatMap((s) => s.rows)
        .filter((row) => row.kind === 'input' && !row.options && row.default !== null
            && String(row.default) !== '')
        .map((row) => ({ cell: `${name}!${row.cell}`, text: String(row.default).replace('.', ',') }));
}, sheet);

async function keystroke({ cell, text }) {
    const field = page.locator(`input[data-cell="${cell}"]`);
    await field.fill(text.slice(0, -1));
    await page.evaluate(() => window.painted());
    await field.press(text.slice(-1));
    return page.evaluate(() => window.keyTime);
}

const starts = [];
for (let round = 0; round < ROUNDS; ++round)
    starts.push(await startEngine());
const rows = [];
for (const sheet of sheets) {
    const [shown, computed, busy, bare, again] = [[], [], [], [], []];
    for (let round = 0; round < ROUNDS; ++round) {
        const [drawn, done, busiest] = await opening(sheet, true);
        shown.push(drawn);
        computed.push(done);
        busy.push(busiest);
        bare.push((await opening(sheet, true, true))[0]);
        again.push((await opening(sheet, false))[0]);
    }
    let key = 0;
    for (const input of await inputs(sheet)) {
        const times = [];
        for (let round = 0; round < ROUNDS; ++round)
            times.push(await keystroke(input));
        key = Math.max(key, median(times));
    }
    rows.push([sheet, median(shown), median(computed), median(busy), median(bare), median(again), key]);
}
console.log('The workbook section on the phone profile (Chromium, CPU slowed 4x), median of '
    + `${ROUNDS}, ms`);
console.log(`section start (the engine with the tables): ${median(starts).toFixed(1)}`);
console.log('sheet\tfirst opening: shown\tcomputed\tbusy at once meanwhile\tnothing kept'
    + '\topening again\tkeystroke (slowest input)');
for (const [sheet, ...figures] of rows)
    console.log([sheet, ...figures.map((f) => f.toFixed(1))].join('\t'));
const worst = (i) => Math.max(...rows.map((r) => r[i])).toFixed(1);
console.log(['worst', ...[1, 2, 3, 4, 5, 6].map(worst)].join('\t'));
await browser.close();
await server.close();
