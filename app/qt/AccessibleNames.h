#pragma once

class TForm1;

// Gives the controls of the window the names a screen reader reads out,
// made from the texts the window shows: an entry field is named by its
// label and unit ("Объём, литр"), a result label by its heading, a button
// by its caption. Nothing visible changes.
void NameControlsForScreenReaders(TForm1 &form);
