#include "TWinControl.h"
#include <algorithm>
#include "TLayoutBox.h"

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Children that outlive us (owned elsewhere) lose their parent, not their life.
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
  if (FBox && MadeWidget() != FBox) delete FBox;
  FBox = nullptr;
}

TLayoutBox* TWinControl::LayoutBox() const {
  if (!FBox) {
    FBox = new TLayoutBox(const_cast<TWinControl*>(this));
    FBox->show();
  }
  return FBox;
}

Gtk::Container* TWinControl::ClientBox() const { return LayoutBox(); }

void TWinControl::InsertControl(TControl* Child) {
  FControls.push_back(Child);
  Child->FParent = this;
  if (FChildrenShown) Attach(Child);
  ChildAdded(Child);
  Realign();
}

void TWinControl::Attach(TControl* Child) {
  if (Child->FAttached) return;
  Child->FAttached = true;
  Child->HandleNeeded();
  LayoutBox()->Put(Child);
  if (auto* w = dynamic_cast<TWinControl*>(Child); w && !w->HoldsChildren()) w->ShowChildren();
}

void TWinControl::ShowChildren() {
  if (FChildrenShown) return;
  HandleNeeded();
  FChildrenShown = true;
  // Hidden controls wait until they are shown: a setting panel shows one of its four editors.
  for (TControl* c : FControls)
    if (c->Visible()) Attach(c);
}

void TWinControl::ChildrenNeeded() {
  if (FChildrenShown) return;
  if (Parent()) Parent()->ChildrenNeeded();
  ShowChildren();
}

void TWinControl::OwnChildrenNeeded() {
  if (!HoldsChildren()) ShowChildren();
}

void TWinControl::RemoveControl(TControl* Child) {
  auto it = std::find(FControls.begin(), FControls.end(), Child);
  if (it == FControls.end()) return;
  FControls.erase(it);
  // A follower follows a sibling only.
  Child->FFollows = nullptr;
  for (TControl* c : FControls)
    if (c->FFollows == Child) c->FFollows = nullptr;
  if (FBox && Child->FAttached) FBox->Take(Child);
  Child->FAttached = false;
  Child->FParent = nullptr;
  ChildRemoved(Child);
  Realign();
}

void TWinControl::ChildAdded(TControl*) {}
void TWinControl::ChildRemoved(TControl*) {}

void TWinControl::SetBorderWidth(int Value) {
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  Realign();
}

void TWinControl::BoundsChanged(int, int) {
  int w = ClientWidth(), h = ClientHeight();
  const bool laidOut = FLaidOutWidth >= 0;
  const int dw = w - FLaidOutWidth, dh = h - FLaidOutHeight;
  // Noted first: a text that moving the children re-wraps may grow this control again meanwhile,
  // and that nested change must not apply this one's difference a second time.
  FLaidOutWidth = w;
  FLaidOutHeight = h;
  if (laidOut) ApplyAnchors(dw, dh);
  Realign();
  FitText();
}

void TWinControl::SetGrowsWithText(bool Value) {
  if (Value == FGrowsWithText) return;
  FGrowsWithText = Value;
  FitText();
}

void TWinControl::FitText() {
  if (!FGrowsWithText || FFittingText) return;
  int overflow = kNoText, stackGrown = 0;
  for (TControl* c : FControls) {
    if (!c->Visible()) continue;
    overflow = std::max(overflow, c->TextOverflow());
    // Stacked children taller than the layout made them push everything below them down.
    if (c->Align() == alTop || c->Align() == alBottom) stackGrown += std::max(0, c->Height() - c->SetHeightOf());
  }
  stackGrown += FollowersBelow();
  if (overflow == kNoText && stackGrown == 0 && Height() == SetHeightOf()) return;
  int h = SetHeightOf() + stackGrown;
  if (overflow != kNoText) h = std::max(h, Height() + overflow);
  if (h == Height()) return;
  FFittingText = true;
  SetBoundsQuiet(Left(), Top(), Width(), h);
  FFittingText = false;
  // The siblings below make room, or take back what the texts no longer need; a parent that grows
  // with its stacked children grows too.
  if (Parent() && Align() != alNone) Parent()->Realign();
  if (Parent()) Parent()->FitText();
}

void TWinControl::ClientResizedByGtk(int AWidth, int AHeight) {
  if (AWidth == ClientWidth() && AHeight == ClientHeight()) return;
  SetBoundsQuiet(Left(), Top(), Width() - ClientWidth() + AWidth, Height() - ClientHeight() + AHeight);
}

void TWinControl::ApplyAnchors(int DeltaWidth, int DeltaHeight) {
  if (DeltaWidth == 0 && DeltaHeight == 0) return;
  for (TControl* c : FControls) {
    if (c->Align() != alNone || c->FFollows) continue;  // a follower goes with its leader
    TAnchors a = c->Anchors();
    // Held at the top left, nothing moves; asking its size would measure a label not yet needed.
    if (!(a & (akRight | akBottom))) continue;
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (a & akRight) {
      if (a & akLeft) w += DeltaWidth; else l += DeltaWidth;
    }
    if (a & akBottom) {
      if (a & akTop) h += DeltaHeight; else t += DeltaHeight;
    }
    c->SetBoundsQuiet(l, t, w, h);
  }
}

