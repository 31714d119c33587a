// SPDX-License-Identifier: GPL-2.0-or-later
// The fixed texts of the message boxes (see UserMessages.h).
#include "ui/UserMessages.h"

#include <string>

#include "seams/Seams.h"

void TellUser(std::string_view text)
{
    if (Host* host = TheSeams().host)
        host->ShowMessage(std::string(text));
}
