// SPDX-License-Identifier: GPL-3.0-or-later
// Completes the web page's description of the workbook with what each
// calculation sheet shows at its defaults, computed by the page's own
// engine (HyperFormula, the same script as the site's), and the
// description's version: the page shows those answers as soon as a sheet
// is opened, as a saved workbook shows its cells' values, and computes the
// sheet again in the next task.
//
//   node tools/workbook/web_answers.mjs SOURCE.json OUTPUT.json

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const require = createRequire(path.join(root, 'package.json'));
const library = require(path.join(root, 'node_modules/hyperformula/dist/hyperformula.full.min.js'));
const { WorkbookEngine, lookupSheets } = await import(path.join(root, 'app/web/workbook/engine.js'));
const { answersOf, applyKeptTo } = await import(path.join(root, 'app/web/workbook/form.js'));

const [source, output] = process.argv.slice(2);
if (!source || !output) {
    console.error('usage: web_answers.mjs SOURCE.json OUTPUT.json');
    process.exit(2);
}
const text = readFileSync(source, 'utf8');
const description = JSON.parse(text);
// The version names the sheets and forms, HyperFormula and the page's own
// code around it together: answers kept on a device for another version
// are not shown.
const digest = createHash('sha256').update(text);
for (const file of ['node_modules/hyperformula/dist/hyperformula.full.min.js', 'app/web/workbook/engine.js',
    'app/web/workbook/formula.js', 'app/web/workbook/form.js'])
    digest.update(readFileSync(path.join(root, file)));
description.version = digest.digest('hex').slice(0, 16);

// One workbook, as the page's, every input at its default (no storage).
const engine = new WorkbookEngine(library, description, lookupSheets(description));
for (const form of description.forms) {
    engine.open(form.sheet, (added) => applyKeptTo(description, added, engine, null));
    form.answers = answersOf(form, engine);
    const error = Object.entries(form.answers).find(([, value]) => value !== null && typeof value === 'object');
    if (error)
        throw new Error(`${form.sheet}!${error[0]} is an error value at the defaults: ${error[1].error}`);
}
writeFileSync(output, JSON.stringify(description));
