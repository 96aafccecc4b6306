// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation sheet of the workbook as a form: its inputs, answers,
// status and workings, each element marked with the cell it mirrors
// (data-cell="Лист!B7"), computed by the workbook's engine as the user
// types. The inputs are kept on the device, one set a sheet, as a saved
// workbook keeps them, and the answers computed for them, shown at once
// when the sheet is next opened.

import { sheetsNeeded } from './engine.js';

const STORAGE_PREFIX = 'kvarnel.workbook.';

// A number as the workbook shows it: the sheet's decimals, the comma.
export function shown(value, decimals) {
    if (typeof value === 'number') {
        const text = decimals === null || decimals === undefined
            ? String(value) : value.toFixed(decimals);
        return text.replace('.', ',');
    }
    if (typeof value === 'boolean')
        return value ? 'ИСТИНА' : 'ЛОЖЬ';
    if (value === null || value === undefined)
        return '';
    if (typeof value === 'object')
        return value.error; // never on a sheet: its checks stand before every formula
    return value;
}

// What an input's cell holds as the user would type it back.
function typedText(value) {
    if (value === null || value === undefined)
        return '';
    return typeof value === 'number' ? String(value).replace('.', ',') : String(value);
}

function element(tag, attributes = {}, ...children) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
        if (value === undefined || value === null || value === false)
            continue;
        if (name === 'text')
            node.textContent = value;
        else if (name === 'className')
            node.className = value;
        else
            node.setAttribute(name, value === true ? '' : value);
    }
    node.append(...children.filter((child) => child !== null && child !== undefined));
    return node;
}

function storageKey(form) {
    return STORAGE_PREFIX + form.sheet;
}

function loadKept(form, storage) {
    try {
        const kept = JSON.parse(storage?.getItem(storageKey(form)) ?? 'null');
        return kept && typeof kept === 'object' ? kept : {};
    } catch {
        return {};
    }
}

function keep(form, storage, typed) {
    try {
        storage?.setItem(storageKey(form), JSON.stringify(typed));
    } catch {
        // A full or refused storage keeps nothing; the form still computes.
    }
}

// What each sheet's inputs hold, as typed: kept in `storage`, or their
// defaults; one object a sheet, which its form changes as the user types.
const typedBySheet = new Map();

// Each input of `form` as its default is typed: { cell: text }.
function defaultTexts(form) {
    return Object.fromEntries(form.sections.flatMap((s) => s.rows).filter((row) => row.kind === 'input')
        .map((row) => [row.cell, typedText(row.default)]));
}

function typedTexts(form, storage) {
    if (typedBySheet.has(form.sheet))
        return typedBySheet.get(form.sheet);
    const kept = loadKept(form, storage);
    const texts = defaultTexts(form);
    for (const cell of Object.keys(texts))
        if (Object.hasOwn(kept, cell))
            texts[cell] = String(kept[cell]);
    typedBySheet.set(form.sheet, texts);
    return texts;
}

// Types the inputs of `form`'s sheet into `engine` as kept in `storage`, or
// their defaults. Inside a batch already (the engine adding the sheet), it
// joins it.
function applyKept(form, engine, storage) {
    const texts = typedTexts(form, storage);
    const typeAll = () => {
        for (const [cell, text] of Object.entries(texts))
            engine.type(form.sheet, cell, text);
    };
    if (engine.hf.isEvaluationSuspended())
        typeAll();
    else
        engine.hf.batch(typeAll);
}

// Types the kept inputs of each of the sheets `names` that is a form of
// `description`: for the sheets the engine adds, before their formulas are
// computed, so that a sheet another reads (Цена reads Выход) has its inputs
// before its own form is shown.
export function applyKeptTo(description, names, engine, storage) {
    for (const name of names) {
        const form = description.forms.find((f) => f.sheet === name);
        if (form)
            applyKept(form, engine, storage);
    }
}

// The cells a form shows computed: its answers, statuses and workings, and
// the units that are cells.
function shownCells(form) {
    return form.sections.flatMap((s) => s.rows).filter((row) => row.kind !== 'input')
        .flatMap((row) => (row.unit_cell ? [row.cell, row.unit_cell] : [row.cell]));
}

