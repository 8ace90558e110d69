/*
 * Keeps actions, their lists and the links that bind controls to them in step through raw back
 * pointers, which each destructor clears on the other side. Setters store a value only when it
 * changed, then notify every linked control through Changed. A shortcut is parsed into a GDK key
 * and modifiers and connected as a closure in the owning form's accelerator group. Commands from
 * links and from shortcuts both go through ExecuteAsCommand, which sends errors to the error
 * report.
 */
#include "TActionList.h"
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <algorithm>
#include "SysUtils.h"
#include "TActionLink.h"
#include "TApplication.h"
#include "TForm.h"

namespace {
// The one place where a user's command (menu entry, tool button, shortcut) runs an action's handler:
// an error that leaves the handler goes to the application's error report.
void ExecuteAsCommand(TAction* Action) {
  // A number still being typed into a spin field counts, as if the field had lost the focus.
  for (Gtk::Window* w : Gtk::Window::list_toplevels())
    if (w->property_is_active().get_value())
      if (auto* spin = dynamic_cast<Gtk::SpinButton*>(w->get_focus())) spin->update();
  // Dispatch catches whatever the handler throws and sends it to the error report, so it does not
  // propagate into GTK's signal emission.
  TApplication::Dispatch([Action] { Action->Execute(); });
}

// "Ctrl+S" to a GDK key and modifiers, ignoring the case of A to Z whatever the locale; raises
// Exception for a key it does not know.
void ParseShortCut(const std::string& Text, guint& Key, GdkModifierType& Mods) {
  Key = 0;
  Mods = GdkModifierType(0);
  std::string rest = Text;
  for (;;) {
    size_t plus = rest.find('+');
    // Each "name+" prefix is taken off as a modifier; a "+" that ends the text is the key itself,
    // so "Ctrl++" gives the plus key.
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    std::string m = LowerCase(rest.substr(0, plus));
    if (m == "ctrl") Mods = GdkModifierType(Mods | GDK_CONTROL_MASK);
    else if (m == "shift") Mods = GdkModifierType(Mods | GDK_SHIFT_MASK);
    else if (m == "alt") Mods = GdkModifierType(Mods | GDK_MOD1_MASK);
    else throw Exception("Invalid shortcut \"" + Text + "\"");
    rest = rest.substr(plus + 1);
  }
  static const std::pair<const char*, const char*> names[] = {
      {"del", "Delete"}, {"ins", "Insert"},  {"esc", "Escape"}, {"enter", "Return"},
      {"bksp", "BackSpace"}, {"pgup", "Page_Up"}, {"pgdn", "Page_Down"}, {"space", "space"}};
  if (rest.size() == 1) {
    // A single character maps through its lowered byte, so "Ctrl+S" and "ctrl+s" give the same
    // key.
    Key = gdk_unicode_to_keyval(static_cast<unsigned char>(LowerByte(rest[0])));
  } else {
    std::string name = rest;
    for (const auto& n : names)
      if (LowerCase(rest) == n.first) name = n.second;
    Key = gdk_keyval_from_name(name.c_str());
  }
  if (Key == 0 || Key == GDK_VoidSymbol) throw Exception("Invalid shortcut \"" + Text + "\"");
}

// The accelerator group of the form that owns a component, created on first use; null without a form.
GtkAccelGroup* FormAccelGroup(TComponent* Component) {
  TForm* form = nullptr;
  for (TComponent* c = Component; c && !form; c = c->Owner()) form = dynamic_cast<TForm*>(c);
  if (!form || !form->GtkWindow()) return nullptr;
  GObject* window = G_OBJECT(form->GtkWindow()->gobj());
  // The group is stored on the GTK window, so all actions of one window share it, and the
  // set_data_full destroy notify unrefs it with the window.
  auto* group = static_cast<GtkAccelGroup*>(g_object_get_data(window, "vandrel-accel-group"));
  if (!group) {
    group = gtk_accel_group_new();
    gtk_window_add_accel_group(GTK_WINDOW(window), group);
    g_object_set_data_full(window, "vandrel-accel-group", group, g_object_unref);
  }
  return group;
}
}  // namespace

// Holds one reference to the closure and one to the group it is connected in; the closure's data
// is the raw TAction pointer.
struct TAction::TAccelerator {
  GtkAccelGroup* Group = nullptr;
  GClosure* Closure = nullptr;
  ~TAccelerator() {
    Disconnect();
    if (Closure) {
      g_closure_invalidate(Closure);
      g_closure_unref(Closure);
    }
  }
  void Disconnect() {
    // Keeps the closure for reuse by ConnectShortCut, but drops the group reference and nulls
    // Group, so AcceleratorClosure then returns null.
    if (Group && Closure) gtk_accel_group_disconnect(Group, Closure);
    if (Group) g_object_unref(Group);
    Group = nullptr;
  }
  static gboolean Activated(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer Data) {
    auto* action = static_cast<TAction*>(Data);
    // Returning FALSE for a disabled action tells GTK the key press was not handled.
    if (!action->Enabled()) return FALSE;
    ExecuteAsCommand(action);
    return TRUE;
  }
};

