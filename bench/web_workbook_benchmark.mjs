// The workbook's section in Debian's Chromium on a phone profile (CPU
// slowed 4×, 360 × 740): the time to open each calculation sheet (its
// engine built and its form drawn) and to recompute after a keystroke
// (the key typed into an input to the last answer shown), the median of
// several rounds. Goal: 50 ms each.
//
//   node bench/web_workbook_benchmark.mjs [SITE]   (default build-web/site)

import path from 'node:path';
import { launch, serve, site as defaultSite, sizes } from '../tests/web/support.mjs';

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
const rows = [];
for (const sheet of sheets) {
    const open = [];
    const key = [];
    for (let round = 0; round < ROUNDS; ++round) {
        // Opening: a new engine each round, as a first visit to the sheet.
        open.push(await page.evaluate(async (name) => {
            const { openSheet } = await import('./workbook.js');
            const description = await (await fetch('workbook.json')).json();
            const started = performance.now();
            openSheet(description, name, { fresh: true });
            return performance.now() - started;
        }, sheet));
        key.push(await page.evaluate(() => {
            const field = document.querySelector('main input');
            const started = performance.now();
            field.value += '1';
            field.dispatchEvent(new Event('input', { bubbles: true }));
            return performance.now() - started;
        }));
    }
    rows.push([sheet, median(open), median(key)]);
}
console.log('sheet\topen, ms\tkeystroke, ms (phone profile, CPU slowed 4×, median of 5)');
for (const [sheet, open, key] of rows)
    console.log(`${sheet}\t${open.toFixed(1)}\t${key.toFixed(1)}`);
const worst = (i) => Math.max(...rows.map((r) => r[i]));
console.log(`worst\t${worst(1).toFixed(1)}\t${worst(2).toFixed(1)}`);
await browser.close();
await server.close();