// What `form` shows, as `engine` computes it: { cell: value }.
export function answersOf(form, engine) {
    return Object.fromEntries(shownCells(form).map((cell) => [cell, engine.value(form.sheet, cell)]));
}

// The forms of the sheets that `sheet` reads, its own among them.
export function formsRead(description, sheet) {
    return sheetsNeeded(description, [sheet])
        .map((name) => description.forms.find((f) => f.sheet === name)).filter(Boolean);
}

// A sheet's answers are kept with the inputs they were computed from, those
// of the sheet and of every sheet it reads, and the workbook's version: as
// a saved workbook keeps its cells' values, so that a sheet is shown at
// once when opened, before the engine has computed it again. Those at the
// defaults come with the description.
function answersKey(description, forms, storage) {
    return JSON.stringify([description.version,
        ...forms.map((form) => [form.sheet, typedTexts(form, storage)])]);
}

function defaultsKey(description, forms) {
    return JSON.stringify([description.version, ...forms.map((form) => [form.sheet, defaultTexts(form)])]);
}

function answersStorageKey(form) {
    return `${STORAGE_PREFIX}answers.${form.sheet}`;
}

// The answers of `form` as last computed for the inputs there are now, or
// null.
export function keptAnswers(description, form, storage) {
    const forms = formsRead(description, form.sheet);
    const key = answersKey(description, forms, storage);
    let answers = null;
    if (key === defaultsKey(description, forms)) {
        answers = form.answers;
    } else {
        try {
            const kept = JSON.parse(storage?.getItem(answersStorageKey(form)) ?? 'null');
            if (kept?.key === key)
                answers = kept.answers;
        } catch {
            // nothing usable kept: the sheet is computed
        }
    }
    const complete = answers && typeof answers === 'object'
        && shownCells(form).every((cell) => Object.hasOwn(answers, cell));
    return complete ? answers : null;
}

// Keeps what `engine` computes for `form` now, where it is not the
// defaults' (those come with the description).
export function keepAnswers(description, form, engine, storage) {
    const forms = formsRead(description, form.sheet);
    const key = answersKey(description, forms, storage);
    try {
        if (key === defaultsKey(description, forms))
            storage?.removeItem(answersStorageKey(form));
        else
            storage?.setItem(answersStorageKey(form), JSON.stringify({ key, answers: answersOf(form, engine) }));
    } catch {
        // A full or refused storage keeps nothing; the sheet is computed when opened.
    }
}

