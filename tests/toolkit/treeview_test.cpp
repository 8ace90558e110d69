#include <gtest/gtest.h>
#include <gtkmm.h>
#include <string>
#include <vector>
#include "Dialogs.h"
#include "TApplication.h"
#include "TForm.h"
#include "TTreeView.h"
#include "dialogs.h"

namespace {
struct NodeTextAndParent {
  const char* Text;
  int Parent;  // depth-first index of the parent, -1 for a root node
};

// Listed depth first, so that adding each as the last child gives these indexes.
const NodeTextAndParent kTree[] = {{"Editor", -1}, {"Einstellungen", -1}, {"Raspberry Pi", 1}, {"Hardware", 1},
                                   {"Kamera", 3}, {"Memory", 1}, {"Video", 1}, {"SDTV", 6},
                                   {"HDMI (1)", 6}, {"Unbekannte Einstellungen", -1}};
constexpr int kNodes = sizeof(kTree) / sizeof(kTree[0]);

Gtk::TreeView* GtkTree(TTreeView& Tree) {
  return dynamic_cast<Gtk::TreeView*>(static_cast<Gtk::ScrolledWindow*>(Tree.EnsureWidget())->get_child());
}

std::vector<int> PathOfRow(TTreeNode* Node) {
  std::vector<int> p;
  for (TTreeNode* n = Node; n; n = n->Parent()) p.insert(p.begin(), n->Index());
  return p;
}

Gtk::TreePath GtkPath(TTreeNode* Node) {
  Gtk::TreePath p;
  for (int i : PathOfRow(Node)) p.push_back(i);
  return p;
}

// A tree in a shown window that records every change report.
class TreeViewTest : public testing::Test {
protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 300, 400);
    Tree->SetParent(&Form);
    Tree->SetAlign(alClient);
    Tree->OnChange = [this](TObject* Sender, TTreeNode* Node) {
      EXPECT_EQ(Sender, Tree);
      Reports.push_back(Node ? Node->Text() : std::string("<none>"));
    };
    Form.Show();
    ASSERT_TRUE(WaitUntilStill(*Form.GtkWindow()));
  }
  void Build() {
    for (const NodeTextAndParent& s : kTree)
      Tree->Items().AddChild(s.Parent < 0 ? nullptr : Tree->Items()[s.Parent], s.Text);
  }
  // Runs Work as an event handler, from the event loop, then lets the loop go on until what it
  // set off has run.
  void InHandler(const std::function<void()>& Work) {
    bool ran = false;
    Glib::signal_idle().connect_once([&] {
      Work();
      ran = true;
    });
    ASSERT_TRUE(WaitUntil("the handler run from the loop", [&] { return ran; }));
    ASSERT_TRUE(WaitUntilHandled());
  }

  TForm Form{nullptr};
  TTreeView* Tree = new TTreeView(&Form);
  std::vector<std::string> Reports;
};

TEST_F(TreeViewTest, NodesAreAddedLastAndFoundDepthFirst) {
  Build();
  ASSERT_EQ(Tree->Items().Count(), kNodes);
  Gtk::TreeView* view = GtkTree(*Tree);
  for (int i = 0; i < kNodes; ++i) {
    TTreeNode* n = Tree->Items()[i];
    SCOPED_TRACE(kTree[i].Text);
    EXPECT_EQ(n->Text(), kTree[i].Text);
    EXPECT_EQ(n->Parent(), kTree[i].Parent < 0 ? nullptr : Tree->Items()[kTree[i].Parent]);
    EXPECT_EQ(n->AbsoluteIndex(), i);
    // The widget shows the same tree.
    Gtk::TreeIter it = view->get_model()->get_iter(GtkPath(n));
    ASSERT_TRUE(it);
    Glib::ustring shown;
    it->get_value(0, shown);
    EXPECT_EQ(shown, kTree[i].Text);
  }
  EXPECT_EQ(Tree->Items()[7]->Level(), 2);
  EXPECT_EQ(Tree->Items()[1]->Count(), 4);

  // Add puts a node after the last sibling of the one given.
  TTreeNode* extra = Tree->Items().Add(Tree->Items()[4], "Extra");
  EXPECT_EQ(extra->Parent(), Tree->Items()[3]);
  EXPECT_EQ(extra->AbsoluteIndex(), 5);
  TTreeNode* root = Tree->Items().Add(nullptr, "Letzte");
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(root->AbsoluteIndex(), kNodes + 1);
  EXPECT_THROW(Tree->Items()[kNodes + 2], Exception);

  root->SetText("Geändert");
  Glib::ustring shown;
  view->get_model()->get_iter(GtkPath(root))->get_value(0, shown);
  EXPECT_EQ(shown, "Geändert");

  Tree->Items().Clear();
  EXPECT_EQ(Tree->Items().Count(), 0);
  EXPECT_EQ(view->get_model()->children().size(), 0u);
}

