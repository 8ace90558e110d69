/*
 * Mirrors a tree of TTreeNode objects into a GTK tree store and view, and keeps the two in step by
 * position. Each node's place is its path of sibling indexes from the root down, and ToGtkPath
 * turns that path into a Gtk::TreePath to find the matching row. Node changes (add, text,
 * expansion, clear) call into TTreeView, which updates the store. GTK's selection, expand,
 * collapse and tooltip signals come back through TTreeViewWidgets into the owner. Selection
 * changes are gathered by a one-shot timeout and then dispatched to OnChange.
 */
#include "TTreeView.h"
#include <gtkmm.h>
#include "TApplication.h"

namespace {
class TTreeColumns : public Gtk::TreeModelColumnRecord {
public:
  TTreeColumns() { add(Text); }
  Gtk::TreeModelColumn<Glib::ustring> Text;
};

// Index paths run root first: {1, 0} is the first child of the second root node.
Gtk::TreePath ToGtkPath(const std::vector<int>& Path) {
  Gtk::TreePath p;
  for (int i : Path) p.push_back(i);
  return p;
}
}  // namespace

// The GTK side of a tree view: the view in its scrolled window, the store and the timer.
class TTreeViewWidgets {
public:
  explicit TTreeViewWidgets(TTreeView* AOwner);
  ~TTreeViewWidgets() {
    // Disconnecting here keeps selection, expansion and tooltip signals, and a pending
    // ChangeTimer, from calling into an owner that is being destroyed.
    for (sigc::connection& c : Connections) c.disconnect();
    ChangeTimer.disconnect();
  }
  bool QueryTooltip(int X, int Y, bool Keyboard, const Glib::RefPtr<Gtk::Tooltip>& Tooltip);

  TTreeView* Owner;
  Gtk::ScrolledWindow* Scroller;
  Gtk::TreeView* View;
  TTreeColumns Columns;
  Glib::RefPtr<Gtk::TreeStore> Store;
  std::vector<sigc::connection> Connections;
  sigc::connection ChangeTimer;
};

TTreeViewWidgets::TTreeViewWidgets(TTreeView* AOwner)
    : Owner(AOwner), Scroller(new Gtk::ScrolledWindow), View(Gtk::manage(new Gtk::TreeView)) {
  Store = Gtk::TreeStore::create(Columns);
  View->set_model(Store);
  View->append_column("", Columns.Text);
  View->set_headers_visible(false);
  View->set_enable_tree_lines(true);
  View->set_show_expanders(true);
  View->get_selection()->set_mode(Gtk::SELECTION_SINGLE);
  Gdk::Color white("#ffffff"), black("#000000");
  View->modify_base(Gtk::STATE_NORMAL, white);
  // Without the focus the selected row looks like any other.
  View->modify_base(Gtk::STATE_ACTIVE, white);
  View->modify_text(Gtk::STATE_ACTIVE, black);
  View->set_has_tooltip(true);
  Scroller->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  Scroller->set_shadow_type(Gtk::SHADOW_IN);
  Scroller->add(*View);
  View->show();

  // The lambdas capture this and call Owner, so the owner must outlive these connections, which
  // the destructor above cuts.
  Connections.push_back(View->get_selection()->signal_changed().connect([this] { Owner->SelectionChanged(); }));
  Connections.push_back(View->signal_row_expanded().connect([this](const Gtk::TreeIter&, const Gtk::TreePath& p) {
    Owner->RowExpanded(std::vector<int>(p.begin(), p.end()), true);
  }));
  Connections.push_back(View->signal_row_collapsed().connect([this](const Gtk::TreeIter&, const Gtk::TreePath& p) {
    Owner->RowExpanded(std::vector<int>(p.begin(), p.end()), false);
  }));
  Connections.push_back(View->signal_query_tooltip().connect(sigc::mem_fun(*this, &TTreeViewWidgets::QueryTooltip)));
}

