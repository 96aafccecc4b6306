// SPDX-License-Identifier: GPL-3.0-or-later
// The section «Таблица выхода и цены»: the list of the workbook's
// calculation sheets and, chosen from it (the address's #fragment names the
// sheet), that sheet as a form. The description workbook.json and the
// engine's script hyperformula.full.min.js come with the page and are
// precached with it.

import { registerServiceWorker } from './offline.js';
import { WorkbookEngine, lookupSheets } from './engine.js';
import { applyKept, renderForm } from './form.js';

// One engine for the section, as one workbook: the tables first; each sheet
// added when it is first opened, the others while the page is idle, so
// that choosing one from the list only draws its form.
let engine = null;

function storage() {
    try {
        return globalThis.localStorage ?? null;
    } catch {
        return null; // storage refused: the forms compute, and keep nothing
    }
}

// The section's engine, with the tables alone.
export function startEngine(description) {
    engine = new WorkbookEngine(globalThis.HyperFormula, description, lookupSheets(description));
    return engine;
}

// Adds `sheet` and those it reads to the engine, each with its kept
// inputs, computed once.
function addSheet(description, sheet) {
    engine.open(sheet, (added) => {
        for (const name of added) {
            const form = description.forms.find((f) => f.sheet === name);
            if (form)
                applyKept(form, engine, storage());
        }
    });
}

// Adds the sheets not opened yet, one an idle moment, to the engine there
// is now (none to one started after it): those with the most formulas
// first, as the slowest to add when opened.
function addTheRest(description) {
    const idle = globalThis.requestIdleCallback ?? ((callback) => setTimeout(callback, 50));
    const working = engine;
    const formulas = (form) => description.sheets.find((s) => s.name === form.sheet).cells
        .flat().filter((cell) => cell && typeof cell === 'object').length;
    const order = [...description.forms].sort((a, b) => formulas(b) - formulas(a));
    const next = () => {
        const form = order.find((f) => !engine.has(f.sheet));
        if (!form || engine !== working)
            return;
        addSheet(description, form.sheet);
        idle(next);
    };
    idle(next);
}

// Opens the sheet named `sheet` (a calculation sheet), or the first one.
export function openSheet(description, sheet) {
    const form = description.forms.find((f) => f.sheet === sheet) ?? description.forms[0];
    const main = document.getElementById('sheet');
    addSheet(description, form.sheet);
    renderForm(main, form, engine, storage(), { ok: description.ok });
    for (const link of document.querySelectorAll('#sheets a'))
        if (link.dataset.sheet === form.sheet)
            link.setAttribute('aria-current', 'page');
        else
            link.removeAttribute('aria-current');
    // On a phone the list folds away once a sheet is chosen, so that the
    // sheet starts at the top; on a desktop it stays beside the sheet.
    const list = document.getElementById('sheet-list');
    const narrow = globalThis.matchMedia?.('(max-width: 699px)').matches ?? false;
    list.open = !narrow || !sheet;
    list.querySelector('summary').textContent = `Листы таблицы: ${form.sheet}`;
    document.title = `${form.sheet} — Таблица выхода и цены — Кварнел`;
    return form.sheet;
}

function sheetFromAddress() {
    return decodeURIComponent(location.hash.slice(1));
}

export async function start() {
    const response = await fetch('workbook.json');
    if (!response.ok)
        throw new Error(`workbook.json: ${response.status}`);
    const description = await response.json();
    const list = document.querySelector('#sheets ul');
    list.replaceChildren(...description.forms.map((form) => {
        const item = document.createElement('li');
        const link = document.createElement('a');
        link.href = `#${encodeURIComponent(form.sheet)}`;
        link.dataset.sheet = form.sheet;
        link.textContent = form.sheet;
        link.title = form.title;
        item.append(link);
        return item;
    }));
    startEngine(description);
    window.addEventListener('hashchange', () => {
        openSheet(description, sheetFromAddress());
        document.getElementById('sheet').scrollIntoView({ block: 'start' });
    });
    openSheet(description, sheetFromAddress());
    addTheRest(description);
    document.documentElement.dataset.ready = 'true';
    return description;
}

// Reached directly too (a bookmark, the home screen): the site is kept
// for use offline from here as from the window's page.
registerServiceWorker();
start().catch((error) => {
    const main = document.getElementById('sheet');
    main.textContent = `Таблицу не удалось открыть: ${error.message}`;
    document.documentElement.dataset.ready = 'failed';
});
