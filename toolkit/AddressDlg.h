#pragma once
#include <string>
#include "Dialogs.h"

// A modal message dialog with one OK button that shows, below the message, an address the user can
// select and copy. Caption, message and address are plain text, never markup.
void AddressDlg(const std::string& Caption, const std::string& Msg, const std::string& Address, TMsgDlgType DlgType);
