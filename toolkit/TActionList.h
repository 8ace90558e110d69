#pragma once
#include <memory>
#include <string>
#include <vector>
#include "TComponent.h"

class TActionList;
class TActionLink;
class TImageList;

// A command that menu entries and tool buttons share. Bound controls follow its enabled and checked
// state and its picture; a new caption or hint reaches those whose caption or hint still equals
// the action's. Its shortcut works through the accelerators of the form that owns the action.
class TAction : public TComponent {
public:
  explicit TAction(TComponent* AOwner);
  ~TAction() override;

  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  // A key with modifiers, such as "Ctrl+S" or "Shift+F1"; empty for none. An unknown key raises Exception.
  const std::string& ShortCut() const { return FShortCut; }
  void SetShortCut(const std::string& Value);
  // The picture's index in the action list's images; -1 for none.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // Checking an action of a group (GroupIndex above 0) unchecks the others of its list and group.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);

  TNotifyEvent OnExecute;
  // Runs OnExecute with the action as sender if the action is enabled; true when a handler ran.
  bool Execute();

private:
  friend class TActionLink;
  friend class TActionList;
  struct TAccelerator;
  void Changed(unsigned What, const std::string& OldText = {});
  void ConnectShortCut();

  TActionList* FActionList = nullptr;
  std::string FCaption, FHint, FShortCut;
  bool FEnabled = true, FChecked = false;
  int FImageIndex = -1, FGroupIndex = 0;
  std::vector<TActionLink*> FLinks;
  std::unique_ptr<TAccelerator> FAccelerator;
};

// The actions of a form, with the pictures they show on tool buttons.
class TActionList : public TComponent {
public:
  explicit TActionList(TComponent* AOwner);
  ~TActionList() override;
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  int ActionCount() const { return static_cast<int>(FActions.size()); }
  TAction* Actions(int Index) const { return FActions.at(static_cast<size_t>(Index)); }

private:
  friend class TAction;
  TImageList* FImages = nullptr;
  std::vector<TAction*> FActions;
};
