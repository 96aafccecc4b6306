// SPDX-License-Identifier: GPL-3.0-or-later
// Writes docs/web-desktop.png and docs/web-phone.png, the page as a user
// first sees it at each size, from the built site (build-web/site/), and
// docs/web-workbook.png, a sheet of the workbook's section on a phone:
//   node tools/web_screenshots.mjs
// The phone's picture is of the whole page, one calculator under another.

import path from 'node:path';
import { serve, launch, openPage, desktop, phone, sourceRoot } from '../tests/app/web/support.mjs';

const server = await serve();
const browser = await launch();
try {
    for (const [name, size, options, address = ''] of [
        ['web-desktop.png', desktop, { clip: { x: 0, y: 0, width: 1024, height: 573 } }],
        ['web-phone.png', { ...phone, deviceScaleFactor: 1 }, { fullPage: true }],
        ['web-workbook.png', { ...phone, deviceScaleFactor: 1 }, {},
            `workbook.html#${encodeURIComponent('Разбавление')}`],
    ]) {
        const { context, page } = await openPage(browser, server.url + address, size);
        await page.evaluate(() => document.fonts.ready);
        await page.screenshot({ path: path.join(sourceRoot, 'docs', name), ...options });
        await context.close();
    }
} finally {
    await browser.close();
    await server.close();
}