TEST_F(TreeViewTest, ExpandedStateAndSelectionFromTheProgram) {
  Gtk::TreeView* view = GtkTree(*Tree);
  // A node stored as expanded before its children exist opens when they arrive.
  TTreeNode* settings = Tree->Items().Add(nullptr, "Einstellungen");
  settings->SetExpanded(true);
  TTreeNode* hardware = Tree->Items().AddChild(settings, "Hardware");
  hardware->SetExpanded(true);
  TTreeNode* camera = Tree->Items().AddChild(hardware, "Kamera");
  TTreeNode* video = Tree->Items().AddChild(settings, "Video");
  TTreeNode* hdmi = Tree->Items().AddChild(video, "HDMI");
  EXPECT_TRUE(view->row_expanded(GtkPath(settings)));
  EXPECT_TRUE(view->row_expanded(GtkPath(hardware)));
  EXPECT_FALSE(video->Expanded());

  // Collapsing a parent keeps the child's state for the next time it opens.
  settings->SetExpanded(false);
  EXPECT_FALSE(view->row_expanded(GtkPath(settings)));
  EXPECT_TRUE(hardware->Expanded());
  settings->SetExpanded(true);
  EXPECT_TRUE(view->row_expanded(GtkPath(hardware)));

  // Selecting a hidden node opens its parents; the selected node opens too.
  settings->SetExpanded(false);
  Tree->SetSelected(hdmi);
  EXPECT_EQ(Tree->Selected(), hdmi);
  EXPECT_TRUE(hdmi->Selected());
  EXPECT_TRUE(settings->Expanded());
  EXPECT_TRUE(view->row_expanded(GtkPath(video)));
  Tree->SetSelected(hardware);
  EXPECT_TRUE(view->row_expanded(GtkPath(hardware)));
  EXPECT_TRUE(camera->Parent() == hardware);
  Tree->SetSelected(nullptr);
  EXPECT_EQ(Tree->Selected(), nullptr);
}

TEST_F(TreeViewTest, ChangesAreReportedOnceFromTheLoopWithTheNodeSelectedLast) {
  Build();
  InHandler([this] {
    Tree->SetSelected(Tree->Items()[2]);
    Tree->SetSelected(Tree->Items()[7]);
    Tree->SetSelected(Tree->Items()[4]);
    EXPECT_TRUE(Reports.empty());  // nothing while the handler runs
  });
  EXPECT_EQ(Reports, std::vector<std::string>{"Kamera"});

  // Selecting the selected node again is no change.
  Reports.clear();
  InHandler([this] { Tree->SetSelected(Tree->Items()[4]); });
  EXPECT_TRUE(Reports.empty());

  // The user's selection goes the same way.
  GtkTree(*Tree)->get_selection()->select(GtkPath(Tree->Items()[0]));
  EXPECT_TRUE(Reports.empty());
  ASSERT_TRUE(WaitUntil("the user's selection reported", [&] { return !Reports.empty(); }));
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(Reports, std::vector<std::string>{"Editor"});
}

TEST_F(TreeViewTest, ClearingWithAReportPendingDeliversWhatIsSelectedWhenItFires) {
  Build();
  // Emptied after a selection: the report comes with no node.
  InHandler([this] {
    Tree->SetSelected(Tree->Items()[3]);
    Tree->Items().Clear();
  });
  EXPECT_EQ(Reports, std::vector<std::string>{"<none>"});

  // Emptied, rebuilt and selected again, as a language switch does: one report, for the new node.
  Build();
  Tree->SetSelected(Tree->Items()[5]);
  ASSERT_TRUE(WaitUntil("the selection reported", [&] { return !Reports.empty(); }));
  ASSERT_TRUE(WaitUntilHandled());
  Reports.clear();
  InHandler([this] {
    Tree->Items().Clear();
    Build();
    Tree->SetSelected(Tree->Items()[2]);
  });
  EXPECT_EQ(Reports, std::vector<std::string>{"Raspberry Pi"});
}

TEST_F(TreeViewTest, AnErrorInTheChangeHandlerGoesToTheErrorReport) {
  Build();
  Tree->OnChange = [this](TObject*, TTreeNode* Node) {
    Reports.push_back(Node->Text());
    throw Exception("Seite fehlt");
  };
  DialogAnswerer answers({mrOK});
  Tree->SetSelected(Tree->Items()[1]);
  ASSERT_TRUE(WaitUntil("the first error reported", [&] { return answers.Seen().size() >= 1; }));
  Tree->SetSelected(Tree->Items()[0]);
  ASSERT_TRUE(WaitUntil("the second error reported", [&] { return answers.Seen().size() >= 2; }));
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(Reports, (std::vector<std::string>{"Einstellungen", "Editor"}));
  ASSERT_EQ(answers.Seen().size(), 2u);
  EXPECT_EQ(answers.Seen()[0].Message, "Seite fehlt");
  EXPECT_EQ(answers.Seen()[0].Type, GTK_MESSAGE_ERROR);
}
}  // namespace
