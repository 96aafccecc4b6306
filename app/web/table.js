// SPDX-License-Identifier: GPL-3.0-or-later
// The table button (BitBtn1): on the web it opens the section «Таблица
// выхода и цены» (workbook.html), the workbook's calculation sheets as forms,
// which also offers the workbook tv_z.xls, the same file as the desktop's,
// to open or save, so that a phone can hand it to its spreadsheet
// application.

export const workbookFile = 'tv_z.xls';
export const workbookSection = 'workbook.html';

export function BitBtn1Click() {
    window.location.assign(workbookSection);
}
