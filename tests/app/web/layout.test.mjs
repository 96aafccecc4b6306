// SPDX-License-Identifier: GPL-3.0-or-later
// The page's layout. On a desktop: the window of 632 x 541 CSS px with each
// control at its rectangle in TForm1.ui (read here on its own, not through
// the page's generator), the labels from their form corner, the picture by
// the desktop's rule, the Linux window's font and colours, Tab in the form's
// order. On a phone: the calculators one under another, nothing wider than
// the screen, every field and button large enough to touch, the numeric
// keypad, 16 px text in the fields, the picture last.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { servedSite, openPage, desktop, phone, formFile } from './support.mjs';

const shared = servedSite();

const form = readFileSync(formFile, 'utf8');

// Every control of the form: name, class, parent, rectangle, caption, font,
// colour; and the tab stops. Parsed in the page with the browser's parser.
function readForm(page) {
    return page.evaluate((text) => {
        const document = new DOMParser().parseFromString(text, 'application/xml');
        const controls = [];
        const number = (element, name) => Number(element.querySelector(`:scope > ${name}`).textContent);
        const visit = (widget, parent) => {
            for (const child of widget.querySelectorAll(':scope > widget')) {
                const rect = child.querySelector(':scope > property[name="geometry"] > rect');
                const caption = child.querySelector(':scope > property[name="text"] > string, :scope > property[name="title"] > string');
                const font = child.querySelector(':scope > property[name="font"] > font');
                const colour = child.querySelector(':scope > property[name="palette"] color');
                controls.push({
                    name: child.getAttribute('name'), kind: child.getAttribute('class'), parent,
                    x: number(rect, 'x'), y: number(rect, 'y'), width: number(rect, 'width'), height: number(rect, 'height'),
                    caption: caption ? caption.textContent : null,
                    points: font?.querySelector('pointsize') ? Number(font.querySelector('pointsize').textContent) : null,
                    bold: font?.querySelector('bold')?.textContent === 'true',
                    colour: colour ? `rgb(${['red', 'green', 'blue'].map((part) => colour.querySelector(part).textContent).join(', ')})` : null,
                });
                visit(child, child.getAttribute('name'));
            }
        };
        const top = document.querySelector('ui > widget');
        visit(top, top.getAttribute('name'));
        const stops = [...document.querySelectorAll('tabstops > tabstop')].map((stop) => stop.textContent);
        return { controls, stops };
    }, form);
}

function boxes(page) {
    return page.evaluate(() => {
        const result = {};
        for (const element of document.querySelectorAll('[id]')) {
            const box = element.getBoundingClientRect();
            const style = getComputedStyle(element);
            result[element.id] = {
                left: box.left, top: box.top, width: box.width, height: box.height,
                text: element.matches('input') ? element.value : element.textContent,
                color: style.color, weight: style.fontWeight, size: parseFloat(style.fontSize),
                family: style.fontFamily, tag: element.tagName,
                inputmode: element.getAttribute('inputmode'),
                visible: box.width > 0 && box.height > 0,
            };
        }
        return result;
    });
}

const near = (actual, expected, what) =>
    assert.ok(Math.abs(actual - expected) <= 0.5, `${what}: ${actual} instead of ${expected}`);

