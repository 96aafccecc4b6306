// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly module (app/web/WebExports.cpp) as the page uses it: the
// key filter, a press of a calculate button with the fields' texts, and
// the picture's place. Texts cross as UTF-16 through the module's exchange
// buffer.

import createKvarnel from './kvarnel.js';

// The exchange buffer's first `length` characters, in slices, so that no
// call takes a huge pasted text as its arguments at once.
function readText(module, length) {
    const address = module._kvarnel_text_address() >> 1;
    // The view is taken afresh: the memory may have grown.
    const heap = module.HEAPU16;
    let text = '';
    for (let start = 0; start < length; start += 8192)
        text += String.fromCharCode.apply(null,
            heap.subarray(address + start, address + Math.min(length, start + 8192)));
    return text;
}

function writeText(module, text) {
    const address = module._kvarnel_text(text.length) >> 1;
    const heap = module.HEAPU16;
    for (let i = 0; i < text.length; ++i)
        heap[address + i] = text.charCodeAt(i);
}

export const DialogKind = Object.freeze({ None: 0, MissingData: 1, Error: 2 });

// The page's head starts compiling the module (window.kvarnelWasm) before
// the scripts are loaded; without it the module compiles itself.
function instantiateWasm(imports, receive) {
    window.kvarnelWasm
        .then((compiled) => WebAssembly.instantiate(compiled, imports))
        .then((instance) => receive(instance));
    return {};
}

export async function loadKvarnel() {
    const module = await createKvarnel(window.kvarnelWasm ? { instantiateWasm } : {});
    module._kvarnel_start();
    return {
        // NumericKeyFilter: the key as it is entered, or '' when dropped.
        filterKey(character) {
            const kept = module._kvarnel_filter_key(character.charCodeAt(0));
            return kept === 0 ? '' : String.fromCharCode(kept);
        },
        // A press of Button1, Button3, Button4 or Button5 with the fields'
        // texts (fields: Edit number -> text): the captions written
        // ([{ label, caption }], label the Label number) and the box.
        click(button, fields) {
            for (const [field, text] of fields) {
                writeText(module, text);
                module._kvarnel_set_field(field);
            }
            const count = module._kvarnel_click(button);
            const captions = [];
            for (let i = 0; i < count; ++i) {
                const label = module._kvarnel_caption_label(i);
                const length = module._kvarnel_caption_text(i);
                captions.push({ label, caption: readText(module, length) });
            }
            const kind = module._kvarnel_dialog_kind();
            let dialog = { kind };
            if (kind !== DialogKind.None) {
                const text = readText(module, module._kvarnel_dialog_text());
                const caption = readText(module, module._kvarnel_dialog_caption());
                dialog = { kind, text, caption };
            }
            return { captions, dialog };
        },
        placeGlyph(content, glyph, caption, spacing) {
            const address = module._kvarnel_place_glyph(content.width, content.height,
                glyph.width, glyph.height, caption.width, caption.height, spacing) >> 2;
            const [glyphLeft, glyphTop, captionLeft, captionTop] = module.HEAP32.subarray(address, address + 4);
            return { glyph: { left: glyphLeft, top: glyphTop }, caption: { left: captionLeft, top: captionTop } };
        },
        placePicture(width, height, viewWidth, viewHeight) {
            const address = module._kvarnel_place_picture(width, height, viewWidth, viewHeight) >> 2;
            const [left, top, placedWidth, placedHeight] = module.HEAP32.subarray(address, address + 4);
            return { left, top, width: placedWidth, height: placedHeight };
        },
    };
}
