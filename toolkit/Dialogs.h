#pragma once
#include <string>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbClose = 32 };
using TMsgDlgButtons = unsigned;
enum TModalResult { mrNone = 0, mrOK = 1, mrCancel = 2, mrAbort = 3, mrYes = 6, mrNo = 7, mrClose = 11 };

// Shows a modal message dialog and returns the button pressed; closing it counts as Cancel.
// Caption and message are plain text, never markup; a long word wraps within the screen, with no
// hyphen added, and a message too tall for the screen shows its longest words cut in the middle.
// A byte that is no UTF-8 shows as U+FFFD.
// DefaultButton, one of Buttons, is the one that Enter presses (0: the toolkit's choice).
TModalResult MessageDlg(const std::string& Caption, const std::string& Msg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, int HelpCtx = 0, TMsgDlgButtons DefaultButton = 0);

// A modal message dialog with one OK button that shows, below the message, an address the user can
// select and copy. Caption, message and address are plain text, never markup.
void AddressDlg(const std::string& Caption, const std::string& Msg, const std::string& Address, TMsgDlgType DlgType);
