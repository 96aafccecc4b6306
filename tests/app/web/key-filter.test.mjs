// SPDX-License-Identifier: GPL-3.0-or-later
// What a field takes: every typed character passes the module's
// NumericKeyFilter (digits, the comma, backspace), a full stop is typed as
// the comma; pasted text goes in unfiltered and the readers judge it.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSite, openPage, sizes, typeInto } from './support.mjs';

const shared = servedSite();

// Typed text -> what the field holds.
const typed = [
    ['0123456789', '0123456789'],
    ['2,5', '2,5'],
    ['2.5', '2,5'],
    ['-5', '5'],
    ['+5', '5'],
    ['1 000', '1000'],
    ['1e3', '13'],
    ['1E3', '13'],
    ['abc', ''],
    ['$1F', '1'],
    ['Объём 7', '7'],
    ['½٣5', '5'],
    ['1;2:3/4*5', '12345'],
];

for (const [sizeName, size] of Object.entries(sizes)) {
    test(`${sizeName}: typed characters pass the key filter`, async () => {
        const { context, page } = await openPage(shared.browser, shared.server.url, size);
        for (const [text, held] of typed) {
            await typeInto(page, 'Edit4', '');
            await page.keyboard.type(text);
            assert.equal(await page.inputValue('#Edit4'), held, JSON.stringify(text));
        }
        // Backspace works as usual, and so does Delete.
        await typeInto(page, 'Edit4', '123');
        await page.keyboard.press('Backspace');
        await page.keyboard.press('Home');
        await page.keyboard.press('Delete');
        assert.equal(await page.inputValue('#Edit4'), '2');
        // At the start Edit1 has the focus with its 0 selected: a digit
        // replaces it.
        // Every start looks the same: nothing typed is brought back.
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]');
        assert.equal(await page.inputValue('#Edit4'), '0');
        await page.keyboard.type('7');
        assert.equal(await page.inputValue('#Edit1'), '7');
        await context.close();
    });

    test(`${sizeName}: pasted text is not filtered, and the readers judge it`, async () => {
        const { context, page } = await openPage(shared.browser, shared.server.url, size,
            { permissions: ['clipboard-read', 'clipboard-write'] });
        const paste = async (field, text) => {
            await typeInto(page, field, '');
            await page.evaluate((value) => navigator.clipboard.writeText(value), text);
            await page.keyboard.press('Shift+Insert');
        };
        await paste('Edit3', ' 2,5 ');
        assert.equal(await page.inputValue('#Edit3'), ' 2,5 ');
        await page.locator('#Button3').click();
        assert.equal(await page.locator('#Label7').textContent(), '125  мл.');
        await paste('Edit3', '2.5e');
        assert.equal(await page.inputValue('#Edit3'), '2.5e');
        await page.locator('#Button3').click();
        assert.equal(await page.locator('#ErrorDialog .text').textContent(),
            "'2.5e' is not a valid floating point value.");
        await page.keyboard.press('Escape');
        await paste('Edit3', '1E0000000005');
        await page.locator('#Button3').click();
        assert.equal(await page.locator('#Label7').textContent(), '5000000  мл.');
        // Ctrl+V pastes as well, as a browser's user expects.
        await typeInto(page, 'Edit3', '');
        await page.evaluate(() => navigator.clipboard.writeText('x'));
        await page.keyboard.press('Control+V');
        assert.equal(await page.inputValue('#Edit3'), 'x');
        await context.close();
    });
}
