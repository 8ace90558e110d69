#pragma once
#include <vector>
#include "TControl.h"

namespace Gtk { class Container; }
class TLayoutBox;

// A control that holds child controls, in the order they were put into it, and lays them out.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(static_cast<size_t>(Index)); }
  bool IsWindowed() const override { return true; }
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  // The height the children need: stacked aligned controls plus borders, or the lowest placed one.
  int ContentHeight() const;
  // The width below which the children no longer fit: placed ones where they stand, wrapped texts
  // and other stretching ones at a least width of their own.
  int ContentWidth() const;
  // Lays the aligned children out again inside the client area.
  void Realign();
  // While a layout is being built, children keep the positions it gives them; aligning waits.
  void DisableAlign() { ++FAlignLock; }
  void EnableAlign();
  // A control whose wrapped texts need more lines than its height holds (at a narrow width) grows
  // below by what they need, and shrinks back to its own height as far as they allow; so does one
  // whose stacked children grew so, by as much as they grew.
  void SetGrowsWithText(bool Value);
  // Whether the children's widgets are in this control's box; until then they cost no GTK work.
  bool ChildrenShown() const { return FChildrenShown; }

protected:
  // The GTK container that takes the children's widgets: a layout box unless a control has its own.
  Gtk::Container* ClientBox() const;
  // Made on first use.
  TLayoutBox* LayoutBox() const;
  // A container made when needed holds its children's widgets back until then.
  void HoldChildren() { FChildrenShown = false; }
  // A container that stays back even when its own widget is made (a page not yet shown).
  virtual bool HoldsChildren() const { return false; }
  // Makes the children's widgets and puts them into the box.
  void ShowChildren();
  void BoundsChanged(int OldWidth, int OldHeight) override;
  // GTK gave a control that GTK itself places (a page, a window's client area) a new size.
  void ClientResizedByGtk(int AWidth, int AHeight);
  virtual void ChildAdded(TControl* Child);
  virtual void ChildRemoved(TControl* Child);

private:
  friend class TControl;
  friend class TLayoutBox;
  void InsertControl(TControl* Child);
  void Attach(TControl* Child);
  void ChildrenNeeded();
  void OwnChildrenNeeded() override;
  void RemoveControl(TControl* Child);
  void ApplyAnchors(int DeltaWidth, int DeltaHeight);
  void FitText();
  // Puts each child that follows another beside or below it, as the width allows.
  void PlaceFollowers();
  // How far the children placed below the one they follow reach beneath it.
  int FollowersBelow() const;

  std::vector<TControl*> FControls;
  mutable TLayoutBox* FBox = nullptr;
  bool FChildrenShown = true;
  int FBorderWidth = 0;
  bool FAligning = false;
  int FAlignLock = 0;
  int FLaidOutWidth = -1, FLaidOutHeight = -1;
  bool FGrowsWithText = false;
  bool FFittingText = false;
  bool FPlacingFollowers = false;
};
