// SPDX-License-Identifier: GPL-3.0-or-later
// The site as an installable app that works offline: its manifest, no
// installability error from Chromium, every file kept by the service worker
// so that a reload with no network loads and computes, the table button's
// workbook (the same bytes as resources/tv_z.xls) online and offline, and
// a new version of the site replacing the old one whole.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serve, launch, openPage, desktop, phone, site, sourceRoot, workbookFile, typeInto, chromiumPath } from './support.mjs';

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

async function withServer(folder, body) {
    const server = await serve(folder);
    try {
        await body(server);
    } finally {
        await server.close();
    }
}

async function controlled(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    });
}

// The table button opens the workbook's section, which offers the file;
// back on the window's page afterwards.
async function download(page) {
    await page.locator('#BitBtn1').click();
    await page.waitForURL(/workbook\.html/);
    await page.waitForSelector('html[data-ready="true"]');
    const [file] = await Promise.all([page.waitForEvent('download'), page.locator('#download').click()]);
    assert.equal(file.suggestedFilename(), 'tv_z.xls');
    const bytes = await readFile(await file.path());
    await page.goBack();
    await page.waitForSelector('html[data-ready="true"]');
    return bytes;
}

test('the manifest names the app and its icons', async () => {
    const manifest = JSON.parse(await readFile(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Кварнел');
    assert.ok(manifest.short_name);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.scope, './');
    assert.ok(manifest.theme_color);
    const sizes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
    assert.deepEqual(sizes.sort(), ['192x192 any', '512x512 any', '512x512 maskable']);
    for (const icon of manifest.icons) {
        const png = await readFile(path.join(site, icon.src));
        const [width, height] = [png.readUInt32BE(16), png.readUInt32BE(20)];
        assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
});

test('Chromium finds nothing against installing the page', async () => {
    // A profile of its own: a browser context of playwright's is incognito,
    // where nothing installs.
    const profile = await mkdtemp(path.join(os.tmpdir(), 'kvarnel-profile-'));
    await withServer(site, async (server) => {
        const context = await chromium.launchPersistentContext(profile,
            { executablePath: chromiumPath, headless: true, ...phone });
        const page = context.pages()[0] || await context.newPage();
        await page.goto(server.url);
        await page.waitForSelector('html[data-ready="true"]');
        await controlled(page);
        const devtools = await context.newCDPSession(page);
        const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        const { url, errors } = await devtools.send('Page.getAppManifest');
        assert.ok(url.endsWith('manifest.webmanifest'));
        assert.deepEqual(errors, []);
        await context.close();
    });
    await rm(profile, { recursive: true, force: true });
});

test('after one visit the page loads, computes and gives the workbook with no network', async () => {
    const workbook = await readFile(workbookFile);
    await withServer(site, async (server) => {
        const { context, page } = await openPage(browser, server.url, desktop, { acceptDownloads: true });
        assert.ok((await download(page)).equals(workbook), 'the workbook online');
        await controlled(page);
        await context.setOffline(true);
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]');
        await typeInto(page, 'Edit4', '10');
        await typeInto(page, 'Edit5', '96');
        await typeInto(page, 'Edit6', '40');
        await page.locator('#Button4').click();
        assert.equal(await page.locator('#Label13').textContent(), '14 литров');
        assert.equal(await page.locator('#Label14').textContent(), '24 литров');
        assert.ok(await page.evaluate(() => document.fonts.check('8pt "Kvarnel DejaVu Sans Condensed"')));
        assert.ok(await page.evaluate(() => document.querySelector('#Image1 img').naturalWidth) > 0);
        assert.ok((await download(page)).equals(workbook), 'the workbook offline');
        await context.close();
    });
});

test('published in a sub-folder the site works the same, offline too', async () => {
    const folder = await mkdtemp(path.join(os.tmpdir(), 'kvarnel-host-'));
    try {
        await cp(site, path.join(folder, 'apps', 'kvarnel'), { recursive: true });
        await withServer(folder, async (server) => {
            const { context, page } = await openPage(browser, `${server.url}apps/kvarnel/`, phone);
            await controlled(page);
            await context.setOffline(true);
            await page.reload();
            await page.waitForSelector('html[data-ready="true"]');
            await typeInto(page, 'Edit3', '6');
            await page.locator('#Button3').tap();
            assert.equal(await page.locator('#Label7').textContent(), '300  мл.');
            await context.close();
        });
    } finally {
        await rm(folder, { recursive: true, force: true });
    }
});

test('a new version of the site replaces the old one whole', async () => {
    const folder = await mkdtemp(path.join(os.tmpdir(), 'kvarnel-site-'));
    try {
        await cp(site, folder, { recursive: true });
        await withServer(folder, async (server) => {
            const { context, page } = await openPage(browser, server.url, desktop);
            await controlled(page);
            const oldCaches = await page.evaluate(() => caches.keys());
            assert.equal(oldCaches.length, 1);
            // The next version: another title, its worker written afresh.
            const index = path.join(folder, 'index.html');
            await writeFile(index, (await readFile(index, 'utf8')).replace('<title>', '<title>Новая '));
            const files = (await readFile(path.join(site, '..', 'site-files.txt'), 'utf8'))
                .split('\n').filter((name) => name && name !== 'sw.js');
            execFileSync(process.env.KVARNEL_WEB_PYTHON || '/usr/bin/python3', [
                path.join(sourceRoot, 'app/web/make_service_worker.py'), path.join(sourceRoot, 'app/web/sw.js.in'),
                folder, path.join(folder, 'sw.js'), path.join(folder, 'files.txt'), ...files]);
            // The next visit: the new worker takes over and the page comes back
            // from the new version.
            const reloaded = page.waitForEvent('framenavigated');
            await page.reload();
            await reloaded;
            await page.waitForFunction(() => document.title.startsWith('Новая'), null, { timeout: 60000 });
            await page.waitForSelector('html[data-ready="true"]');
            const newCaches = await page.evaluate(() => caches.keys());
            assert.equal(newCaches.length, 1);
            assert.notEqual(newCaches[0], oldCaches[0]);
            // Offline, the new version is what loads.
            await context.setOffline(true);
            await page.reload();
            await page.waitForSelector('html[data-ready="true"]');
            assert.match(await page.title(), /^Новая/);
            await context.close();
        });
    } finally {
        await rm(folder, { recursive: true, force: true });
    }
});