TAction::TAction(TComponent* AOwner) : TComponent(AOwner) {}

TAction::~TAction() {
  // Bound controls keep what they show; they just lose the binding.
  for (TActionLink* l : FLinks) l->FAction = nullptr;
  FLinks.clear();
  // FLinks is already empty here, so the acImage notice that SetActionList sends reaches no
  // control.
  SetActionList(nullptr);
}

void TAction::SetActionList(TActionList* Value) {
  if (Value == FActionList) return;
  if (FActionList) {
    auto& v = FActionList->FActions;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  FActionList = Value;
  if (FActionList) FActionList->FActions.push_back(this);
  Changed(acImage);
}

void TAction::Changed(unsigned What, const std::string& OldText) {
  // Iterates a copy and skips links removed meanwhile, because a handler may rebind or destroy
  // controls and so erase entries of FLinks.
  std::vector<TActionLink*> links = FLinks;
  for (TActionLink* l : links)
    if (std::find(FLinks.begin(), FLinks.end(), l) != FLinks.end() && l->FOnChange) l->FOnChange(What, OldText);
}

void TAction::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  std::string old = FCaption;
  FCaption = Value;
  Changed(acCaption, old);
}

void TAction::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed(acEnabled);
}

void TAction::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  std::string old = FHint;
  FHint = Value;
  Changed(acHint, old);
}

void TAction::SetShortCut(const std::string& Value) {
  if (Value == FShortCut) return;
  guint key;
  GdkModifierType mods;
  // Parsing before assigning makes an invalid shortcut throw with FShortCut and the accelerator
  // unchanged; the parsed values are discarded.
  if (!Value.empty()) ParseShortCut(Value, key, mods);
  FShortCut = Value;
  ConnectShortCut();
  Changed(acShortCut);
}

void TAction::ConnectShortCut() {
  if (FAccelerator) FAccelerator->Disconnect();
  if (FShortCut.empty()) return;
  guint key;
  GdkModifierType mods;
  ParseShortCut(FShortCut, key, mods);
  GtkAccelGroup* group = FormAccelGroup(this);
  if (!group) return;
  if (!FAccelerator) {
    FAccelerator = std::make_unique<TAccelerator>();
    // The closure starts floating; after the extra ref and the sink, this object owns exactly one
    // reference, which the destructor releases.
    FAccelerator->Closure = g_cclosure_new(G_CALLBACK(&TAccelerator::Activated), this, nullptr);
    g_closure_ref(FAccelerator->Closure);
    g_closure_sink(FAccelerator->Closure);
  }
  FAccelerator->Group = GTK_ACCEL_GROUP(g_object_ref(group));
  gtk_accel_group_connect(group, key, mods, GTK_ACCEL_VISIBLE, FAccelerator->Closure);
}

void TAction::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Changed(acImage);
}

void TAction::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  // Only checking propagates: unchecking a sibling returns early for one already unchecked, and
  // SetChecked(false) recurses no further.
  if (Value && FGroupIndex > 0 && FActionList)
    for (TAction* a : FActionList->FActions)
      if (a != this && a->FGroupIndex == FGroupIndex) a->SetChecked(false);
  Changed(acChecked);
}

void TAction::SetGroupIndex(int Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  Changed(acChecked);
}

bool TAction::Execute() {
  if (!FEnabled || !OnExecute) return false;
  OnExecute(this);
  return true;
}

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) {}

TActionList::~TActionList() {
  // Actions outlive their list and lose only the back pointer, so a later SetActionList does not
  // touch the destroyed vector.
  for (TAction* a : FActions) a->FActionList = nullptr;
}

void TActionList::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  FImages = Value;
  for (TAction* a : FActions) a->Changed(acImage);
}

void TActionLink::SetAction(TAction* Value) {
  if (Value == FAction) return;
  if (FAction) {
    auto& v = FAction->FLinks;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  FAction = Value;
  if (FAction) {
    FAction->FLinks.push_back(this);
    // Unbinding sends no notice, so a control keeps what it showed when its action is set to null.
    if (FOnChange) FOnChange(acAll | acBound, {});
  }
}

void TActionLink::Execute() {
  if (FAction) ExecuteAsCommand(FAction);
}

GClosure* TActionLink::AcceleratorClosure() const {
  // A shortcut that is empty, or that has no form to connect in, leaves Group null, so no closure
  // is returned.
  if (!FAction || !FAction->FAccelerator || !FAction->FAccelerator->Group) return nullptr;
  return FAction->FAccelerator->Closure;
}
