// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web/WebForm.h"

#include "app/ClickHandlers.h"
#include "app/EventDispatch.h"

namespace kvarnel {

WebForm::WebForm()
{
    fields_.fill(u"0");
}

void WebForm::SetFieldText(int field, std::u16string text)
{
    if (field >= Edit1 && field <= Edit10)
        fields_[static_cast<std::size_t>(field - Edit1)] = std::move(text);
}

std::u16string WebForm::FieldText(int field) const
{
    return fields_.at(static_cast<std::size_t>(field - Edit1));
}

void WebForm::SetCaption(int label, const std::u16string &caption)
{
    captions_.emplace_back(label, caption);
}

WebForm::Outcome WebForm::Click(int button)
{
    captions_.clear();
    TakeDialogRequest();
    Dispatch([&] {
        switch (button) {
        case 1:
            HeadsCutClick(*this);
            break;
        case 3:
            RawSpiritHeadsClick(*this);
            break;
        case 4:
            DilutionClick(*this);
            break;
        case 5:
            BlendStrengthClick(*this);
            break;
        default:
            break;
        }
    });
    return { std::exchange(captions_, {}), TakeDialogRequest() };
}

} // namespace kvarnel
