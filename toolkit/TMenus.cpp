/*
 * Keeps a tree of menu entries in step with GTK menu widgets. An entry gets a GTK item only once
 * it has a parent. Rebuild replaces that item whenever the wanted kind changes and inserts it at
 * the entry's index in the parent's shell, which is the menu bar for a main menu's root and
 * otherwise a submenu made on demand. UpdateWidget, UpdatePicture and UpdateShortCut copy the
 * properties into the item, and the action link reports action changes through ActionChanged.
 */
#include "TMenus.h"
#include <gtkmm.h>
#include "GtkText.h"
#include <algorithm>
#include "TActionLink.h"
#include "TApplication.h"
#include "TForm.h"
#include "TImageList.h"
#include "TImageListAccess.h"

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner),
      FLink(std::make_unique<TActionLink>([this](unsigned What, const std::string& Old) { ActionChanged(What, Old); })) {}

TMenuItem::~TMenuItem() {
  FLink.reset();
  OnClick = nullptr;
  if (FParent) FParent->Detach(this);
  // Entries that outlive us (owned elsewhere) only lose their parent.
  while (!FItems.empty()) Detach(FItems.back());
  if (FItem && FSubMenu) FItem->remove_submenu();
  delete FSubMenu;
  delete FItem;
}

TAction* TMenuItem::Action() const { return FLink->Action(); }

void TMenuItem::SetAction(TAction* Value) { FLink->SetAction(Value); }

// When the entry is bound, it takes the action's caption only if it has none. On a caption change
// it takes the new caption only while it still shows the action's old one, so a caption set on the
// entry itself is kept. Checked goes through Rebuild, because being checked can turn the entry
// into a check item.
void TMenuItem::ActionChanged(unsigned What, const std::string& OldText) {
  TAction* a = FLink->Action();
  if (!a) return;
  if (What & acBound) {
    if (FCaption.empty()) SetCaption(a->Caption());
  } else if ((What & acCaption) && FCaption == OldText) {
    SetCaption(a->Caption());
  }
  if (What & acEnabled) SetEnabled(a->Enabled());
  if (What & acChecked) {
    FChecked = a->Checked();
    Rebuild();
    UpdateWidget();
  }
  if (What & acImage) SetImageIndex(a->ImageIndex());
  if (What & acShortCut) UpdateShortCut();
}

void TMenuItem::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Rebuild();
  UpdateWidget();
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateWidget();
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  UpdateWidget();
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  Rebuild();
  UpdateWidget();
}

void TMenuItem::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  UpdatePicture();
}

void TMenuItem::SetBitmap(const std::string& PictureName) {
  if (PictureName == FBitmap) return;
  if (!PictureName.empty()) TImageListAccess::Check(PictureName);  // an unknown name fails here
  FBitmap = PictureName;
  UpdatePicture();
}

// Refuses null, the entry itself and a main menu's root. An entry that already has a parent is
// taken from it first, then gets its widget here, since it has none until it has a parent.
void TMenuItem::Add(TMenuItem* Item) {
  if (!Item || Item == this || Item->FRootOf) throw Exception("Invalid menu entry");
  if (Item->FParent) Item->FParent->Detach(Item);
  FItems.push_back(Item);
  Item->FParent = this;
  Item->Rebuild();
  Item->UpdateWidget();
  Item->UpdatePicture();
}

// The child keeps its GTK item, which is only taken out of its shell.
void TMenuItem::Detach(TMenuItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  Item->FParent = nullptr;
  if (Item->FItem) {
    if (Gtk::Container* p = Item->FItem->get_parent()) p->remove(*Item->FItem);
  }
}

// Null unless the topmost entry is a main menu's root.
TMainMenu* TMenuItem::Menu() const {
  const TMenuItem* i = this;
  while (i->FParent) i = i->FParent;
  return i->FRootOf;
}

// The submenu is made on first need; a separator keeps it but never carries it.
Gtk::MenuShell* TMenuItem::ChildShell() {
  if (FRootOf) return FRootOf->FBar;
  if (!FSubMenu) {
    FSubMenu = new Gtk::Menu;
    if (FItem && FKind != mkSeparator) FItem->set_submenu(*FSubMenu);
  }
  return FSubMenu;
}

Gtk::Widget* TMenuItem::Widget() const { return FItem; }

// An action in a group (GroupIndex above 0) makes a check entry even while it is unchecked.
TMenuItem::TKind TMenuItem::WantedKind() const {
  if (FCaption == "-") return mkSeparator;
  TAction* a = FLink ? FLink->Action() : nullptr;
  if (FChecked || (a && a->GroupIndex() > 0)) return mkCheck;
  return mkPlain;
}

