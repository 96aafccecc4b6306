// SPDX-License-Identifier: GPL-3.0-or-later
// The section «Таблица выхода и цены»: the list of the workbook's
// calculation sheets and, chosen from it (the address's #fragment names the
// sheet), that sheet as a form. The description workbook.json and the
// engine's script hyperformula.full.min.js come with the page and are
// precached with it.

import { registerServiceWorker } from './offline.js';
import { WorkbookEngine, lookupSheets } from './engine.js';
import { applyKeptTo, formsRead, keepAnswers, keptAnswers, renderForm } from './form.js';

// One engine for the section, as one workbook: the tables first; each sheet
// added when it is first opened, the others a few cells at a time while
// the page is idle, so that choosing one from the list only draws its form.
let engine = null;
// The description the section works from.
let working = null;
// The engine whose sheets not opened yet are added while the page is idle.
let idleEngine = null;
// The sheet on screen shown with its kept answers until the engine has it:
// { engine, sheet, recompute, resolve }, or null.
let pending = null;
let computing = Promise.resolve();
// The keeping of answers asked for and not done yet, or null: done at once
// when the page is left.
let keepLater = null;

// How long each step of adding a sheet may take, so that a key typed
// meanwhile waits little: a formula or a few, seldom more than 10 ms on a
// slow phone.
const STEP_MS = 8;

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

// Settles once the sheet last opened is computed by the engine.
export function computed() {
    return computing;
}

// Once sheets are added: their answers kept, and the sheet on screen, where
// it was one of them, shown as computed.
function whenAdded(description, target) {
    return (names) => {
        for (const name of names) {
            const form = description.forms.find((f) => f.sheet === name);
            if (form)
                keepAnswers(description, form, target, storage());
        }
        if (pending && pending.engine === target && target.has(pending.sheet)) {
            const shown = pending;
            pending = null;
            shown.recompute();
            shown.resolve();
        }
    };
}

// Adds `sheet` and those it reads to the engine at once, each with its kept
// inputs, computed once.
function addSheet(description, sheet) {
    const target = engine;
    const added = target.open(sheet, (names) => applyKeptTo(description, names, target, storage()));
    whenAdded(description, target)(added);
}

// The next sheet to add while idle, of those not opened yet: first those
// with no answers kept for their inputs (the slowest to open), each time
// the one with the most formulas.
function nextIdle(description) {
    const formulas = (form) => description.sheets.find((s) => s.name === form.sheet).cells
        .flat().filter((cell) => cell && typeof cell === 'object').length;
    const unkept = (form) => (keptAnswers(description, form, storage()) ? 0 : 1);
    return description.forms.filter((f) => !engine.has(f.sheet) && !engine.isAdding(f.sheet))
        .map((form) => ({ form, unkept: unkept(form), formulas: formulas(form) }))
        .sort((a, b) => b.unkept - a.unkept || b.formulas - a.formulas)[0]?.form.sheet ?? null;
}

// One step of adding: the sheet on screen first, else (while idle) the next
// not opened yet; then the next step asked for.
function work(deadline) {
    const target = engine;
    if (!target || !working)
        return;
    if (!target.adding) {
        const sheet = pending?.engine === target && !target.has(pending.sheet) ? pending.sheet
            : idleEngine === target ? nextIdle(working) : null;
        if (!sheet)
            return;
        target.startAdding(sheet, (names) => applyKeptTo(working, names, target, storage()),
            whenAdded(working, target));
    }
    const until = performance.now() + Math.min(STEP_MS, deadline?.timeRemaining() ?? STEP_MS);
    target.step(() => performance.now() < until);
    schedule();
}

// The sheet on screen is added in tasks one after another (a message to
// itself: timers nested deeper wait 4 ms each), the others in idle time.
const channel = new MessageChannel();
let soonAsked = false;
let idleAsked = false;
channel.port1.onmessage = () => {
    soonAsked = false;
    work(null);
};

function schedule() {
    if (pending) {
        if (!soonAsked) {
            soonAsked = true;
            channel.port2.postMessage(null);
        }
    } else if (idleEngine === engine && !idleAsked) {
        idleAsked = true;
        const idle = globalThis.requestIdleCallback ?? ((callback) => setTimeout(() => callback(null), 50));
        idle((deadline) => {
            idleAsked = false;
            work(deadline);
        });
    }
}

// Adds the sheets not opened yet while the page is idle, to the engine
// there is now (none to one started after it).
function addTheRest(description) {
    working = description;
    idleEngine = engine;
    schedule();
}

// Opens the sheet named `sheet` (a calculation sheet), or the first one.
// A sheet the engine has not added yet is shown at once with the answers
// kept for its inputs, where there are any, and added after the frame that
// shows it, a few cells a task (at once if something is typed into it);
// with none kept, it is added first.
export function openSheet(description, sheet) {
    working = description;
    const form = description.forms.find((f) => f.sheet === sheet) ?? description.forms[0];
    const main = document.getElementById('sheet');
    pending?.resolve();
    pending = null;
    computing = Promise.resolve();
    const answers = engine.has(form.sheet) ? null : keptAnswers(description, form, storage());
    if (!answers)
        addSheet(description, form.sheet);
    const target = engine;
    const ensure = () => {
        if (!target.has(form.sheet))
            addSheet(description, form.sheet);
    };
    // What the sheet computes is kept, and what those that read it (Цена
    // reads Выход) compute now, where the engine has them: once the answers
    // are painted, once for keys typed in a row.
    const readers = description.forms.filter((other) => other !== form
        && formsRead(description, other.sheet).includes(form));
    let keepAsked = false;
    const keepAll = () => {
        keepAsked = false;
        if (keepLater === keepAll)
            keepLater = null;
        keepAnswers(description, form, target, storage());
        for (const reader of readers)
            if (target.has(reader.sheet))
                keepAnswers(description, reader, target, storage());
    };
    const keepSoon = () => {
        if (!keepAsked) {
            keepAsked = true;
            keepLater = keepAll;
            requestAnimationFrame(() => setTimeout(keepAll, 0));
        }
    };
    const recompute = renderForm(main, form, engine, storage(), {
        ok: description.ok, answers, ensure, computed: keepSoon,
    });
    if (answers) {
        computing = new Promise((resolve) => {
            pending = { engine: target, sheet: form.sheet, recompute, resolve };
        });
        requestAnimationFrame(() => schedule());
    }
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

// Leaving the page (or the phone putting it away) keeps what is still to keep.
addEventListener('pagehide', () => keepLater?.());
document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden')
        keepLater?.();
});

// Reached directly too (a bookmark, the home screen): the site is kept
// for use offline from here as from the window's page.
registerServiceWorker();
start().catch((error) => {
    const main = document.getElementById('sheet');
    main.textContent = `Таблицу не удалось открыть: ${error.message}`;
    document.documentElement.dataset.ready = 'failed';
});
