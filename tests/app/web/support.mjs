// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests share: the built site served on 127.0.0.1 on a free
// port, Debian's Chromium driven by playwright-core (no browser of its
// own), the two sizes, and the form and the worked examples read from the
// files the native tests use.

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';
import { serveFolder } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceRoot = path.resolve(here, '../../..');
export const site = process.env.KVARNEL_SITE || path.join(sourceRoot, 'build-web/site');
export const formFile = path.join(sourceRoot, 'app/TForm1.ui');
export const workbookFile = path.join(sourceRoot, 'resources/tv_z.xls');

// The built site, on a port the system picks.
export const serve = (folder = site) => serveFolder(folder);

export const chromiumPath = process.env.KVARNEL_CHROMIUM || '/usr/bin/chromium';

export function launch() {
    return chromium.launch({ executablePath: chromiumPath, headless: true });
}

// The site served and a browser, for one test file: set up before its
// tests, ended after them.
export function servedSite() {
    const shared = {};
    before(async () => {
        shared.server = await serve();
        shared.browser = await launch();
    });
    after(async () => {
        await shared.browser?.close();
        await shared.server?.close();
    });
    return shared;
}

export const desktop = { viewport: { width: 1024, height: 768 }, locale: 'ru-RU' };
export const phone = {
    viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    locale: 'ru-RU',
};
export const sizes = { desktop, phone };

// A page of the served site, once the first calculation is possible.
export async function openPage(browser, url, size, options = {}) {
    const context = await browser.newContext({ ...size, ...options });
    const page = await context.newPage();
    const failures = [];
    page.on('pageerror', (error) => failures.push(error));
    await page.goto(url);
    await page.waitForSelector('html[data-ready="true"]');
    return { context, page, failures };
}

// The worked examples of tests/support/WorkedExamples.h, each table as
// arrays of its strings, in order.
export function workedExamples() {
    const header = readFileSync(path.join(sourceRoot, 'tests/support/WorkedExamples.h'), 'utf8');
    const tables = {};
    for (const match of header.matchAll(/k(\w+)\[\] = \{([\s\S]*?)\n\};/g)) {
        tables[match[1]] = [...match[2].matchAll(/\{([^{}]*)\}/g)].map((row) =>
            [...row[1].matchAll(/"([^"]*)"/g)].map((text) => text[1]));
    }
    return tables;
}

// Types `text` into a field with real key events, replacing what it holds.
export async function typeInto(page, field, text) {
    const locator = page.locator(`#${field}`);
    await locator.click();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    if (text !== '')
        await page.keyboard.type(text);
}

// Taps on a phone, clicks on a desktop.
export async function activate(page, name, touch) {
    if (touch)
        await page.locator(`#${name}`).tap();
    else
        await page.locator(`#${name}`).click();
}
