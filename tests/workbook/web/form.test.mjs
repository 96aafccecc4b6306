// SPDX-License-Identifier: GPL-3.0-or-later
// The answers a sheet's form keeps on the device: shown when the sheet is
// opened only for the very inputs (its own and those of the sheets it
// reads) and the very version they were computed for. Each case loads the
// form's module anew, as a page load does. KVARNEL_WEB_WORKBOOK names the
// description that the build writes.

import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const require = createRequire(join(sourceDir, 'package.json'));
const library = require(join(sourceDir, 'node_modules/hyperformula/dist/hyperformula.full.min.js'));
const { WorkbookEngine, lookupSheets } = await import(join(sourceDir, 'app/web/workbook/engine.js'));
const formModule = pathToFileURL(join(sourceDir, 'app/web/workbook/form.js')).href;

const skip = !process.env.KVARNEL_WEB_WORKBOOK;
const description = skip ? null : JSON.parse(readFileSync(process.env.KVARNEL_WEB_WORKBOOK, 'utf8'));

// localStorage as the page has it; `refusing` throws on every write.
class MemoryStorage {
    constructor(entries = {}, refusing = false) {
        this.items = new Map(Object.entries(entries));
        this.refusing = refusing;
    }

    getItem(key) {
        return this.items.has(key) ? this.items.get(key) : null;
    }

    setItem(key, value) {
        if (this.refusing)
            throw new Error('QuotaExceededError');
        this.items.set(key, String(value));
    }

    removeItem(key) {
        if (this.refusing)
            throw new Error('SecurityError');
        this.items.delete(key);
    }
}

let loads = 0;
// The form's module as a new page load has it: nothing typed yet.
async function pageLoad() {
    return import(`${formModule}?load=${++loads}`);
}

function formOf(sheet, from = description) {
    return from.forms.find((f) => f.sheet === sheet);
}

function firstInput(form) {
    return form.sections.flatMap((s) => s.rows).find((r) => r.kind === 'input' && !r.options);
}

// What the page computes for `storage`'s inputs: the sheet and those it
// reads added, each with its kept inputs.
function computedFor(module, storage, sheet, from = description) {
    const engine = new WorkbookEngine(library, from, lookupSheets(from));
    engine.open(sheet, (names) => module.applyKeptTo(from, names, engine, storage));
    return engine;
}

function kept(sheet, texts) {
    return { [`kvarnel.workbook.${sheet}`]: JSON.stringify(texts) };
}

test('at the defaults, the answers the description carries', { skip }, async () => {
    const module = await pageLoad();
    for (const form of description.forms)
        assert.equal(module.keptAnswers(description, form, new MemoryStorage()), form.answers, form.sheet);
    // No storage at all (refused): the same.
    assert.equal(module.keptAnswers(description, formOf('Выход'), null), formOf('Выход').answers);
});

test('other inputs: nothing until computed and kept, then what the engine computed', { skip }, async () => {
    const form = formOf('Выход');
    const input = firstInput(form);
    const storage = new MemoryStorage(kept('Выход', { [input.cell]: '7' }));
    let module = await pageLoad();
    assert.equal(module.keptAnswers(description, form, storage), null);
    const engine = computedFor(module, storage, 'Выход');
    module.keepAnswers(description, form, engine, storage);
    const answers = module.answersOf(form, engine);
    assert.notDeepEqual(answers, form.answers, 'the input changes the answers');
    module = await pageLoad();
    assert.deepEqual(module.keptAnswers(description, form, storage), answers);
    // The inputs back at their defaults: the description's, and nothing kept.
    storage.removeItem('kvarnel.workbook.Выход');
    module = await pageLoad();
    module.keepAnswers(description, form, computedFor(module, storage, 'Выход'), storage);
    assert.equal(storage.getItem('kvarnel.workbook.answers.Выход'), null);
    assert.equal(module.keptAnswers(description, form, storage), form.answers);
});

test("a sheet's kept answers go stale with the inputs of the sheet it reads", { skip }, async () => {
    const price = formOf('Цена');
    const input = firstInput(formOf('Выход'));
    const storage = new MemoryStorage(kept('Выход', { [input.cell]: '7' }));
    let module = await pageLoad();
    module.keepAnswers(description, price, computedFor(module, storage, 'Цена'), storage);
    module = await pageLoad();
    assert.ok(module.keptAnswers(description, price, storage));
    // Выход typed into again (on another load): Цена is computed anew.
    storage.setItem('kvarnel.workbook.Выход', JSON.stringify({ [input.cell]: '8' }));
    module = await pageLoad();
    assert.equal(module.keptAnswers(description, price, storage), null);
    // And at Выход's defaults, the description's answers for Цена, not those kept.
    storage.removeItem('kvarnel.workbook.Выход');
    module = await pageLoad();
    assert.equal(module.keptAnswers(description, price, storage), price.answers);
});

test('answers kept for another version, damaged or incomplete are not shown', { skip }, async () => {
    const form = formOf('Разбавление');
    const input = firstInput(form);
    const storage = new MemoryStorage(kept('Разбавление', { [input.cell]: '3' }));
    let module = await pageLoad();
    module.keepAnswers(description, form, computedFor(module, storage, 'Разбавление'), storage);
    const entry = storage.getItem('kvarnel.workbook.answers.Разбавление');
    assert.ok(entry);
    const newer = { ...description, version: 'ffffffffffffffff' };
    module = await pageLoad();
    assert.equal(module.keptAnswers(newer, formOf('Разбавление', newer), storage), null);
    const { key, answers } = JSON.parse(entry);
    const damaged = [
        '{"key":', 'null', '[]', JSON.stringify({ key }), JSON.stringify({ key, answers: 5 }),
        JSON.stringify({ key, answers: Object.fromEntries(Object.entries(answers).slice(1)) }),
    ];
    for (const text of damaged) {
        storage.setItem('kvarnel.workbook.answers.Разбавление', text);
        module = await pageLoad();
        assert.equal(module.keptAnswers(description, form, storage), null, text);
    }
});

test('a storage that refuses writes keeps nothing and breaks nothing', { skip }, async () => {
    const form = formOf('Разбавление');
    const storage = new MemoryStorage(kept('Разбавление', { [firstInput(form).cell]: '3' }));
    const module = await pageLoad();
    const engine = computedFor(module, storage, 'Разбавление');
    storage.refusing = true;
    module.keepAnswers(description, form, engine, storage);
    assert.equal(module.keptAnswers(description, form, storage), null);
});
