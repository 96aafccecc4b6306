// SPDX-License-Identifier: GPL-3.0-or-later
// The three calculators in the page at both sizes: the worked examples
// typed with real key events give the desktop's captions; a missing field
// and a refused text give the two boxes, which close with Enter, Esc or
// OK, give the focus back and leave every label as it was.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { servedSite, openPage, sizes, workedExamples, typeInto, activate } from './support.mjs';

const shared = servedSite();

const examples = workedExamples();
// Each calculator: its button, its fields, its labels with their units.
const calculators = [
    { table: 'HeadsCut', button: 'Button1', fields: ['Edit1', 'Edit2'],
        labels: [['Label3', '  лит.'], ['Label4', '  мл.']] },
    { table: 'RawSpirit', button: 'Button3', fields: ['Edit3'], labels: [['Label7', '  мл.']] },
    { table: 'Dilution', button: 'Button4', fields: ['Edit4', 'Edit5', 'Edit6'],
        labels: [['Label13', ' литров'], ['Label14', ' литров']] },
    { table: 'Blend', button: 'Button5', fields: ['Edit7', 'Edit8', 'Edit9', 'Edit10'],
        labels: [['Label30', '  гадусов']] },
];

const caption = (page, name) => page.locator(`#${name}`).evaluate((element) => element.textContent);

for (const [sizeName, size] of Object.entries(sizes)) {
    const touch = sizeName === 'phone';

    test(`${sizeName}: the worked examples give the desktop's captions`, async () => {
        const { context, page, failures } = await openPage(shared.browser, shared.server.url, size);
        for (const calculator of calculators) {
            for (const row of examples[calculator.table]) {
                const inputs = row.slice(0, calculator.fields.length);
                const results = row.slice(calculator.fields.length);
                for (const [index, field] of calculator.fields.entries())
                    await typeInto(page, field, inputs[index]);
                await activate(page, calculator.button, touch);
                for (const [index, [label, unit]] of calculator.labels.entries())
                    assert.equal(await caption(page, label), results[index] + unit, `${calculator.table} ${inputs}`);
                assert.equal(await page.locator('dialog[open]').count(), 0);
            }
        }
        assert.deepEqual(failures, []);
        await context.close();
    });

    test(`${sizeName}: a missing field shows the missing-data message`, async () => {
        const { context, page } = await openPage(shared.browser, shared.server.url, size);
        const cases = [
            ['Button1', { Edit1: '', Edit2: '40' }],
            ['Button3', { Edit3: '' }],
            ['Button4', { Edit4: '10', Edit5: '96', Edit6: '0' }],
            ['Button5', { Edit7: '1', Edit8: '40', Edit9: '1', Edit10: '' }],
        ];
        for (const [button, fields] of cases) {
            for (const [field, text] of Object.entries(fields))
                await typeInto(page, field, text);
            await page.locator(`#${button}`).focus();
            await page.keyboard.press('Enter');
            const box = page.locator('#MissingDataMessage');
            await box.waitFor({ state: 'visible' });
            assert.equal(await box.locator('.caption').textContent(), 'КВАРНЕЛ!');
            assert.equal(await box.locator('.text').textContent(), 'Введи данные!');
            assert.equal(await box.locator('button').count(), 1);
            assert.equal(await box.locator('.error-icon').count(), 0);
            // Modal: the page takes no click meanwhile, and the box its keys.
            assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
            await page.keyboard.press('Escape');
            await box.waitFor({ state: 'hidden' });
            assert.equal(await page.evaluate(() => document.activeElement.id), button);
        }
        for (const label of ['Label3', 'Label4', 'Label7', 'Label13', 'Label14', 'Label30'])
            assert.equal(await caption(page, label), '0');
        await context.close();
    });

    test(`${sizeName}: a refused text or a fault shows the error dialog and changes nothing`, async () => {
        const { context, page } = await openPage(shared.browser, shared.server.url, size);
        await typeInto(page, 'Edit1', '10');
        await typeInto(page, 'Edit2', '40');
        await activate(page, 'Button1', touch);
        const cases = [
            ['Button1', { Edit1: '10', Edit2: '40,5' }, "'40,5' is not a valid integer value."],
            ['Button1', { Edit1: ',', Edit2: '0' + '9'.repeat(10) }, "'09999999999' is not a valid integer value."],
            ['Button3', { Edit3: '1' + '0'.repeat(400) }, 'Floating point overflow.'],
            ['Button5', { Edit7: '0', Edit8: '40', Edit9: '0', Edit10: '40' }, 'Invalid floating point operation.'],
        ];
        for (const [button, fields, message] of cases) {
            for (const [field, text] of Object.entries(fields))
                await typeInto(page, field, text);
            await activate(page, button, touch);
            const box = page.locator('#ErrorDialog');
            await box.waitFor({ state: 'visible' });
            assert.equal(await box.locator('.caption').textContent(), 'kvarnel');
            assert.equal(await box.locator('.text').textContent(), message);
            assert.equal(await box.locator('.error-icon').count(), 1);
            // While it is open the page's controls take no input.
            await page.keyboard.press('Tab');
            assert.equal(await page.evaluate(() => document.activeElement.closest('dialog')?.id), 'ErrorDialog');
            await page.locator('#ErrorDialog .ok').focus();
            await page.keyboard.press('Enter');
            await box.waitFor({ state: 'hidden' });
            assert.equal(await page.evaluate(() => document.activeElement.id), button);
        }
        assert.equal(await caption(page, 'Label3'), '4  лит.');
        assert.equal(await caption(page, 'Label4'), '200  мл.');
        await context.close();
    });
}

test('ВЫХОД closes a window the page may close, and harms nothing in a tab', async () => {
    const { context, page, failures } = await openPage(shared.browser, shared.server.url, sizes.desktop);
    await page.locator('#Button2').click();
    assert.equal(page.isClosed(), false);
    await typeInto(page, 'Edit3', '6');
    await page.locator('#Button3').click();
    assert.equal(await caption(page, 'Label7'), '300  мл.');
    // A window the browser lets the page close, as an installed app's is.
    const [popup] = await Promise.all([
        context.waitForEvent('page'),
        page.evaluate((url) => { window.open(url, 'kvarnel', 'popup'); }, shared.server.url),
    ]);
    await popup.waitForSelector('html[data-ready="true"]');
    const closed = popup.waitForEvent('close');
    await popup.locator('#Button2').click();
    await closed;
    assert.deepEqual(failures, []);
    await context.close();
});
