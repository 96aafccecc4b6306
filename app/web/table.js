// The table button (BitBtn1): on the web it offers the workbook tv_z.xls,
// the same file as the desktop's, to open or save, so that a phone hands it
// to its spreadsheet application. The one place a press of the button is
// handled, so that more (a section of the page) can be added here.

export const workbookFile = 'tv_z.xls';

export function BitBtn1Click() {
    const link = document.createElement('a');
    link.href = workbookFile;
    link.download = workbookFile;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
}
