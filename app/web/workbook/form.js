// SPDX-License-Identifier: GPL-3.0-or-later
// A calculation sheet of the workbook as a form: its inputs, answers,
// status and workings, each element marked with the cell it mirrors
// (data-cell="Лист!B7"), computed by the workbook's engine as the user
// types. The inputs are kept on the device, one set a sheet, as a saved
// workbook keeps them.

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

// Sets the inputs of `form`'s sheet in `engine` as kept in `storage`, or to
// their defaults: for a sheet that another reads (Цена reads Выход) before
// its own form is shown.
// Inside a batch already (the engine adding the sheet), it joins it.
export function applyKept(form, engine, storage) {
    const kept = loadKept(form, storage);
    const texts = {};
    const typeAll = () => {
        for (const row of form.sections.flatMap((s) => s.rows)) {
            if (row.kind !== 'input')
                continue;
            texts[row.cell] = Object.hasOwn(kept, row.cell) ? String(kept[row.cell]) : typedText(row.default);
            engine.type(form.sheet, row.cell, texts[row.cell]);
        }
    };
    if (engine.hf.isEvaluationSuspended())
        typeAll();
    else
        engine.hf.batch(typeAll);
    typedBySheet.set(form.sheet, texts);
}

// What each sheet's inputs hold in the engine, as typed.
const typedBySheet = new Map();

// Renders `form` into `container`, computed by `engine`; inputs kept in
// `storage` (localStorage, or none). Gives the function that recomputes.
export function renderForm(container, form, engine, storage, { ok }) {
    const sheet = form.sheet;
    const id = (cell) => `cell-${form.sheet.replace(/[^0-9A-Za-zА-яЁё]/g, '_')}-${cell}`;
    const outputs = [];
    const inputs = [];
    if (!typedBySheet.has(sheet))
        applyKept(form, engine, storage);
    const texts = typedBySheet.get(sheet);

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

    function recompute() {
        let failed = null;
        for (const { row, value, unit } of outputs) {
            const computed = engine.value(sheet, row.cell);
            value.textContent = shown(computed, row.decimals);
            // The number as computed, for checking against the spreadsheet's
            // cell; the text shows the sheet's decimals.
            if (typeof computed === 'number')
                value.dataset.value = String(computed);
            else
                delete value.dataset.value;
            if (row.kind === 'status') {
                value.classList.toggle('failed', computed !== ok);
                if (computed !== ok && failed === null)
                    failed = value.textContent;
            }
            if (row.unit_cell)
                unit.textContent = shown(engine.value(sheet, row.unit_cell));
        }
        bar.textContent = failed ?? ok;
        bar.classList.toggle('failed', failed !== null);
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
            engine.type(sheet, input.row.cell, input.field.value);
            recompute();
            keep(form, storage, texts);
        });
    }
    restore.addEventListener('click', () => {
        engine.hf.batch(() => {
            for (const input of inputs) {
                texts[input.row.cell] = typedText(input.row.default);
                show(input, texts[input.row.cell]);
                engine.type(sheet, input.row.cell, texts[input.row.cell]);
            }
        });
        recompute();
        try {
            storage?.removeItem(storageKey(form));
        } catch {
            // nothing kept, nothing to remove
        }
    });

    container.replaceChildren(title, notes, ...sections, restore, bar);
    recompute();
    return recompute;
}
