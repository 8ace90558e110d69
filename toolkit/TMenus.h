#pragma once
#include <memory>
#include <string>
#include <vector>
#include "TComponent.h"
#include "TEchoGuard.h"

namespace Gtk { class Widget; class MenuBar; class MenuItem; class Menu; class MenuShell; }
class TAction;
class TActionLink;
class TImageList;
class TMainMenu;

// An entry of a menu, or a menu itself when it has entries. The caption "-" makes a separator;
// "&" marks the letter that chooses the entry with the keyboard ("&&" is a plain "&").
// Bound to an action, the entry takes the action's caption (if it has none), enabled and checked
// state, shortcut and picture, and choosing it executes the action.
class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TAction* Action() const;
  void SetAction(TAction* Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  // The picture's index in the menu's images (the action's index when bound); -1 for none.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // A picture of the entry's own (a picture name as for TImageList), shown instead of the menu's.
  const std::string& Bitmap() const { return FBitmap; }
  void SetBitmap(const std::string& PictureName);

  void Add(TMenuItem* Item);
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  TMenuItem* Parent() const { return FParent; }

  TNotifyEvent OnClick;
  // Acts as if the user had chosen the entry: executes the action, else runs OnClick.
  void Click();
  // The GTK menu entry; only the toolkit layer looks at it (null for a main menu's root).
  Gtk::Widget* Widget() const;

private:
  friend class TMainMenu;
  enum TKind { mkNone, mkSeparator, mkPlain, mkCheck };
  void ActionChanged(unsigned What, const std::string& OldText);
  TMainMenu* Menu() const;
  Gtk::MenuShell* ChildShell();
  TKind WantedKind() const;
  void Rebuild();
  void UpdateWidget();
  void UpdatePicture();
  void UpdateShortCut();
  void Activated();
  void Detach(TMenuItem* Item);

  std::string FCaption;
  bool FEnabled = true, FVisible = true, FChecked = false;
  int FImageIndex = -1;
  std::string FBitmap;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMainMenu* FRootOf = nullptr;  // set on the root entry of a main menu
  std::unique_ptr<TActionLink> FLink;
  TKind FKind = mkNone;
  Gtk::MenuItem* FItem = nullptr;
  Gtk::Widget* FLabel = nullptr;  // the entry's accelerator label
  Gtk::Widget* FImage = nullptr;
  Gtk::Menu* FSubMenu = nullptr;
  TEchoGuard FSetting;
};

// The menu bar of a form: the entries of Items() are its menus. Created with a form as owner
// (directly or further up), it shows its bar in that form.
class TMainMenu : public TComponent {
public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;
  TMenuItem* Items() const { return FItems; }
  // The pictures that entries show by their ImageIndex.
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  // The GTK menu bar; only the toolkit layer looks at it.
  Gtk::Widget* Widget() const;

private:
  friend class TMenuItem;
  Gtk::MenuBar* FBar;
  TMenuItem* FItems;
  TImageList* FImages = nullptr;
};