// A tooltip only for a text that the visible part of the tree cuts off.
bool TTreeViewWidgets::QueryTooltip(int X, int Y, bool Keyboard, const Glib::RefPtr<Gtk::Tooltip>& Tooltip) {
  // gtkmm's get_tooltip_context_path frees the path twice; take it from GTK directly.
  GtkTreePath* cpath = nullptr;
  // GTK converts X and Y in place to the view's bin-window coordinates and reports whether a row
  // lies under the pointer.
  if (!gtk_tree_view_get_tooltip_context(View->gobj(), &X, &Y, Keyboard, nullptr, &cpath, nullptr) || !cpath)
    return false;
  // The false flag makes the wrapper adopt cpath instead of copying it, so it is freed exactly
  // once.
  Gtk::TreePath path(cpath, false);
  Gtk::TreeIter it = Store->get_iter(path);
  if (!it) return false;
  Glib::ustring text = (*it)[Columns.Text];
  Gdk::Rectangle cell, visible;
  View->get_cell_area(path, *View->get_column(0), cell);
  View->get_visible_rect(visible);
  int tw = 0, th = 0;
  View->create_pango_layout(text)->get_pixel_size(tw, th);
  // The cell's x is relative to the scrolled content, so adding visible.x gives the text's end in
  // tree coordinates. Example: visible x 0 and width 200, cell x 20, text 150 wide gives 174, so
  // no tooltip. A text 190 wide gives 214 and gets one.
  int textEnd = cell.get_x() + visible.get_x() + tw + 4;
  // A negative cell x means the row's start is scrolled off to the left, so the tooltip is shown
  // even when the end fits.
  if (textEnd <= visible.get_x() + visible.get_width() && cell.get_x() >= 0) return false;
  Tooltip->set_text(text);
  View->set_tooltip_row(Tooltip, path);
  return true;
}

// ---- TTreeNode

TTreeNode::TTreeNode(TTreeView* ATree, TTreeNode* AParent, const std::string& AText)
    : FTree(ATree), FParent(AParent), FText(AText) {}

void TTreeNode::SetText(const std::string& Value) {
  // An unchanged text causes no store update.
  if (Value == FText) return;
  FText = Value;
  FTree->NodeTextChanged(this);
}

TTreeNode* TTreeNode::Items(int Index) const {
  // Valid indexes run from 0 to Count() - 1; any other index throws.
  if (Index < 0 || Index >= Count()) throw Exception("Tree node index out of bounds (" + std::to_string(Index) + ")");
  return FChildren[static_cast<size_t>(Index)].get();
}

int TTreeNode::Index() const {
  // A root node has no parent, so its siblings are the tree's root list. The scan returns -1 for a
  // node not in the list.
  const auto& siblings = FParent ? FParent->FChildren : FTree->FItems->FRoots;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

// Each Item(i) is itself a depth-first walk, so this search costs about the square of the node
// count.
int TTreeNode::AbsoluteIndex() const {
  const TTreeNodes& nodes = FTree->Items();
  for (int i = 0, n = nodes.Count(); i < n; ++i)
    if (nodes.Item(i) == this) return i;
  return -1;
}

int TTreeNode::Level() const {
  int l = 0;
  for (TTreeNode* p = FParent; p; p = p->FParent) ++l;
  return l;
}

void TTreeNode::SetExpanded(bool Value) {
  if (Value == FExpanded) return;
  FExpanded = Value;
  FTree->ApplyExpanded(this);
}

bool TTreeNode::Selected() const { return FTree->Selected() == this; }

void TTreeNode::SetSelected(bool Value) {
  if (Value)
    FTree->SetSelected(this);
  else if (Selected())
    FTree->SetSelected(nullptr);
}

void TTreeNode::MakeVisible() {
  std::vector<TTreeNode*> ancestors;
  // Inserting at the front orders the ancestors from the root down, so each parent row is opened
  // before its child.
  for (TTreeNode* p = FParent; p; p = p->FParent) ancestors.insert(ancestors.begin(), p);
  for (TTreeNode* a : ancestors) {
    a->FExpanded = true;
    FTree->ApplyExpanded(a);
  }
  FTree->FWidgets->View->scroll_to_row(ToGtkPath(TTreeView::PathOf(this)));
}

// ---- TTreeNodes

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) {
  // A null Sibling gives a null parent, which adds a root node.
  return AddChild(Sibling ? Sibling->FParent : nullptr, S);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S) {
  auto& list = Parent ? Parent->FChildren : FRoots;
  // The node is in its list before NodeAdded runs, so PathOf and the parent's Count() there
  // already include it.
  list.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(FTree, Parent, S)));
  TTreeNode* node = list.back().get();
  FTree->NodeAdded(node);
  return node;
}

