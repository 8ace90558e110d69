#include "TEdit.h"
#include <gtkmm.h>
#include <cstring>
#include "SysUtils.h"

namespace {
constexpr int EditHeight = 28;

// A one-line field keeps the first line of every insertion: a line break in a value would start
// another line of the file. GTK cuts pasted text itself; a drop, an input method or a program's
// text arrive here whole.
void KeepFirstLine(GtkEditable* Editable, gchar* Text, gint Length, gint* Position, gpointer) {
  std::string text(Text, Length < 0 ? std::strlen(Text) : static_cast<size_t>(Length));
  if (!HoldsLineBreak(text)) return;
  std::string first = FirstLine(text);
  g_signal_stop_emission_by_name(Editable, "insert-text");
  g_signal_handlers_block_by_func(Editable, reinterpret_cast<gpointer>(&KeepFirstLine), nullptr);
  gtk_editable_insert_text(Editable, first.data(), static_cast<gint>(first.size()), Position);
  g_signal_handlers_unblock_by_func(Editable, reinterpret_cast<gpointer>(&KeepFirstLine), nullptr);
}
}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(Left(), Top(), 80, EditHeight); }

Gtk::Widget* TEdit::CreateWidget() {
  FEntry = new Gtk::Entry;
  g_object_set(FEntry->gobj(), "truncate-multiline", TRUE, nullptr);
  g_signal_connect(FEntry->gobj(), "insert-text", G_CALLBACK(&KeepFirstLine), nullptr);
  FEntry->set_text(FText);
  FEntry->signal_changed().connect([this] { Changed(); });
  return FEntry;
}

TEdit::~TEdit() {
  FSetting.HoldForGood();
  OnChange = nullptr;
}

std::string TEdit::Text() const { return FText; }

void TEdit::SetText(const std::string& Value) {
  std::string line = FirstLine(Value);
  if (line == FText) return;
  FText = line;
  if (FEntry) {
    const auto setting = FSetting.Hold();
    FEntry->set_text(line);
  }
  if (OnChange) OnChange(this);
}

void TEdit::Changed() {
  if (FSetting.Holding()) return;
  std::string now = FEntry->get_text();
  if (now == FText) return;
  FText = now;
  if (OnChange) OnChange(this);
}
