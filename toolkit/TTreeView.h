#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "TWinControl.h"

class TTreeView;
class TTreeNodes;
class TTreeViewWidgets;
class TImageList;

// One node of a tree view; owned by the tree's node list.
class TTreeNode : public TObject {
public:
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  TTreeNode* Parent() const { return FParent; }
  // The children, in order.
  int Count() const { return static_cast<int>(FChildren.size()); }
  TTreeNode* Items(int Index) const;
  bool HasChildren() const { return !FChildren.empty(); }
  // Position among its siblings.
  int Index() const;
  // Position counting every node of the tree depth first from 0.
  int AbsoluteIndex() const;
  int Level() const;
  // A node keeps its expanded state while its parent is collapsed or before it has children.
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  bool Selected() const;
  void SetSelected(bool Value);
  // Expands the parents and scrolls the node into view.
  void MakeVisible();
  TTreeView* TreeView() const { return FTree; }

private:
  friend class TTreeNodes;
  friend class TTreeView;
  TTreeNode(TTreeView* ATree, TTreeNode* AParent, const std::string& AText);
  TTreeView* FTree;
  TTreeNode* FParent;
  std::string FText;
  bool FExpanded = false;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

// The nodes of a tree view, counted depth first.
class TTreeNodes : public TObject {
public:
  // Adds a node as the last sibling of Sibling; with no sibling, as the last root node.
  TTreeNode* Add(TTreeNode* Sibling, const std::string& S);
  // Adds a node as the last child of Parent; with no parent, as the last root node.
  TTreeNode* AddChild(TTreeNode* Parent, const std::string& S);
  int Count() const;
  TTreeNode* Item(int Index) const;
  TTreeNode* operator[](int Index) const { return Item(Index); }
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front().get(); }
  void Clear();

private:
  friend class TTreeView;
  friend class TTreeNode;
  explicit TTreeNodes(TTreeView* ATree) : FTree(ATree) {}
  TTreeView* FTree;
  std::vector<std::unique_ptr<TTreeNode>> FRoots;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

// A tree of text nodes. A change of the selection, by the user or by the program, is reported
// from the event loop through a one-shot timer of 1 ms that every change restarts; OnChange then
// receives the node selected at that moment, possibly none.
class TTreeView : public TWinControl {
public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;

  TTreeNodes& Items() { return *FItems; }
  const TTreeNodes& Items() const { return *FItems; }
  TTreeNode* Selected() const;
  // Selecting a node expands its parents and brings it into view.
  void SetSelected(TTreeNode* Value);
  // The tree's picture list; its nodes show no pictures.
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value) { FImages = Value; }

  TTVChangedEvent OnChange;

protected:
  Gtk::Widget* FontWidget() const override;

private:
  friend class TTreeNode;
  friend class TTreeNodes;
  friend class TTreeViewWidgets;
  // Keeping the GTK store in step with the nodes.
  void NodeAdded(TTreeNode* Node);
  void NodeTextChanged(TTreeNode* Node);
  void NodesCleared();
  void ApplyExpanded(TTreeNode* Node);
  void RowExpanded(const std::vector<int>& Path, bool Expanded);
  void SelectionChanged();
  void RestartChangeTimer();
  void ReportChange();
  TTreeNode* NodeAtPath(const std::vector<int>& Path) const;
  static std::vector<int> PathOf(const TTreeNode* Node);

  std::unique_ptr<TTreeNodes> FItems;
  std::unique_ptr<TTreeViewWidgets> FWidgets;
  TImageList* FImages = nullptr;
  // The node seen selected at the last selection change; tells real changes from GTK's repeats.
  TTreeNode* FSeenSelected = nullptr;
  bool FClearing = false;
};