int TTreeNodes::Count() const {
  int n = 0;
  // This recursive walk counts every node at every depth, not only the roots.
  std::function<void(const TTreeNode*)> walk = [&](const TTreeNode* node) {
    ++n;
    for (int i = 0; i < node->Count(); ++i) walk(node->Items(i));
  };
  for (const auto& r : FRoots) walk(r.get());
  return n;
}

TTreeNode* TTreeNodes::Item(int Index) const {
  int n = 0;
  TTreeNode* found = nullptr;
  std::function<void(TTreeNode*)> walk = [&](TTreeNode* node) {
    if (found) return;
    // Numbering is pre-order: with roots A (child A1) and B, A is 0, A1 is 1 and B is 2.
    if (n++ == Index) {
      found = node;
      return;
    }
    for (int i = 0; i < node->Count() && !found; ++i) walk(node->Items(i));
  };
  // A negative Index skips the walk and throws below.
  for (size_t i = 0; i < FRoots.size() && !found && Index >= 0; ++i) walk(FRoots[i].get());
  if (!found) throw Exception("Tree view index out of bounds (" + std::to_string(Index) + ")");
  return found;
}

// The tree clears the GTK store first, then destroys the nodes.
void TTreeNodes::Clear() { FTree->NodesCleared(); }

// ---- TTreeView

TTreeView::TTreeView(TComponent* AOwner)
    : TWinControl(AOwner), FItems(new TTreeNodes(this)), FWidgets(new TTreeViewWidgets(this)) {
  SetWidget(FWidgets->Scroller);
  SetBounds(0, 0, 121, 97);
}

TTreeView::~TTreeView() {
  // Stop every callback before GTK takes the view apart.
  FWidgets.reset();
}

Gtk::Widget* TTreeView::FontWidget() const { return FWidgets ? FWidgets->View : nullptr; }

std::vector<int> TTreeView::PathOf(const TTreeNode* Node) {
  std::vector<int> path;
  // Each level's Index() is a linear scan, so the cost grows with depth times the number of
  // siblings.
  for (const TTreeNode* n = Node; n; n = n->FParent) path.insert(path.begin(), n->Index());
  return path;
}

TTreeNode* TTreeView::NodeAtPath(const std::vector<int>& Path) const {
  const std::vector<std::unique_ptr<TTreeNode>>* list = &FItems->FRoots;
  TTreeNode* node = nullptr;
  for (int i : Path) {
    // An empty path or any out-of-range index yields nullptr.
    if (i < 0 || i >= static_cast<int>(list->size())) return nullptr;
    node = (*list)[static_cast<size_t>(i)].get();
    list = &node->FChildren;
  }
  return node;
}

void TTreeView::NodeAdded(TTreeNode* Node) {
  auto& w = *FWidgets;
  Gtk::TreeIter it;
  // The parent's row is found by its path, and the new row is appended as its last child, matching
  // the node list's order.
  if (Node->FParent)
    it = w.Store->append(w.Store->get_iter(ToGtkPath(PathOf(Node->FParent)))->children());
  else
    it = w.Store->append();
  (*it)[w.Columns.Text] = Node->FText;
  // A parent stored as expanded opens as soon as it has a child to show.
  if (Node->FParent && Node->FParent->FExpanded && Node->FParent->Count() == 1) ApplyExpanded(Node->FParent);
}