test('desktop: every control stands at its form rectangle', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url, desktop);
    await page.evaluate(() => document.fonts.ready);
    const { controls } = await readForm(page);
    const placed = await boxes(page);
    const window = placed.Form1;
    near(window.width, 632, 'Form1 width');
    near(window.height, 541, 'Form1 height');
    assert.equal(controls.length, 59);
    for (const control of controls) {
        const box = placed[control.name];
        assert.ok(box, `${control.name} is on the page`);
        const parent = placed[control.parent];
        near(box.left - parent.left, control.x, `${control.name} left`);
        near(box.top - parent.top, control.y, `${control.name} top`);
        if (control.kind === 'TLabel') {
            // A label takes its text's size: no wider than its text needs.
            assert.ok(box.height >= 10 && box.height <= control.height + 4, `${control.name} height ${box.height}`);
        } else {
            near(box.width, control.width, `${control.name} width`);
            near(box.height, control.height, `${control.name} height`);
        }
        if (control.caption !== null && control.kind !== 'TGroupBox')
            assert.equal(box.text, control.caption, `${control.name} caption`);
        if (control.kind === 'TGroupBox')
            assert.equal(placed[`${control.name}-caption`].text, control.caption);
        if (control.colour && control.kind === 'TLabel')
            assert.equal(box.color, control.colour, `${control.name} colour`);
        if (control.colour && control.kind === 'TBitBtn')
            assert.equal(placed[control.name].color, control.colour);
        const points = control.points ?? 8;
        near(box.size, points * 96 / 72, `${control.name} font size`);
        if (control.bold)
            assert.equal(box.weight, '700', `${control.name} bold`);
        assert.match(box.family, /DejaVu Sans Condensed/);
    }
    assert.ok(await page.evaluate(() => document.fonts.check('8pt "Kvarnel DejaVu Sans Condensed"')));
    assert.ok(await page.evaluate(() => document.fonts.check('bold 10pt "Kvarnel DejaVu Sans Condensed"')));
    // A self-sizing label takes its text's width: a longer result grows it.
    const before = placed.Label3.width;
    await page.locator('#Edit1').fill('12345,678');
    await page.locator('#Edit2').fill('40');
    await page.locator('#Button1').click();
    const grown = (await boxes(page)).Label3;
    assert.ok(grown.width > before * 4, `Label3 grew from ${before} to ${grown.width}`);
    near(grown.left - placed.GroupBox1.left, 296, 'Label3 keeps its left edge');
    await context.close();
});

test('desktop: the picture is placed by the desktop rule', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url, desktop);
    const picture = await page.evaluate(() => {
        const view = document.getElementById('Image1').getBoundingClientRect();
        const image = document.querySelector('#Image1 img');
        const box = image.getBoundingClientRect();
        return { left: box.left - view.left, top: box.top - view.top, width: box.width, height: box.height,
            natural: [image.naturalWidth, image.naturalHeight] };
    });
    assert.deepEqual(picture, { left: 0, top: 11, width: 233, height: 186, natural: [300, 240] });
    await context.close();
});

test('desktop: the table button\'s glyph stands beside its caption, the pair centred', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url, desktop);
    await page.evaluate(() => document.fonts.ready);
    await page.waitForFunction(() => document.querySelector('#BitBtn1 .caption').style.left !== '');
    const placed = await page.evaluate(() => {
        const button = document.getElementById('BitBtn1');
        const frame = button.getBoundingClientRect();
        const inner = { left: frame.left + button.clientLeft, top: frame.top + button.clientTop };
        const box = (element) => element.getBoundingClientRect();
        const glyph = box(button.querySelector('.glyph'));
        const caption = box(button.querySelector('.caption'));
        return { width: button.clientWidth, height: button.clientHeight,
            glyph: [glyph.left - inner.left, glyph.top - inner.top, glyph.width, glyph.height],
            caption: [caption.left - inner.left, caption.top - inner.top, Math.ceil(caption.width), Math.ceil(caption.height)] };
    });
    // margin = (W - (glyph + spacing + caption) + 1) div 2, tops = (H - height + 1) div 2
    const [, , captionWidth, captionHeight] = placed.caption;
    const margin = Math.floor((placed.width - (20 + 4 + captionWidth) + 1) / 2);
    assert.deepEqual(placed.glyph, [margin, Math.floor((placed.height - 23 + 1) / 2), 20, 23]);
    assert.deepEqual(placed.caption.slice(0, 2), [margin + 24, Math.floor((placed.height - captionHeight + 1) / 2)]);
    await context.close();
});

