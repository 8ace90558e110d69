#pragma once
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <string>
#include <vector>
#include "ConfigLine.h"
#include "SysUtils.h"
#include "TActionList.h"
#include "TApplication.h"
#include "TCheckBox.h"
#include "TComboBox.h"
#include "TEdit.h"
#include "TSpinEdit.h"
#include "TPageControl.h"
#include "TStrings.h"
#include "TSynEdit.h"
#include "TTreeView.h"
#include "confed.h"
#include "dialogs.h"
#include "language.h"
#include "main.h"
#include "programstart.h"
#include "tempfolder.h"

// A main window created as the program creates it, with the language file beside the test program;
// a switch of the language goes to the test's own copy of it.
class MainFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    StartProgram();
    TakeWindow();
    Translator->SetFilename(FLanguage.CopyLanguageFiles());
  }
  void TearDown() override {
    FreeProgramObjects();
    Application = new TApplication;  // as the test program made it, for the tests after
  }
  // The window the program started, once it has handled what its start queued (the tree's report
  // of the start page).
  void TakeWindow() {
    F = MainForm;
    WaitHandled("the window to handle its start");
  }

public:
  // Waits until the window has handled what it queued (WaitUntilHandled); fails naming What it waited for.
  // Also the sign a test waits for before it shows that something does not come.
  static void WaitHandled(const std::string& What) { ASSERT_TRUE(WaitUntilHandled()) << "waited for " << What; }
  // The save command, and no dialog comes: Why says why none should.
  void SaveAskingNothing(const std::string& Why) const {
    DialogAnswerer none;
    F->ActionSaveConfig->Execute();
    WaitHandled("the window to handle the save");
    EXPECT_TRUE(none.Seen().empty()) << Why << ", yet \"" << none.Seen().front().Message << "\" came";
  }
  void SetText(const std::vector<std::string>& Lines) {
    F->SynEdit1->Lines().Clear();
    for (const auto& l : Lines) F->SynEdit1->Lines().Add(l);
  }
  std::vector<std::string> Text() const { return F->SynEdit1->Lines().ToVector(); }
  TConfigPanel* Panel(const std::string& Name) const {
    auto* p = dynamic_cast<TConfigPanel*>(F->FindComponent(Name));
    EXPECT_NE(p, nullptr) << Name;
    return p;
  }
  TConfigPanel* PanelOf(const std::string& Prop) const {
    for (TConfigPanel* p : F->ConfigPanels())
      if (p->Prop() == Prop) return p;
    ADD_FAILURE() << "no panel for " << Prop;
    return nullptr;
  }
  template <class T> T* EditorOf(TConfigPanel* Panel) const {
    for (int i = 0; i < Panel->ControlCount(); ++i)
      if (auto* c = dynamic_cast<T*>(Panel->Controls(i))) return c;
    ADD_FAILURE() << "no editing control on " << Panel->Prop();
    return nullptr;
  }
  // The user gives the panel Value through its editing control, as by hand on the GTK widget.
  void UserSets(TConfigPanel* Panel, const std::string& Value) const {
    // The program's own settings reach the widgets before the user acts on them.
    WaitHandled("the panels' widgets to take the program's values");
    int before = Panel->UserChanges();
    switch (Panel->Style()) {
      case cpsCheckbox:
        if (EditorOf<TCheckBox>(Panel)->Checked() != SameText(Value, Panel->Values().Get(1)))
          gtk_button_clicked(GTK_BUTTON(EditorOf<TCheckBox>(Panel)->EnsureWidget()->gobj()));
        break;
      case cpsCombobox:
        gtk_combo_box_set_active(GTK_COMBO_BOX(EditorOf<TComboBox>(Panel)->EnsureWidget()->gobj()),
                                 Panel->Values().IndexOf(Value));
        break;
      case cpsEdit:
        gtk_entry_set_text(GTK_ENTRY(EditorOf<TEdit>(Panel)->EnsureWidget()->gobj()), Value.c_str());
        break;
      case cpsSpinEdit:
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(EditorOf<TSpinEdit>(Panel)->EnsureWidget()->gobj()), ValInt(Value));
        break;
    }
    EXPECT_GT(Panel->UserChanges(), before) << Panel->Prop() << " took no value from the user";
    EXPECT_EQ(Panel->Value(), Value) << Panel->Prop();
  }
  void UserSets(const std::string& Prop, const std::string& Value) const { UserSets(PanelOf(Prop), Value); }

  // Selects the node as a click does, and waits until the tree has reported it to the window.
  void SelectNode(TTreeNode* Node) const {
    ASSERT_NE(Node, nullptr);
    F->TreeView1->SetSelected(Node);
    WaitHandled("the tree to report the node \"" + Node->Text() + "\"");
  }
  // Picks the tree node that leads to the page with this caption, as the user does.
  void SelectPage(const std::string& Caption) const {
    TTreeNodes& nodes = F->TreeView1->Items();
    for (int i = 0; i < nodes.Count(); ++i)
      if (Translator->GetKey(nodes[i]->Text()) == Caption) {
        SelectNode(nodes[i]);
        ASSERT_EQ(F->PageControl1->ActivePage()->Caption(), Caption);
        return;
      }
    FAIL() << "no node leads to " << Caption;
  }
  void SelectPageOf(TConfigPanel* Panel) const {
    TControl* c = Panel;
    while (c && !dynamic_cast<TTabSheet*>(c)) c = c->Parent();
    ASSERT_NE(c, nullptr);
    SelectPage(static_cast<TTabSheet*>(c)->Caption());
  }

  // Reads the text into the panels, lets the test change them, and writes them back.
  std::vector<std::string> ReadThenWrite(const std::vector<std::string>& Lines,
                                         const std::function<void()>& Change = {}) {
    SetText(Lines);
    F->ReadPanelsFromText();
    if (Change) Change();
    F->WritePanelsToText();
    return Text();
  }

  TMainForm* F = nullptr;

private:
  TempFolder FLanguage{"vandrel-language"};
};
