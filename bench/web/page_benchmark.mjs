// SPDX-License-Identifier: GPL-3.0-or-later
// The page's speed and size, measured in Debian's Chromium, side by side in
// one run with an anchor: the same page with no script at all (the same
// controls, styles and fonts, nothing computing).
//
//   node bench/web/page_benchmark.mjs [ROUNDS]     (after building the web preset)
//
// 1. Time to the first calculation possible, on a phone profile (360 x 740,
//    the processor slowed 4 times, a cold cache): the page's mark
//    "kvarnel-ready" (module instantiated, controls wired) against the plain
//    page's DOMContentLoaded (its controls parsed and usable), the medians
//    of ROUNDS loads each, taken in turns.
// 2. One calculation from the click to the caption, in the page (the mean
//    of 2000 presses of each calculate button), unthrottled and slowed 4 times.
// 3. The site's size without the workbook and the picture, each file
//    compressed with gzip -9, as a static host serves it.

import { cp, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { launch, phone, desktop, serve, site } from '../../tests/app/web/support.mjs';

const rounds = Number(process.argv[2] || 15);
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const plainFolder = await mkdtemp(path.join(os.tmpdir(), 'kvarnel-plain-'));
await cp(site, plainFolder, { recursive: true });
const plainIndex = path.join(plainFolder, 'index.html');
await writeFile(plainIndex, (await readFile(plainIndex, 'utf8'))
    .replace(/<script[^>]*><\/script>\n/g, '')
    .replace(/<link rel="preload" href="kvarnel.wasm"[^>]*>\n/, '')
    .replace(/<link rel="manifest"[^>]*>\n/, ''));

const server = await serve(site);
const plainServer = await serve(plainFolder);
const browser = await launch();

async function load(url, ready) {
    const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
    const page = await context.newPage();
    const devtools = await context.newCDPSession(page);
    await devtools.send('Network.enable');
    await devtools.send('Network.setCacheDisabled', { cacheDisabled: true });
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(url, { waitUntil: 'load' });
    const time = await page.evaluate(ready);
    await context.close();
    return time;
}

const kvarnelReady = async () => {
    await new Promise((resolve) => {
        if (document.documentElement.dataset.ready)
            resolve();
        else
            new MutationObserver(resolve).observe(document.documentElement, { attributes: true });
    });
    return performance.getEntriesByName('kvarnel-ready')[0].startTime;
};
const plainReady = () => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd;

async function pressTimes(throttle) {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    const devtools = await context.newCDPSession(page);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    const times = await page.evaluate(() => {
        const set = (values) => {
            for (const [field, text] of Object.entries(values))
                document.getElementById(field).value = text;
        };
        set({ Edit1: '2,5', Edit2: '96', Edit3: '1,15', Edit4: '3', Edit5: '40', Edit6: '35',
            Edit7: '1', Edit8: '40', Edit9: '2', Edit10: '96' });
        const result = {};
        for (const [button, label] of [['Button1', 'Label3'], ['Button3', 'Label7'], ['Button4', 'Label13'], ['Button5', 'Label30']]) {
            // The clock's steps are coarse: 2000 presses are timed at once.
            const element = document.getElementById(button);
            const caption = document.getElementById(label);
            const start = performance.now();
            for (let i = 0; i < 2000; ++i) {
                caption.textContent = '';
                element.click();
                if (caption.textContent === '')
                    throw new Error(`${button} wrote nothing`);
            }
            result[button] = (performance.now() - start) / 2000;
        }
        return result;
    });
    await context.close();
    return times;
}

try {
    const kvarnel = [], plain = [];
    for (let i = 0; i < rounds; ++i) {
        kvarnel.push(await load(server.url, kvarnelReady));
        plain.push(await load(plainServer.url, plainReady));
    }
    const ready = median(kvarnel), anchor = median(plain);
    console.log(`Chromium ${browser.version()}, ${rounds} cold loads each, phone profile, processor slowed 4x`);
    console.log(`  first calculation possible (kvarnel-ready): ${ready.toFixed(1)} ms (median; ${Math.min(...kvarnel).toFixed(1)}-${Math.max(...kvarnel).toFixed(1)})`);
    console.log(`  plain page with the same controls (DOMContentLoaded): ${anchor.toFixed(1)} ms (median; ${Math.min(...plain).toFixed(1)}-${Math.max(...plain).toFixed(1)})`);
    // Each load beside the plain one just after it, so that the machine's
    // other work weighs on both alike.
    const ratios = kvarnel.map((time, i) => time / plain[i]);
    console.log(`  ratio of the medians: ${(ready / anchor).toFixed(2)}; median of the ${rounds} ratios of a load to the plain one after it: ${median(ratios).toFixed(2)}`);
    for (const throttle of [1, 4]) {
        const times = await pressTimes(throttle);
        console.log(`One calculation, click to caption, processor slowed ${throttle}x (mean of 2000): ` +
            Object.entries(times).map(([button, time]) => `${button} ${(time * 1000).toFixed(0)} µs`).join(', '));
    }
    const files = (await readdir(site)).filter((name) => !['tv_z.xls', 'still-life.jpg'].includes(name)).sort();
    let raw = 0, compressed = 0;
    const rows = [];
    for (const name of files) {
        const content = await readFile(path.join(site, name));
        const packed = gzipSync(content, { level: 9 }).length;
        raw += content.length;
        compressed += packed;
        rows.push(`${name} ${(packed / 1024).toFixed(1)}`);
    }
    console.log(`The site without the workbook and the picture: ${files.length} files, ${(raw / 1024).toFixed(1)} KB, ` +
        `${(compressed / 1024).toFixed(1)} KB with gzip -9`);
    console.log(`  (KB compressed: ${rows.join(', ')})`);
} finally {
    await browser.close();
    await server.close();
    await plainServer.close();
    await rm(plainFolder, { recursive: true, force: true });
}
