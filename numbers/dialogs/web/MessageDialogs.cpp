// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/dialogs/web/MessageDialogs.h"

#include "numbers/ErrorText.h"
#include "numbers/dialogs/MessageDialogs.h"

#include <utility>

namespace kvarnel {

namespace {

DialogRequest gRequest;
std::u16string gApplicationTitle = u"kvarnel";

} // namespace

DialogRequest TakeDialogRequest()
{
    return std::exchange(gRequest, DialogRequest {});
}

void SetApplicationTitle(std::u16string title)
{
    gApplicationTitle = std::move(title);
}

void ShowMissingDataMessage()
{
    gRequest = { DialogKind::MissingData, u"Введи данные!", u"КВАРНЕЛ!" };
}

void ShowErrorDialog(const Exception &failure)
{
    gRequest = { DialogKind::Error, ErrorDialogText(failure.message()), gApplicationTitle };
}

} // namespace kvarnel