void TTreeView::NodeTextChanged(TTreeNode* Node) {
  Gtk::TreeIter it = FWidgets->Store->get_iter(ToGtkPath(PathOf(Node)));
  (*it)[FWidgets->Columns.Text] = Node->FText;
}

void TTreeView::NodesCleared() {
  bool hadSelection = FSeenSelected != nullptr || Selected() != nullptr;
  // Clearing the store can emit selection signals. FClearing makes SelectionChanged and
  // RowExpanded ignore them while the nodes are still in place.
  FClearing = true;
  FWidgets->Store->clear();
  FClearing = false;
  // The nodes are freed only after the store holds no rows that refer to them by path.
  FItems->FRoots.clear();
  FSeenSelected = nullptr;
  // A selection lost by clearing is reported once, as no node.
  if (hadSelection) RestartChangeTimer();
}

void TTreeView::RowExpanded(const std::vector<int>& Path, bool Expanded) {
  if (FClearing) return;
  TTreeNode* n = NodeAtPath(Path);
  if (!n) return;
  // The node's flag is taken from GTK, so later ApplyExpanded calls restore what the user chose.
  n->FExpanded = Expanded;
  // GTK forgets the expansion of rows below a collapsed one; the nodes remember it.
  if (Expanded)
    for (auto& child : n->FChildren)
      if (child->FExpanded) ApplyExpanded(child.get());
}

void TTreeView::ApplyExpanded(TTreeNode* Node) {
  Gtk::TreePath path = ToGtkPath(PathOf(Node));
  if (Node->FExpanded)
    FWidgets->View->expand_row(path, false);
  else
    FWidgets->View->collapse_row(path);
}

TTreeNode* TTreeView::Selected() const {
  // The selection is read from GTK each time rather than kept in a field.
  Gtk::TreeIter it = FWidgets->View->get_selection()->get_selected();
  if (!it) return nullptr;
  Gtk::TreePath p = FWidgets->Store->get_path(it);
  return NodeAtPath(std::vector<int>(p.begin(), p.end()));
}

void TTreeView::SetSelected(TTreeNode* Value) {
  // Re-selecting the selected node is a no-op, so it does not scroll again or restart the timer.
  if (Value == Selected()) return;
  if (!Value) {
    FWidgets->View->get_selection()->unselect_all();
    return;
  }
  // The ancestors are opened first, so the row is shown before it is selected and scrolled to.
  Value->MakeVisible();
  Gtk::TreePath path = ToGtkPath(PathOf(Value));
  FWidgets->View->set_cursor(path);
  FWidgets->View->get_selection()->select(path);
  FWidgets->View->scroll_to_row(path);
}

void TTreeView::SelectionChanged() {
  if (FClearing) return;
  TTreeNode* node = Selected();
  // Selecting a node opens it.
  if (node && node->HasChildren() && !node->FExpanded) node->SetExpanded(true);
  // FSeenSelected filters out repeated signals for the same node; an expansion alone is not
  // reported.
  if (node == FSeenSelected) return;
  FSeenSelected = node;
  RestartChangeTimer();
}

void TTreeView::RestartChangeTimer() {
  FWidgets->ChangeTimer.disconnect();
  // Disconnecting the old timer before connecting a new one turns a burst of changes into one
  // report. Returning false makes the 1 ms timeout fire once.
  FWidgets->ChangeTimer = Glib::signal_timeout().connect([this] {
    ReportChange();
    return false;
  }, 1);
}

void TTreeView::ReportChange() {
  // The node is read when the timer fires, so OnChange sees the selection as it is then, which may
  // be none.
  TTreeNode* node = Selected();
  if (OnChange) TApplication::Dispatch([&] { OnChange(this, node); });
}
