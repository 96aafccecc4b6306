// SPDX-License-Identifier: GPL-3.0-or-later
// The page for a screen reader and the keyboard: each field named by its
// label and unit, each result a live region named by its heading, the
// boxes announced as dialogs, every calculation possible with the keyboard
// alone, and no serious or critical finding of axe-core at either size (at
// the desktop's size without its colour-contrast rule: the window's own
// colours stand there).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { servedSite, openPage, desktop, phone, sizes } from './support.mjs';

const require = createRequire(import.meta.url);
const axeSource = require.resolve('axe-core/axe.min.js');

const shared = servedSite();

async function axeFindings(page, disabled) {
    await page.addScriptTag({ path: axeSource });
    const results = await page.evaluate((rules) => window.axe.run(document, {
        rules: Object.fromEntries(rules.map((rule) => [rule, { enabled: false }])),
    }), disabled);
    return results.violations
        .filter((violation) => ['serious', 'critical'].includes(violation.impact))
        .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

test('fields, results and the picture carry their names', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url, desktop);
    const fields = {
        Edit1: 'Объём, литр', Edit2: 'Градус, °С', Edit3: 'Сахар, кг.',
        Edit4: 'Объём, литр', Edit5: 'Градус, °С', Edit6: 'Треб.градус, °С',
        Edit7: 'Жидкасть первая: Объём, литр', Edit8: 'Жидкасть первая: Градус, °С',
        Edit9: 'Жидкость вторая: Объём, литр', Edit10: 'Жидкость вторая: Градус, °С',
    };
    for (const [field, name] of Object.entries(fields))
        assert.equal(await page.getByRole('textbox', { name, exact: true }).nth(0).count() > 0, true, name);
    const snapshot = await page.locator('#Form1').ariaSnapshot();
    for (const [field, name] of Object.entries(fields))
        assert.ok(snapshot.includes(`textbox "${name}"`), `${field}: ${name}`);
    const results = { Label3: 'Абс. спирт:', Label4: 'Головы с АС:', Label7: 'Головы с СС:',
        Label13: 'Надо добавить:', Label14: 'Новый объем:', Label30: 'Градус в смеси:' };
    for (const [label, heading] of Object.entries(results)) {
        const result = page.getByRole('status', { name: heading, exact: true });
        assert.equal(await result.getAttribute('id'), label);
        assert.equal(await result.getAttribute('aria-live'), 'polite');
    }
    assert.equal(await page.getByRole('img', { name: /Натюрморт/ }).getAttribute('id'), 'Image1');
    assert.equal(await page.getByRole('group', { name: 'Отбор голов с АС и СС' }).getAttribute('id'), 'GroupBox1');
    assert.equal(await page.getByRole('button', { name: 'Таблица выхода,цена потребления.' }).getAttribute('id'), 'BitBtn1');
    assert.equal(await page.getAttribute('html', 'lang'), 'ru');
    await context.close();
});

test('the keyboard alone computes and closes the boxes, which are announced as dialogs', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url, desktop);
    // Edit1 has the focus at the start, its text selected.
    await page.keyboard.type('10');
    await page.keyboard.press('Tab');
    await page.keyboard.type('40');
    // Edit2 -> Edit3 -> Button3 -> Button1.
    for (let i = 0; i < 3; ++i)
        await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');
    await page.keyboard.press('Space');
    assert.equal(await page.locator('#Label3').textContent(), '4  лит.');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    const box = page.getByRole('dialog', { name: 'КВАРНЕЛ!' });
    await box.waitFor();
    assert.equal(await box.getAttribute('aria-describedby'), 'MissingDataMessage-text');
    await page.keyboard.press('Enter');
    await box.waitFor({ state: 'hidden' });
    // A text no key could type, as a paste leaves it.
    await page.locator('#Edit3').evaluate((field) => { field.value = 'x'; });
    await page.locator('#Button3').focus();
    await page.keyboard.press('Enter');
    const error = page.getByRole('alertdialog', { name: 'kvarnel' });
    await error.waitFor();
    await page.keyboard.press('Escape');
    await error.waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button3');
    await context.close();
});

for (const [sizeName, size] of Object.entries(sizes)) {
    test(`${sizeName}: axe-core finds nothing serious`, async () => {
        const { context, page } = await openPage(shared.browser, shared.server.url, size);
        const disabled = size === desktop ? ['color-contrast'] : [];
        assert.deepEqual(await axeFindings(page, disabled), []);
        // With a box open as well.
        await page.locator('#Edit1').fill('');
        await page.locator('#Button1').click();
        await page.locator('#MissingDataMessage').waitFor();
        assert.deepEqual(await axeFindings(page, disabled), []);
        await context.close();
    });
}
