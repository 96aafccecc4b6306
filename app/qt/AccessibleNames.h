// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kvarnel {

class TForm1;

// Gives the controls of the window the names a screen reader reads out,
// made from the texts the window shows: an entry field is named by its
// label and unit ("Объём, литр"), a result label is read as the result it
// shows with its heading as its label, a button by its caption; the window
// is a frame named by its caption, the picture an image saying what it
// shows. Nothing visible changes.
void NameControlsForScreenReaders(TForm1 &form);

} // namespace kvarnel