void TMenuItem::Rebuild() {
  if (!FParent) return;  // an entry gets its widget once it is in a menu
  TKind kind = WantedKind();
  if (kind == FKind && FItem) return;
  Gtk::MenuItem* old = FItem;
  Gtk::MenuItem* item = nullptr;
  FLabel = nullptr;
  FImage = nullptr;
  if (kind == mkSeparator) {
    item = new Gtk::SeparatorMenuItem;
  } else {
    auto* label = Gtk::manage(new Gtk::AccelLabel(""));
    auto* image = Gtk::manage(new Gtk::Image);
    label->set_alignment(0.0f, 0.5f);
    if (kind == mkCheck) {
      // A check entry has no place for a picture of its own, so it carries one beside its text.
      item = new Gtk::CheckMenuItem;
      auto* box = Gtk::manage(new Gtk::HBox(false, 4));
      box->pack_start(*image, Gtk::PACK_SHRINK);
      box->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
      box->show();
      item->add(*box);
    } else {
      auto* im = new Gtk::ImageMenuItem;
      im->add(*label);
      im->set_image(*image);
      gtk_image_menu_item_set_always_show_image(im->gobj(), TRUE);
      item = im;
    }
    label->show();
    label->set_accel_widget(*item);
    FLabel = label;
    FImage = image;
    item->signal_activate().connect([this] { Activated(); });
  }
  FItem = item;
  FKind = kind;
  Gtk::MenuShell* shell = FParent->ChildShell();
  // The item goes in at the entry's index among its parent's entries, so a rebuilt entry keeps its
  // place.
  int pos = static_cast<int>(std::find(FParent->FItems.begin(), FParent->FItems.end(), this) - FParent->FItems.begin());
  if (old) {
    // The submenu is taken off the old item before that item is deleted and is given to the new
    // item below.
    if (FSubMenu) old->remove_submenu();
    if (old->get_parent()) old->get_parent()->remove(*old);
    delete old;
  }
  if (FSubMenu && kind != mkSeparator) FItem->set_submenu(*FSubMenu);
  shell->insert(*FItem, pos);
  UpdatePicture();
  UpdateShortCut();
}

void TMenuItem::UpdateWidget() {
  if (!FItem) return;
  if (auto* label = dynamic_cast<Gtk::Label*>(FLabel)) label->set_text_with_mnemonic(GtkMnemonic(FCaption));
  FItem->set_sensitive(FEnabled);
  if (auto* check = dynamic_cast<Gtk::CheckMenuItem*>(FItem)) {
    // While this is held, Activated returns at once, so setting the mark does not count as a
    // choice.
    const auto setting = FSetting.Hold();
    check->set_active(FChecked);
  }
  if (FVisible)
    FItem->show();
  else
    FItem->hide();
}

void TMenuItem::UpdatePicture() {
  auto* image = dynamic_cast<Gtk::Image*>(FImage);
  if (!image) return;
  TMainMenu* menu = Menu();
  TImageList* images = menu ? menu->FImages : nullptr;
  Glib::RefPtr<Gdk::Pixbuf> pb;
  if (!FBitmap.empty())
    pb = TImageListAccess::Render(FBitmap, images ? images->Width() : 16, images ? images->Height() : 16);
  else
    pb = TImageListAccess::Pixbuf(images, FImageIndex);
  if (pb) {
    image->set(pb);
    image->show();
  } else {
    image->clear();
    image->hide();
  }
}

void TMenuItem::UpdateShortCut() {
  auto* label = dynamic_cast<Gtk::AccelLabel*>(FLabel);
  if (!label) return;
  // Set afresh: the label finds the accelerator group through the closure only when it is set.
  gtk_accel_label_set_accel_closure(label->gobj(), nullptr);
  if (GClosure* c = FLink->AcceleratorClosure()) gtk_accel_label_set_accel_closure(label->gobj(), c);
}

void TMenuItem::Activated() {
  if (FSetting.Holding()) return;
  if (auto* check = dynamic_cast<Gtk::CheckMenuItem*>(FItem)) {
    // The mark shows our Checked, not GTK's toggle.
    const auto setting = FSetting.Hold();
    check->set_active(FChecked);
  }
  Click();
}

void TMenuItem::Click() {
  if (FLink->Action()) {
    FLink->Execute();
  } else if (FEnabled && OnClick) {
    // Without an action, a disabled entry does nothing, and OnClick is handed to
    // TApplication::Dispatch.
    TApplication::Dispatch([this] { OnClick(this); });
  }
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), FBar(new Gtk::MenuBar), FItems(new TMenuItem(nullptr)) {
  FItems->FRootOf = this;
  FBar->show();
  TForm* form = nullptr;
  // Walks up the owner chain to the nearest form. Without a form, the bar is shown nowhere.
  for (TComponent* c = AOwner; c && !form; c = c->Owner()) form = dynamic_cast<TForm*>(c);
  if (form) form->AttachMenuBar(FBar);
}

TMainMenu::~TMainMenu() {
  // Deleting the root detaches its menus, which takes their items out of the bar before the bar
  // itself goes.
  delete FItems;
  if (Gtk::Container* p = FBar->get_parent()) p->remove(*FBar);
  delete FBar;
}

void TMainMenu::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  FImages = Value;
  // Visits entries at every depth with a work list, as every picture depends on the menu's images.
  std::vector<TMenuItem*> todo(FItems->FItems.begin(), FItems->FItems.end());
  while (!todo.empty()) {
    TMenuItem* i = todo.back();
    todo.pop_back();
    i->UpdatePicture();
    todo.insert(todo.end(), i->FItems.begin(), i->FItems.end());
  }
}

Gtk::Widget* TMainMenu::Widget() const { return FBar; }
