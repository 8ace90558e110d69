#pragma once
#include <string>
#include <vector>
#include "TWinControl.h"

namespace Gtk { class Notebook; class EventBox; }
class TPageControl;
class TTabSheetBox;

// One page of a page control; its children are the page's controls.
class TTabSheet : public TWinControl {
public:
  explicit TTabSheet(TComponent* AOwner);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // The page control holding this page, or none; set by putting the page into it as a child.
  TPageControl* PageControl() const;
  void SetPageControl(TPageControl* Value);
  // The position among the pages of its page control, or -1.
  int PageIndex() const;

protected:
  bool HoldsChildren() const override { return !FShown; }

private:
  friend class TPageControl;
  friend class TTabSheetBox;
  friend class TTabSheetView;
  // The page comes on screen: its controls get their widgets the first time.
  void Shown();
  void Place(int AWidth, int AHeight);
  void AllocatedByGtk(int AWidth, int AHeight);
  TTabSheetBox* FSheetBox;
  std::string FCaption;
  bool FShown = false;
};

// Pages shown one at a time, with tabs that can be hidden.
class TPageControl : public TWinControl {
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  int PageCount() const;
  TTabSheet* Pages(int Index) const;
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* Value);
  int ActivePageIndex() const;
  void SetActivePageIndex(int Value);
  bool ShowTabs() const { return FShowTabs; }
  void SetShowTabs(bool Value);
  int ClientWidth() const override;
  int ClientHeight() const override;

protected:
  void BoundsChanged(int OldWidth, int OldHeight) override;
  void ChildAdded(TControl* Child) override;
  void ChildRemoved(TControl* Child) override;

private:
  friend class TTabSheet;
  void PlacePages();
  TTabSheet* SheetOf(const Gtk::Widget* W) const;
  Gtk::Notebook* FNotebook;
  // The pages in the order of the controls; the page switches of every writing look them up.
  std::vector<TTabSheet*> FPages;
  bool FShowTabs = true;
};
