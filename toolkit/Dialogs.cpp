#include "Dialogs.h"
#include <gtkmm.h>
#include "GtkText.h"
#include "TDialogParent.h"
#include "ToolkitStrings.h"

namespace {
Gtk::MessageType ToGtkMessageType(TMsgDlgType t) {
  switch (t) {
    case mtWarning: return Gtk::MESSAGE_WARNING;
    case mtError: return Gtk::MESSAGE_ERROR;
    case mtInformation: return Gtk::MESSAGE_INFO;
    case mtConfirmation: return Gtk::MESSAGE_QUESTION;
    default: return Gtk::MESSAGE_OTHER;
  }
}

// A file name has no blank to wrap at: without breaking inside words its line widens the dialog off screen.
void WrapAnywhere(Gtk::Widget* W, const Gtk::Widget* Buttons) {
  if (W == Buttons) return;
  if (auto* label = dynamic_cast<Gtk::Label*>(W)) {
    label->set_line_wrap(true);
    label->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  }
  if (auto* box = dynamic_cast<Gtk::Container*>(W))
    for (Gtk::Widget* child : box->get_children()) WrapAnywhere(child, Buttons);
}

// The label that shows Text among a dialog's widgets.
Gtk::Label* LabelWithText(Gtk::Widget* W, const std::string& Text) {
  if (auto* l = dynamic_cast<Gtk::Label*>(W); l && l->get_text() == Text) return l;
  if (auto* c = dynamic_cast<Gtk::Container*>(W))
    for (Gtk::Widget* child : c->get_children())
      if (Gtk::Label* l = LabelWithText(child, Text)) return l;
  return nullptr;
}
}  // namespace

TModalResult MessageDlg(const std::string& Caption, const std::string& Msg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, int, TMsgDlgButtons DefaultButton) {
  Gtk::MessageDialog dlg(ValidUtf8(Msg), false, ToGtkMessageType(DlgType), Gtk::BUTTONS_NONE, true);
  dlg.set_title(ValidUtf8(Caption));
  TDialogParent::Attach(dlg);
  struct B { TMsgDlgBtn btn; const char* text; TModalResult result; };
  const B order[] = {{mbYes, "&Yes", mrYes}, {mbNo, "&No", mrNo},       {mbOK, "&OK", mrOK},
                     {mbAbort, "&Abort", mrAbort}, {mbClose, "&Close", mrClose}, {mbCancel, "Cancel", mrCancel}};
  for (const B& b : order)
    if (Buttons & b.btn) {
      dlg.add_button(GtkMnemonic(ToolkitStrings::Text(b.text)), b.result);
      if (DefaultButton == b.btn) dlg.set_default_response(b.result);
    }
  WrapAnywhere(dlg.get_vbox(), dlg.get_action_area());
  int r = dlg.run();
  if (r == Gtk::RESPONSE_DELETE_EVENT || r == Gtk::RESPONSE_NONE) return mrCancel;
  return static_cast<TModalResult>(r);
}

void AddressDlg(const std::string& Caption, const std::string& Msg, const std::string& Address, TMsgDlgType DlgType) {
  Gtk::MessageDialog dlg(ValidUtf8(Msg), false, ToGtkMessageType(DlgType), Gtk::BUTTONS_NONE, true);
  dlg.set_title(ValidUtf8(Caption));
  const std::string address = ValidUtf8(Address);
  dlg.set_secondary_text(address);
  if (Gtk::Label* label = LabelWithText(dlg.get_vbox(), address)) {
    label->set_selectable(true);
    // A long address breaks anywhere instead of widening the dialog past the screen.
    label->set_line_wrap_mode(Pango::WRAP_CHAR);
  }
  TDialogParent::Attach(dlg);
  dlg.add_button(GtkMnemonic(ToolkitStrings::Text("&OK")), mrOK);
  dlg.set_default_response(mrOK);
  dlg.run();
}
