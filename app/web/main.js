// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: the controls wired, the module loaded, the service
// worker that keeps the site for use offline registered. When the first
// calculation is possible, the mark "kvarnel-ready" is set; once Edit1 has
// the focus as well, <html> gets data-ready.

import { loadKvarnel } from './kvarnel-module.js';
import { attachKeyFilter } from './key-filter.js';
import { showDialog, dialogOpen } from './dialogs.js';
import { BitBtn1Click } from './table.js';
import { registerServiceWorker } from './offline.js';

// Each calculate button with the fields its handler reads.
const calculateButtons = new Map([
    [1, [1, 2]],
    [3, [3]],
    [4, [4, 5, 6]],
    [5, [7, 8, 9, 10]],
]);

const control = (name) => document.getElementById(name);
let kvarnel = null;

function press(button) {
    if (!kvarnel || dialogOpen())
        return;
    const fields = calculateButtons.get(button).map((field) => [field, control(`Edit${field}`).value]);
    const { captions, dialog } = kvarnel.click(button, fields);
    for (const { label, caption } of captions)
        control(`Label${label}`).textContent = caption;
    showDialog(dialog);
}

function placePicture() {
    const view = control('Image1');
    const picture = view.querySelector('img');
    const desktop = window.matchMedia('(min-width: 700px)').matches;
    if (!desktop) {
        picture.removeAttribute('style');
        return;
    }
    const place = kvarnel.placePicture(picture.naturalWidth || picture.width,
        picture.naturalHeight || picture.height, view.clientWidth, view.clientHeight);
    Object.assign(picture.style, {
        left: `${place.left}px`, top: `${place.top}px`,
        width: `${place.width}px`, height: `${place.height}px`, objectFit: 'fill',
    });
}

// The table button's glyph and caption, by the desktop's rule; on a phone
// the style centres them.
function placeGlyph() {
    const button = control('BitBtn1');
    const glyph = button.querySelector('.glyph');
    const caption = button.querySelector('.caption');
    const desktop = window.matchMedia('(min-width: 700px)').matches;
    button.classList.toggle('placed', desktop);
    if (!desktop) {
        glyph.removeAttribute('style');
        caption.removeAttribute('style');
        return;
    }
    const box = caption.getBoundingClientRect();
    const place = kvarnel.placeGlyph({ width: button.clientWidth, height: button.clientHeight },
        { width: glyph.width, height: glyph.height },
        { width: Math.ceil(box.width), height: Math.ceil(box.height) }, caption.textContent ? 4 : 0);
    Object.assign(glyph.style, { left: `${place.glyph.left}px`, top: `${place.glyph.top}px` });
    Object.assign(caption.style, { left: `${place.caption.left}px`, top: `${place.caption.top}px` });
}

function placeDecoration() {
    placePicture();
    placeGlyph();
}

// Tab and Shift+Tab wrap around at the ends of the form's tab order, as in
// the window: from BitBtn1 to Edit1 and back. (F6 or Ctrl+L still reach the
// browser's own controls.)
function wrapTabOrder() {
    const first = control('Edit1');
    const last = control('BitBtn1');
    const wrap = (from, to, backward) => from.addEventListener('keydown', (event) => {
        if (event.key !== 'Tab' || event.shiftKey !== backward || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        to.focus();
        if (to.select)
            to.select();
    });
    wrap(last, first, false);
    wrap(first, last, true);
}

function wire() {
    wrapTabOrder();
    for (let field = 1; field <= 10; ++field)
        attachKeyFilter(control(`Edit${field}`), () => kvarnel && kvarnel.filterKey);
    for (const button of calculateButtons.keys())
        control(`Button${button}`).addEventListener('click', () => press(button));
    control('BitBtn1').addEventListener('click', () => BitBtn1Click());
    // ВЫХОД: an installed app's window closes; a browser's tab that the
    // page did not open stays as it is.
    control('Button2').addEventListener('click', () => window.close());
}

async function start() {
    wire();
    kvarnel = await loadKvarnel();
    // The first calculation is possible from here: the module is
    // instantiated and every control wired to it.
    performance.mark('kvarnel-ready');
    // As the window opens: Edit1 has the focus, its text selected.
    const first = control('Edit1');
    first.focus();
    first.select();
    document.documentElement.dataset.ready = 'true';
    // The picture and the glyph are placed once the calculators are ready,
    // and again when the fonts have come.
    placeDecoration();
    window.matchMedia('(min-width: 700px)').addEventListener('change', placeDecoration);
    document.fonts.ready.then(placeDecoration);
    registerServiceWorker();
}

start();
