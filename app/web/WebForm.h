// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's fields and result labels as the web page holds them, for the
// click handlers of app/ClickHandlers.h. The page hands the fields' texts
// over before a press and applies what the press gives back: the captions
// written and the box asked for. Nothing here needs a browser, so the tests
// run it under node like the number layer.
//
//   WebForm form;
//   form.SetFieldText(1, u"10");
//   form.SetFieldText(2, u"40");
//   form.Click(1).captions  // {{3, "4  лит."}, {4, "200  мл."}}
//   form.SetFieldText(3, u"");
//   form.Click(3).dialog    // {MissingData, "Введи данные!", "КВАРНЕЛ!"}

#include "numbers/dialogs/web/MessageDialogs.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kvarnel {

class WebForm {
public:
    // The controls the handlers name, by the number in their form name.
    static constexpr int Edit1 = 1, Edit2 = 2, Edit3 = 3, Edit4 = 4, Edit5 = 5, Edit6 = 6,
                         Edit7 = 7, Edit8 = 8, Edit9 = 9, Edit10 = 10;
    static constexpr int Label3 = 3, Label4 = 4, Label7 = 7, Label13 = 13, Label14 = 14,
                         Label30 = 30;

    // What one press did: the result labels it wrote, in order, and the box
    // the page is to show (kind None for none).
    struct Outcome {
        std::vector<std::pair<int, std::u16string>> captions;
        DialogRequest dialog;
    };

    // Every field holds "0", as in the form.
    WebForm();

    // Edit1 to Edit10; another number is ignored.
    void SetFieldText(int field, std::u16string text);

    // A press of Button1, Button3, Button4 or Button5 (the calculate
    // buttons), through the event dispatch; another number does nothing.
    Outcome Click(int button);

    // The handlers' side.
    std::u16string FieldText(int field) const;
    void SetCaption(int label, const std::u16string &caption);

private:
    std::array<std::u16string, 10> fields_;
    std::vector<std::pair<int, std::u16string>> captions_;
};

} // namespace kvarnel