void TWinControl::EnableAlign() {
  if (FAlignLock > 0 && --FAlignLock == 0) Realign();
}

void TWinControl::Realign() {
  if (FAligning || FAlignLock > 0) return;
  FAligning = true;
  int left = FBorderWidth, top = FBorderWidth;
  int right = ClientWidth() - FBorderWidth, bottom = ClientHeight() - FBorderWidth;
  auto ofAlign = [&](TAlign a) {
    std::vector<TControl*> v;
    for (TControl* c : FControls)
      if (c->Align() == a && c->Visible()) v.push_back(c);
    return v;
  };
  // Controls aligned to one edge stack in the order of their position along it.
  auto tops = ofAlign(alTop);
  std::stable_sort(tops.begin(), tops.end(), [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
  for (TControl* c : tops) {
    c->SetBoundsQuiet(left, top, std::max(0, right - left), c->Height());
    top += c->Height();
  }
  auto bottoms = ofAlign(alBottom);
  std::stable_sort(bottoms.begin(), bottoms.end(), [](TControl* a, TControl* b) { return a->Top() > b->Top(); });
  for (TControl* c : bottoms) {
    bottom -= c->Height();
    c->SetBoundsQuiet(left, bottom, std::max(0, right - left), c->Height());
  }
  auto lefts = ofAlign(alLeft);
  std::stable_sort(lefts.begin(), lefts.end(), [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
  for (TControl* c : lefts) {
    c->SetBoundsQuiet(left, top, c->Width(), std::max(0, bottom - top));
    left += c->Width();
  }
  auto rights = ofAlign(alRight);
  std::stable_sort(rights.begin(), rights.end(), [](TControl* a, TControl* b) { return a->Left() > b->Left(); });
  for (TControl* c : rights) {
    right -= c->Width();
    c->SetBoundsQuiet(right, top, c->Width(), std::max(0, bottom - top));
  }
  for (TControl* c : ofAlign(alClient))
    c->SetBoundsQuiet(left, top, std::max(0, right - left), std::max(0, bottom - top));
  FAligning = false;
  PlaceFollowers();
}

void TWinControl::PlaceFollowers() {
  if (FPlacingFollowers || FAlignLock > 0) return;
  FPlacingFollowers = true;
  // A space's width apart, as the words of one line.
  constexpr int kGap = 6;
  const int right = ClientWidth() - FBorderWidth;
  bool moved = false;
  for (TControl* c : FControls) {
    const TControl* l = c->FFollows;
    if (!l || !c->Visible()) continue;
    const int beside = l->Left() + l->Width() + kGap;
    const bool fits = beside + c->Width() <= right;
    const int left = fits ? beside : l->Left(), top = fits ? l->Top() : l->Top() + l->Height();
    if (left == c->Left() && top == c->Top()) continue;
    c->SetBoundsQuiet(left, top, c->Width(), c->Height());
    moved = true;
  }
  FPlacingFollowers = false;
  if (moved) FitText();
}

int TWinControl::FollowersBelow() const {
  int below = 0;
  for (const TControl* c : FControls)
    if (const TControl* l = c->FFollows; l && c->Visible() && c->Top() >= l->Top() + l->Height())
      below = std::max(below, c->Top() + c->Height() - (l->Top() + l->Height()));
  return below;
}

int TWinControl::ContentHeight() const {
  int placed = 0, stacked = 2 * FBorderWidth, filling = 0;
  for (TControl* c : FControls) {
    if (!c->Visible()) continue;
    auto* w = dynamic_cast<TWinControl*>(c);
    int need = w ? std::max(w->ContentHeight(), c->Align() == alClient ? 0 : c->Height()) : c->Height();
    switch (c->Align()) {
      case alTop:
      case alBottom: stacked += c->Height(); break;
      case alClient: filling = std::max(filling, need); break;
      case alLeft:
      case alRight: placed = std::max(placed, 2 * FBorderWidth + need); break;
      default: placed = std::max(placed, c->Top() + c->Height()); break;
    }
  }
  return std::max(placed, stacked + filling);
}

int TWinControl::ContentWidth() const {
  // Room a stretching control keeps for itself: a text of a few words per line.
  constexpr int kLeastStretchWidth = 120;
  int need = 0;
  for (TControl* c : FControls) {
    if (!c->Visible()) continue;
    auto* w = dynamic_cast<TWinControl*>(c);
    bool stretches = c->Align() == alTop || c->Align() == alBottom || c->Align() == alClient ||
                     (c->Align() == alNone && (c->Anchors() & akLeft) && (c->Anchors() & akRight));
    // Asked only of a stretching child: the pages of a page control are not walked (nor their texts measured).
    int least = !stretches ? 0 : w ? w->ContentWidth() : kLeastStretchWidth;
    // Not its right margin: that follows the width this is to find.
    if (c->FFollows)
      need = std::max(need, c->FFollows->Left() + c->Width());  // below its leader where nothing else fits
    else if (c->Align() == alNone && stretches)
      need = std::max(need, c->Left() + least);
    else if (stretches)
      need = std::max(need, 2 * FBorderWidth + least);
    else
      need = std::max(need, c->Left() + c->Width());
  }
  return need;
}
