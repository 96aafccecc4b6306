// The section «Таблица выхода и цены»: the list of the workbook's
// calculation sheets and, chosen from it (the address's #fragment names the
// sheet), that sheet as a form. The description workbook.json and the
// engine's script hyperformula.full.min.js come with the page and are
// precached with it.

import { WorkbookEngine } from './engine.js';
import { renderForm } from './form.js';

const engines = new Map();

function storage() {
    try {
        return globalThis.localStorage ?? null;
    } catch {
        return null; // storage refused: the forms compute, and keep nothing
    }
}

function engineFor(description, sheet, fresh) {
    if (fresh || !engines.has(sheet))
        engines.set(sheet, new WorkbookEngine(globalThis.HyperFormula, description, [sheet]));
    return engines.get(sheet);
}

// Opens the sheet named `sheet` (a calculation sheet), or the first one;
// with `fresh`, on an engine of its own even if the sheet was open before.
export function openSheet(description, sheet, { fresh = false } = {}) {
    const form = description.forms.find((f) => f.sheet === sheet) ?? description.forms[0];
    const main = document.getElementById('sheet');
    renderForm(main, form, engineFor(description, form.sheet, fresh), storage(), { ok: description.ok });
    for (const link of document.querySelectorAll('#sheets a'))
        link.toggleAttribute('aria-current', link.dataset.sheet === form.sheet);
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
    window.addEventListener('hashchange', () => openSheet(description, sheetFromAddress()));
    openSheet(description, sheetFromAddress());
    document.documentElement.dataset.ready = 'true';
    return description;
}

start().catch((error) => {
    const main = document.getElementById('sheet');
    main.textContent = `Таблицу не удалось открыть: ${error.message}`;
    document.documentElement.dataset.ready = 'failed';
});