// Renders `form` into `container`, computed by `engine`; inputs kept in
// `storage` (localStorage, or none). Until `engine` has the sheet, it shows
// `answers` (as keptAnswers() gives them); `ensure()` adds the sheet to the
// engine, called before anything is typed into it; `computed()` is called
// after each recompute. Gives the function that recomputes, which shows
// the engine's values once it has the sheet.
export function renderForm(container, form, engine, storage,
    { ok, answers = null, ensure = () => {}, computed = () => {} }) {
    const sheet = form.sheet;
    const id = (cell) => `cell-${form.sheet.replace(/[^0-9A-Za-zА-яЁё]/g, '_')}-${cell}`;
    const outputs = [];
    const inputs = [];
    const texts = typedTexts(form, storage);
    const valueOf = (cell) => (answers && !engine.has(sheet) ? answers[cell] : engine.value(sheet, cell));

    const title = element('h2', { id: 'sheet-title', text: form.title });
    const notes = element('details', { className: 'notes' },
        element('summary', { text: 'Пояснения' }),
        ...form.notes.map((note) => element('p', { text: note })));

    function resultRow(row) {
        const value = element('output', {
            className: row.kind === 'status' ? 'status' : 'value',
            'data-cell': `${sheet}!${row.cell}`,
            id: id(row.cell),
            'aria-live': row.kind === 'status' ? 'polite' : null,
            role: row.kind === 'status' ? 'status' : null,
        });
        const unit = element('span', {
            className: 'unit', text: row.unit ?? '',
            'data-cell': row.unit_cell ? `${sheet}!${row.unit_cell}` : null,
        });
        outputs.push({ row, value, unit });
        const label = element('span', { className: 'label', id: `${id(row.cell)}-label`, text: row.label });
        value.setAttribute('aria-labelledby', label.id);
        return element('div', { className: `row ${row.kind}` }, label,
            element('span', { className: 'answer' }, value, row.kind === 'status' ? null : unit),
            row.note ? element('span', { className: 'note', text: row.note }) : null);
    }

    function inputRow(row) {
        const field = row.options
            ? element('select', { id: id(row.cell), 'data-cell': `${sheet}!${row.cell}` },
                ...row.options.map((option) => element('option', { value: option, text: option })))
            : element('input', {
                id: id(row.cell), type: 'text', inputmode: 'decimal', autocomplete: 'off',
                spellcheck: 'false', 'data-cell': `${sheet}!${row.cell}`,
            });
        const help = row.help ? element('span', { className: 'note', id: `${id(row.cell)}-help`, text: row.help }) : null;
        if (help)
            field.setAttribute('aria-describedby', help.id);
        const unitText = row.unit ? `, ${row.unit}` : '';
        field.setAttribute('aria-label', row.label + unitText);
        inputs.push({ row, field });
        return element('div', { className: 'row input' },
            element('label', { className: 'label', for: id(row.cell), text: row.label }),
            element('span', { className: 'answer' }, field,
                element('span', { className: 'unit', text: row.unit ?? '' })),
            help);
    }

    const sections = form.sections.map((section, index) => {
        const rows = section.rows.map((row) => (row.kind === 'input' ? inputRow(row) : resultRow(row)));
        const heading = element('h3', { text: section.heading });
        if (index === form.sections.length - 1 && section.rows.every((r) => r.kind !== 'input'))
            return element('details', { className: 'workings' },
                element('summary', { text: section.heading }), ...rows);
        return element('section', { className: 'part' }, heading, ...rows);
    });

    const restore = element('button', { type: 'button', className: 'restore', text: 'Вернуть исходные данные' });
    // On a phone the inputs are below the answers: the first status that
    // is not «в порядке» (or the first one) stays in sight at the bottom
    // while typing. The status rows themselves are what is announced.
    const bar = element('p', { className: 'status-bar', 'aria-hidden': 'true' });

    // Only what changed is written: the engine's values replacing the kept
    // ones are most often the same.
    const write = (node, text) => {
        if (node.textContent !== text)
            node.textContent = text;
    };

    function recompute() {
        let failed = null;
        for (const { row, value, unit } of outputs) {
            const computedValue = valueOf(row.cell);
            write(value, shown(computedValue, row.decimals));
            // The number as computed, for checking against the spreadsheet's
            // cell; the text shows the sheet's decimals.
            if (typeof computedValue === 'number')
                value.dataset.value = String(computedValue);
            else
                delete value.dataset.value;
            if (row.kind === 'status') {
                value.classList.toggle('failed', computedValue !== ok);
                if (computedValue !== ok && failed === null)
                    failed = value.textContent;
            }
            if (row.unit_cell)
                write(unit, shown(valueOf(row.unit_cell)));
        }
        write(bar, failed ?? ok);
        bar.classList.toggle('failed', failed !== null);
        if (engine.has(sheet))
            computed();
    }

    function show({ row, field }, text) {
        field.value = text;
        if (row.options && field.value !== text) {
            // A kept text that is not on the list: shown as the sheet would have it.
            field.append(element('option', { value: text, text }));
            field.value = text;
        }
    }

    for (const input of inputs) {
        show(input, texts[input.row.cell]);
        input.field.addEventListener(input.row.options ? 'change' : 'input', () => {
            texts[input.row.cell] = input.field.value;
            keep(form, storage, texts);
            ensure();
            engine.type(sheet, input.row.cell, input.field.value);
            recompute();
        });
    }
    restore.addEventListener('click', () => {
        ensure();
        engine.hf.batch(() => {
            for (const input of inputs) {
                texts[input.row.cell] = typedText(input.row.default);
                show(input, texts[input.row.cell]);
                engine.type(sheet, input.row.cell, texts[input.row.cell]);
            }
        });
        try {
            storage?.removeItem(storageKey(form));
        } catch {
            // nothing kept, nothing to remove
        }
        recompute();
    });

    container.replaceChildren(title, notes, ...sections, restore, bar);
    recompute();
    return recompute;
}
