// SPDX-License-Identifier: GPL-3.0-or-later
// The number layer's two boxes as modal <dialog> elements: the missing-data
// message and the standard error dialog, each with its caption, its text
// and one OK button. While one is open the rest of the page is inert; Enter
// (on OK) and Esc close it, and the focus goes back where it was.

import { DialogKind } from './kvarnel-module.js';

// Tab stays on the one button, as in a message box, instead of leaving the
// page for the browser's own controls.
function keepFocus(event) {
    if (event.key === 'Tab') {
        event.preventDefault();
        event.currentTarget.querySelector('.ok').focus();
    }
}

for (const id of ['MissingDataMessage', 'ErrorDialog'])
    document.getElementById(id)?.addEventListener('keydown', keepFocus);

export function showDialog({ kind, text, caption }) {
    const dialog = document.getElementById(
        kind === DialogKind.Error ? 'ErrorDialog' : 'MissingDataMessage');
    if (!dialog || kind === DialogKind.None)
        return Promise.resolve();
    const focused = document.activeElement;
    dialog.querySelector('.caption').textContent = caption;
    dialog.querySelector('.text').textContent = text;
    return new Promise((resolve) => {
        dialog.addEventListener('close', () => {
            if (focused && focused.isConnected && typeof focused.focus === 'function')
                focused.focus();
            resolve();
        }, { once: true });
        dialog.showModal();
        dialog.querySelector('.ok').focus();
    });
}

// Whether a box is open: the page takes no other input meanwhile.
export function dialogOpen() {
    return document.querySelector('dialog[open]') !== null;
}
