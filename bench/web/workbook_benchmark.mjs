// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook's section in Debian's Chromium on a phone profile (CPU
// slowed 4×, 360 × 740), the median of several rounds: the section's start
// (its engine built with the lookup tables), opening each calculation sheet
// the first time (the sheet added to the engine and its form drawn) and
// again (drawn: what choosing it from the list costs once the page has
// added it while idle), and a keystroke (an input's text changed to its
// sheet's last answer written). Goal: 50 ms for opening and a keystroke.
//
//   node bench/web/workbook_benchmark.mjs [SITE]   (default build-web/site)

import path from 'node:path';
import { launch, serve, site as defaultSite, sizes } from '../../tests/app/web/support.mjs';

const site = path.resolve(process.argv[2] ?? defaultSite);
const ROUNDS = 5;
const server = await serve(site);
const browser = await launch();
const context = await browser.newContext(sizes.phone);
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
await page.goto(`${server.url}workbook.html`);
await page.waitForSelector('html[data-ready="true"]');

const sheets = await page.evaluate(() => [...document.querySelectorAll('#sheets a')].map((a) => a.dataset.sheet));
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

// In the page: the section's module, as the page loaded it, and its description.
await page.evaluate(async () => {
    window.section = await import('./workbook.js');
    window.description = await (await fetch('workbook.json')).json();
});
const timed = (body, argument) => page.evaluate(([text, arg]) => {
    const started = performance.now();
    new Function('arg', text)(arg);
    return performance.now() - started;
}, [body, argument]);

const starts = [];
for (let round = 0; round < ROUNDS; ++round)
    starts.push(await timed('window.section.startEngine(window.description);'));
const rows = [];
for (const sheet of sheets) {
    const first = [];
    const again = [];
    const key = [];
    for (let round = 0; round < ROUNDS; ++round) {
        await page.evaluate(() => window.section.startEngine(window.description));
        first.push(await timed('window.section.openSheet(window.description, arg);', sheet));
        again.push(await timed('window.section.openSheet(window.description, arg);', sheet));
        key.push(await timed(`const field = document.querySelector('main input');
            field.value += '1';
            field.dispatchEvent(new Event('input', { bubbles: true }));`));
    }
    rows.push([sheet, median(first), median(again), median(key)]);
}
console.log('The workbook section on the phone profile (Chromium, CPU slowed 4x), median of '
    + `${ROUNDS}, ms`);
console.log(`section start (the engine with the tables): ${median(starts).toFixed(1)}`);
console.log('sheet\tfirst opening\topening again\tkeystroke');
for (const [sheet, ...figures] of rows)
    console.log([sheet, ...figures.map((f) => f.toFixed(1))].join('\t'));
const worst = (i) => Math.max(...rows.map((r) => r[i])).toFixed(1);
console.log(['worst', worst(1), worst(2), worst(3)].join('\t'));
await browser.close();
await server.close();
