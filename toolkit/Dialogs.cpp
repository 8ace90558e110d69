#include "Dialogs.h"
#include <gtkmm.h>
#include <algorithm>
#include "GtkText.h"
#include "TDialogParent.h"
#include "TScreen.h"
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

// Wrapping inside a word draws no hyphen that the text does not hold: a copy of a path or an address
// gives what is shown.
void WrapWithoutHyphens(Gtk::Label& L, Pango::WrapMode Mode) {
  L.set_line_wrap(true);
  L.set_line_wrap_mode(Mode);
#if PANGO_VERSION_CHECK(1, 44, 0)
  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));
  gtk_label_set_attributes(L.gobj(), attrs);
  pango_attr_list_unref(attrs);
#endif
}

// A file name has no blank to wrap at: without breaking inside words its line widens the dialog off screen.
void WrapAnywhere(Gtk::Widget* W, const Gtk::Widget* Buttons) {
  if (W == Buttons) return;
  if (auto* label = dynamic_cast<Gtk::Label*>(W)) WrapWithoutHyphens(*label, Pango::WRAP_WORD_CHAR);
  if (auto* box = dynamic_cast<Gtk::Container*>(W))
    for (Gtk::Widget* child : box->get_children()) WrapAnywhere(child, Buttons);
}

// Text with every run of more than Keep characters without a blank cut to its first and last
// Keep / 2 characters around an ellipsis.
Glib::ustring CutLongWords(const Glib::ustring& Text, Glib::ustring::size_type Keep) {
  Glib::ustring r, word;
  auto flush = [&] {
    Glib::ustring::size_type n = word.size();
    r += n > Keep ? word.substr(0, Keep / 2) + "\u2026" + word.substr(n - Keep / 2) : word;
    word.clear();
  };
  for (gunichar c : Text) {
    if (!g_unichar_isspace(c)) {
      word += c;
      continue;
    }
    flush();
    r += c;
  }
  flush();
  return r;
}

// A message too tall for the screen (a path of thousands of bytes wraps over many lines) loses the
// middle of its longest words until it fits, so that its reason and buttons stay on the screen.
void FitOnScreen(Gtk::MessageDialog& D, const Glib::ustring& Msg) {
  Gtk::Window* parent = D.get_transient_for();
  int x = 0, y = 0;
  if (parent && parent->get_window()) parent->get_window()->get_origin(x, y);
  // Room for the window manager's frame.
  const int room = Screen->WorkAreaRect(x, y).Height() - 64;
  Glib::ustring::size_type longest = 0, run = 0;
  for (gunichar c : Msg) {
    run = g_unichar_isspace(c) ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  for (Glib::ustring::size_type keep = longest / 2; D.size_request().height > room && keep >= 16; keep /= 2)
    D.set_message(CutLongWords(Msg, keep));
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
  const std::string msg = ValidUtf8(Msg);
  Gtk::MessageDialog dlg(msg, false, ToGtkMessageType(DlgType), Gtk::BUTTONS_NONE, true);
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
  FitOnScreen(dlg, msg);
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
    WrapWithoutHyphens(*label, Pango::WRAP_CHAR);
  }
  TDialogParent::Attach(dlg);
  dlg.add_button(GtkMnemonic(ToolkitStrings::Text("&OK")), mrOK);
  dlg.set_default_response(mrOK);
  dlg.run();
}