test('desktop: Tab goes through the form\'s tab stops in order, round and round', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url, desktop);
    const { stops } = await readForm(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit1');
    assert.deepEqual(await page.evaluate(() => [document.activeElement.selectionStart,
        document.activeElement.selectionEnd]), [0, 1]);
    const visited = [];
    for (let i = 0; i < stops.length; ++i) {
        visited.push(await page.evaluate(() => document.activeElement.id));
        await page.keyboard.press('Tab');
    }
    assert.deepEqual(visited, stops);
    // The sixteenth Tab lands on Edit1 again, its text selected; Shift+Tab
    // goes back round to BitBtn1.
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart,
        document.activeElement.selectionEnd]), ['Edit1', 0, 1]);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'BitBtn1');
    // Entered from the keyboard, a field's text is selected.
    await page.locator('#Edit2').fill('12');
    await page.locator('#Edit1').focus();
    await page.keyboard.press('Tab');
    assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.selectionStart,
        document.activeElement.selectionEnd]), ['Edit2', 0, 2]);
    await context.close();
});

test('phone: one column, nothing too small or too wide', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url, phone);
    await page.evaluate(() => document.fonts.ready);
    const placed = await boxes(page);
    const width = await page.evaluate(() => document.documentElement.clientWidth);
    assert.equal(width, 360);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 360), 'no horizontal scrolling');
    const order = ['GroupBox1', 'GroupBox2', 'GroupBox3', 'BitBtn1', 'Button2', 'Image1'];
    for (let i = 1; i < order.length; ++i)
        assert.ok(placed[order[i]].top >= placed[order[i - 1]].top + placed[order[i - 1]].height,
            `${order[i]} below ${order[i - 1]}`);
    for (const [name, box] of Object.entries(placed)) {
        if (!box.visible || !['INPUT', 'BUTTON'].includes(box.tag) || name.endsWith('Dialog'))
            continue;
        assert.ok(box.width >= 44 && box.height >= 44, `${name} is ${box.width} x ${box.height}`);
        assert.ok(box.left >= 0 && box.left + box.width <= 360, `${name} within the screen`);
        if (box.tag === 'INPUT') {
            assert.equal(box.inputmode, 'decimal', `${name} shows the numeric keypad`);
            assert.ok(box.size >= 16, `${name} text is ${box.size} px`);
        }
    }
    for (let field = 1; field <= 10; ++field)
        assert.equal(placed[`Edit${field}`].tag, 'INPUT');
    // Every text is readable without zoom.
    for (const [name, box] of Object.entries(placed)) {
        if (box.visible && /^(Label|GroupBox\d-caption)/.test(name) && box.tag !== 'DIALOG')
            assert.ok(box.size >= 12, `${name} text is ${box.size} px`);
    }
    // The window's red and green darkened enough to read on its grey.
    const contrast = (color) => {
        const channel = (value) => {
            value /= 255;
            return value <= 0.03928 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
        };
        const [r, g, b] = color.match(/\d+/g).map(Number).map(channel);
        const luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        const face = channel(239) ;
        return (face + 0.05) / (luminance + 0.05);
    };
    for (const name of ['Label3', 'Label4', 'Label7', 'Label13', 'Label14', 'Label30', 'BitBtn1'])
        assert.ok(contrast(placed[name].color) >= 4.5, `${name} ${placed[name].color}`);
    // The first calculator's fields are on the first screen.
    assert.ok(placed.Edit3.top + placed.Edit3.height <= 740);
    // The longest results wrap within the screen instead of widening it.
    await page.locator('#Edit1').fill('1234567890123456789');
    await page.locator('#Edit2').fill('77');
    await page.locator('#Button1').tap();
    assert.match(await page.locator('#Label4').textContent(), /E\d+  мл\.$/);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 360), 'no horizontal scrolling');
    await context.close();
});
