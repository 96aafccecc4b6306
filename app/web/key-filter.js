// SPDX-License-Identifier: GPL-3.0-or-later
// Every character typed into an entry field passes NumericKeyFilter (from
// the module) before the field takes it; a full stop, the decimal key of a
// phone's keypad, is typed as the comma. Pasted or dropped text is not
// filtered: the readers judge it when a button is pressed.

const typedInputs = new Set(['insertText', 'insertCompositionText']);

// The typed text as the field is to take it, one UTF-16 unit at a time, as
// the desktop's key events bring them.
export function filterTyped(text, filterKey) {
    let kept = '';
    for (let i = 0; i < text.length; ++i)
        kept += filterKey(text[i] === '.' ? ',' : text[i]);
    return kept;
}

function insert(field, text) {
    // execCommand keeps the field's undo history; where it is gone, the
    // text goes in by hand, with the input event a field gives.
    if (text === '')
        return;
    if (!document.execCommand || !document.execCommand('insertText', false, text)) {
        field.setRangeText(text, field.selectionStart, field.selectionEnd, 'end');
        field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: text }));
    }
}

// getFilter() gives the module's filter, or null until the module is ready
// (no character is entered before).
export function attachKeyFilter(field, getFilter) {
    let inserting = false;
    field.addEventListener('beforeinput', (event) => {
        if (inserting || !typedInputs.has(event.inputType) || event.data === null)
            return;
        const filterKey = getFilter();
        const kept = filterKey ? filterTyped(event.data, filterKey) : '';
        if (kept === event.data)
            return;
        if (!event.cancelable)
            return; // a composition, mended when it ends
        event.preventDefault();
        inserting = true;
        try {
            insert(field, kept);
        } finally {
            inserting = false;
        }
    });

    // A composition (a phone's keyboard may compose even digits) cannot be
    // stopped while it runs: what it leaves is filtered at its end.
    let before = null;
    field.addEventListener('compositionstart', () => {
        before = { value: field.value, start: field.selectionStart, end: field.selectionEnd };
    });
    field.addEventListener('compositionend', (event) => {
        if (!before)
            return;
        const filterKey = getFilter();
        const composed = event.data || '';
        const kept = filterKey ? filterTyped(composed, filterKey) : '';
        if (kept !== composed) {
            field.value = before.value.slice(0, before.start) + kept + before.value.slice(before.end);
            const caret = before.start + kept.length;
            field.setSelectionRange(caret, caret);
        }
        before = null;
    });
}
