// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the calculate buttons do, for both front ends: which fields each
// reads, which labels it writes, and the missing-data message when a field
// is missing. A front end's form offers its controls under the form's names
// (Edit1, Label3, ...) and two calls on them:
//   std::u16string form.FieldText(field)
//   void form.SetCaption(label, const std::u16string &caption)
// and links its own ShowMissingDataMessage (numbers/dialogs/MessageDialogs.h).

#include "calc/FieldCalculations.h"
#include "numbers/dialogs/MessageDialogs.h"

namespace kvarnel {

template <class Form> void HeadsCutClick(Form &form)
{
    const auto captions = HeadsCutCaptions(form.FieldText(form.Edit1), form.FieldText(form.Edit2));
    if (!captions) {
        ShowMissingDataMessage();
        return;
    }
    form.SetCaption(form.Label3, (*captions)[0]);
    form.SetCaption(form.Label4, (*captions)[1]);
}

template <class Form> void RawSpiritHeadsClick(Form &form)
{
    const auto caption = RawSpiritHeadsCaption(form.FieldText(form.Edit3));
    if (!caption) {
        ShowMissingDataMessage();
        return;
    }
    form.SetCaption(form.Label7, *caption);
}

template <class Form> void DilutionClick(Form &form)
{
    const auto captions = DilutionCaptions(
        form.FieldText(form.Edit4), form.FieldText(form.Edit5), form.FieldText(form.Edit6));
    if (!captions) {
        ShowMissingDataMessage();
        return;
    }
    form.SetCaption(form.Label13, (*captions)[0]);
    form.SetCaption(form.Label14, (*captions)[1]);
}

template <class Form> void BlendStrengthClick(Form &form)
{
    const auto caption = BlendStrengthCaption(form.FieldText(form.Edit7),
        form.FieldText(form.Edit8), form.FieldText(form.Edit9), form.FieldText(form.Edit10));
    if (!caption) {
        ShowMissingDataMessage();
        return;
    }
    form.SetCaption(form.Label30, *caption);
}

} // namespace kvarnel
