/*
 * Tests a page control that wraps a Gtk::Notebook. The fixture gives a 600 x 400 form a
 * client-aligned page control with four tab sheets, and the tests check each sheet's order,
 * caption and tag and how the active page stays in step with the notebook. Other tests check how
 * the sheets are sized when the tabs are hidden, and that controls on a page not yet shown make
 * their GTK widgets only when the page comes on screen or when one is asked for. ShowForm has to
 * run before ShowPage, since each one waits for GTK to map and lay out its widgets before the
 * checks read them.
 */
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <string>
#include <vector>
#include "TCheckBox.h"
#include "TComboBox.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TSpinEdit.h"
#include "dialogs.h"

namespace {
// The static_cast depends on the page control's widget being a Gtk::Notebook; the tests read tab
// labels, page counts and the current page through it.
Gtk::Notebook* Notebook(TPageControl& Pc) { return static_cast<Gtk::Notebook*>(Pc.EnsureWidget()); }

class PageControlTest : public testing::Test {
protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 600, 400);
    Pc->SetParent(&Form);
    Pc->SetAlign(alClient);
    // Each tag differs from its index except at index 3, where Tag 3 is checked below.
    const struct { const char* Caption; int Tag; } pages[] = {{"leer", 0}, {"Editor", 0}, {"Speicher", 1}, {"SDTV", 3}};
    for (const auto& p : pages) {
      // The sheets are owned by the form, not the page control, so deleting one directly must also
      // take it out of the page control.
      auto* s = new TTabSheet(&Form);
      s->SetCaption(p.Caption);
      s->SetTag(p.Tag);
      // Joining the page control also makes it the sheet's parent, and the sheet's index is its
      // place in the order of joining.
      s->SetPageControl(Pc);
      Sheets.push_back(s);
    }
  }

  // Shows the form and waits until it is on screen.
  void ShowForm() {
    Form.Show();
    ASSERT_TRUE(WaitUntilStill(*Form.GtkWindow()));
  }
  // Shows the page and waits until GTK has laid out its controls, the last of them Last.
  void ShowPage(TTabSheet* Page, TControl& Last) {
    Pc->SetActivePage(Page);
    // Last should be the last control placed on the page, so once its widget is mapped every
    // earlier control has its widget as well.
    ASSERT_TRUE(WaitUntil("the page's controls on screen", [&] { return Last.MadeWidget() && Last.MadeWidget()->get_mapped(); }));
    ASSERT_TRUE(WaitUntilHandled());
  }

  // Form is declared before Pc because members are initialized in declaration order, and Pc's
  // initializer takes &Form as its owner.
  TForm Form{nullptr};
  TPageControl* Pc = new TPageControl(&Form);
  std::vector<TTabSheet*> Sheets;
};

TEST_F(PageControlTest, PagesKeepTheirOrderCaptionAndTag) {
  ASSERT_EQ(Pc->PageCount(), 4);
  ASSERT_EQ(Pc->ControlCount(), 4);
  EXPECT_EQ(Notebook(*Pc)->get_n_pages(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Pc->Pages(i), Sheets[i]);
    EXPECT_EQ(Pc->Controls(i), Sheets[i]);
    EXPECT_EQ(Sheets[i]->Parent(), Pc);
    EXPECT_EQ(Sheets[i]->PageIndex(), i);
    EXPECT_EQ(Notebook(*Pc)->get_tab_label_text(*Notebook(*Pc)->get_nth_page(i)), Sheets[i]->Caption());
  }
  EXPECT_EQ(Pc->Pages(3)->Tag(), 3);
  // Index 4 is one past the four pages, so Pages throws rather than returning null.
  EXPECT_THROW(Pc->Pages(4), Exception);

  // A new caption reaches the tab.
  Sheets[2]->SetCaption("Memory <b>");
  EXPECT_EQ(Notebook(*Pc)->get_tab_label_text(*Notebook(*Pc)->get_nth_page(2)), "Memory <b>");

  // A page that is freed leaves the page control.
  delete Sheets[1];
  EXPECT_EQ(Pc->PageCount(), 3);
  EXPECT_EQ(Notebook(*Pc)->get_n_pages(), 3);
  EXPECT_EQ(Pc->Pages(1), Sheets[2]);
  EXPECT_EQ(Sheets[2]->PageIndex(), 1);
}

TEST_F(PageControlTest, ActivePageFollowsTheProgramAndTheNotebook) {
  ShowForm();
  EXPECT_EQ(Pc->ActivePage(), Sheets[0]);
  Pc->SetActivePage(Sheets[2]);
  EXPECT_EQ(Pc->ActivePage(), Sheets[2]);
  EXPECT_EQ(Notebook(*Pc)->get_current_page(), 2);
  EXPECT_EQ(Pc->ActivePageIndex(), 2);
  Pc->SetActivePageIndex(3);
  EXPECT_EQ(Pc->ActivePage(), Sheets[3]);
  // A page chosen on the notebook itself is the active page too.
  Notebook(*Pc)->set_current_page(1);
  EXPECT_EQ(Pc->ActivePage(), Sheets[1]);
  // A page of another page control is no choice.
  TPageControl other(nullptr);
  // stranger is declared after other, so it is destroyed first and leaves other before other is
  // destroyed.
  TTabSheet stranger(nullptr);
  stranger.SetPageControl(&other);
  // The call is ignored, so the earlier active page stays.
  Pc->SetActivePage(&stranger);
  EXPECT_EQ(Pc->ActivePage(), Sheets[1]);
}

TEST_F(PageControlTest, HiddenTabsGiveThePagesTheRoomAndPagesLayOutTheirControls) {
  auto* label = new TLabel(&Form);
  label->SetParent(Sheets[0]);
  label->SetAutoSize(false);
  label->SetBounds(30, 50, 400, 100);
  label->SetAnchors(akLeft | akTop | akRight);
  // The gap is measured before any widget exists; with the right anchor it must be unchanged after
  // the form grows to 800.
  int rightGap = Sheets[0]->ClientWidth() - (label->Left() + label->Width());

  ShowForm();
  Gtk::Allocation page = Sheets[0]->EnsureWidget()->get_allocation();
  EXPECT_EQ(Sheets[0]->Width(), page.get_width());
  EXPECT_EQ(Sheets[0]->Height(), page.get_height());
  // With the tabs showing, part of the notebook's height goes to the tab row; once they are hidden
  // the page should get that height.
  int heightWithTabs = Sheets[0]->Height();

  Pc->SetShowTabs(false);
  EXPECT_FALSE(Pc->ShowTabs());
  EXPECT_FALSE(Notebook(*Pc)->get_show_tabs());
  // GTK allocates the new size later, so the test polls until it has done so.
  ASSERT_TRUE(WaitUntil("the page laid out anew",
                        [&] { return Sheets[0]->EnsureWidget()->get_allocation().get_height() > heightWithTabs; }));
  EXPECT_GT(Sheets[0]->Height(), heightWithTabs);
  EXPECT_EQ(Sheets[0]->Height(), Sheets[0]->EnsureWidget()->get_allocation().get_height());

  // The form grows: the page grows with it and the anchored label keeps its right margin.
  Form.SetWidth(800);
  // Pc is alClient, so its width follows the form's width once GTK has applied it.
  ASSERT_TRUE(WaitUntil("the form at its new width", [&] { return Pc->EnsureWidget()->get_allocation().get_width() == 800; }));
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(Pc->Width(), 800);
  EXPECT_EQ(Sheets[0]->Width(), Sheets[0]->EnsureWidget()->get_allocation().get_width());
  EXPECT_EQ(Sheets[0]->ClientWidth() - (label->Left() + label->Width()), rightGap);
  EXPECT_EQ(label->EnsureWidget()->get_allocation().get_width(), label->Width());
}

// Controls set up on a page that is not on screen: what the program set must reach GTK's widgets
// when the page is shown, sizes asked for before must be the ones GTK then gives, and making the
// widgets must not report the program's own values back as changes.
class PageNotYetShown : public PageControlTest {
protected:
  void SetUp() override {
    PageControlTest::SetUp();
    ShowForm();
    // The active page is still Sheets[0], so none of the controls placed on Sheets[2] below are on
    // screen.
    Page = Sheets[2];
    Panel->SetParent(Page);
    Panel->SetBounds(5, 5, 500, 300);
    Check->SetParent(Panel);
    // The tags in the caption must be shown as literal text, as checked when the page is shown.
    Check->SetCaption("Kästchen <b>mit</b> langem Text");
    Check->SetChecked(true);
    Check->SetEnabled(false);
    Edit->SetParent(Panel);
    Edit->SetBounds(10, 40, 120, 28);
    Edit->SetText("gpu_mem=128");
    Spin->SetParent(Panel);
    Spin->SetTop(80);
    Spin->SetMinValue(-5);
    Spin->SetMaxValue(500);
    Spin->SetValue(321);
    Combo->SetParent(Panel);
    Combo->SetTop(120);
    for (const char* t : {"aus", "an", "auto"}) Combo->Items().Add(t);
    Combo->SetItemIndex(2);
    Label->SetParent(Panel);
    // The 10 x 10 size is not kept: the width and height read below are later compared with the
    // text's size request, so the label sizes itself to its bold caption.
    Label->SetBounds(10, 160, 10, 10);
    TFont bold = Label->Font();
    bold.Style = fsBold;
    Label->SetFont(bold);
    Label->SetCaption("hdmi_group=1 (Vorgabe)");
    Label->SetHint("Hinweis");
    Label->SetShowHint(true);
    // Each OnChange adds to Reports, so the count shows whether making the widgets reported the
    // program's own values as changes.
    for (auto* e : {&Check->OnChange, &Edit->OnChange, &Spin->OnChange, &Combo->OnChange})
      *e = [this](TObject*) { ++Reports; };
    // Sizes asked for now, before any widget exists.
    LabelW = Label->Width();
    LabelH = Label->Height();
    CheckW = Check->Width();
    TextW = Label->TextWidth();
  }
  void ShowIt() { ShowPage(Page, *Label); }

  TTabSheet* Page = nullptr;
  TPanel* Panel = new TPanel(&Form);
  TCheckBox* Check = new TCheckBox(&Form);
  TEdit* Edit = new TEdit(&Form);
  TSpinEdit* Spin = new TSpinEdit(&Form);
  TComboBox* Combo = new TComboBox(&Form);
  TLabel* Label = new TLabel(&Form);
  int Reports = 0;
  int LabelW = 0, LabelH = 0, CheckW = 0, TextW = 0;
};

TEST_F(PageNotYetShown, MakesNoWidgetWhileOffScreen) {
  // Pending work is allowed to run first, so a widget made behind the test's back would be
  // counted.
  ASSERT_TRUE(WaitUntilHandled());
  int made = 0;
  for (TControl* c : std::initializer_list<TControl*>{Panel, Check, Edit, Spin, Combo, Label}) made += c->MadeWidget() != nullptr;
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(Page->ChildrenShown());
  EXPECT_TRUE(Check->Checked());
  EXPECT_EQ(Combo->ItemIndex(), 2);
}

TEST_F(PageNotYetShown, ShownMakesItsWidgetsWithoutReportingTheProgramsValues) {
  ShowIt();
  EXPECT_TRUE(Page->ChildrenShown());
  EXPECT_EQ(Reports, 0);
}

TEST_F(PageNotYetShown, ShownTheWidgetsHoldWhatWasSetBefore) {
  ShowIt();
  auto* button = dynamic_cast<Gtk::CheckButton*>(Check->MadeWidget());
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->get_active());
  EXPECT_FALSE(button->is_sensitive());
  EXPECT_EQ(static_cast<Gtk::Label*>(button->get_child())->get_text(), "Kästchen <b>mit</b> langem Text");
  auto* entry = dynamic_cast<Gtk::Entry*>(Edit->MadeWidget());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->get_text(), "gpu_mem=128");
  auto* spinner = dynamic_cast<Gtk::SpinButton*>(Spin->MadeWidget());
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->get_value_as_int(), 321);
  double lo = 0, hi = 0;
  spinner->get_range(lo, hi);
  EXPECT_EQ(lo, -5);
  EXPECT_EQ(hi, 500);
  auto* drop = dynamic_cast<Gtk::ComboBox*>(Combo->MadeWidget());
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->get_active_row_number(), 2);
  EXPECT_EQ(drop->get_model()->children().size(), 3u);
  auto* box = dynamic_cast<Gtk::EventBox*>(Label->MadeWidget());
  ASSERT_NE(box, nullptr);
  auto* text = static_cast<Gtk::Label*>(box->get_child());
  EXPECT_EQ(text->get_text(), "hdmi_group=1 (Vorgabe)");
  EXPECT_EQ(text->get_style()->get_font().get_weight(), Pango::WEIGHT_BOLD);
  EXPECT_EQ(box->get_tooltip_text(), "Hinweis");
}

TEST_F(PageNotYetShown, ShownTheWidgetsGetTheSizesAndPlacesAskedForBefore) {
  ShowIt();
  auto* button = dynamic_cast<Gtk::CheckButton*>(Check->MadeWidget());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->size_request().width, CheckW);
  EXPECT_EQ(Check->Width(), CheckW);
  EXPECT_EQ(button->get_allocation().get_width(), CheckW);
  ASSERT_NE(Edit->MadeWidget(), nullptr);
  EXPECT_EQ(Edit->MadeWidget()->get_allocation().get_width(), 120);
  auto* box = dynamic_cast<Gtk::EventBox*>(Label->MadeWidget());
  ASSERT_NE(box, nullptr);
  Gtk::Requisition r = static_cast<Gtk::Label*>(box->get_child())->size_request();
  EXPECT_EQ(r.width, LabelW);
  EXPECT_EQ(r.height, LabelH);
  EXPECT_EQ(Label->Width(), LabelW);
  EXPECT_EQ(Label->TextWidth(), TextW);
  EXPECT_EQ(box->get_allocation().get_width(), LabelW);
  // The panel's box has a window of its own: its children are placed relative to it.
  EXPECT_EQ(box->get_allocation().get_x(), 10);
  EXPECT_EQ(box->get_allocation().get_y(), 160);
}

// From then on the widgets are the controls' own: the user's input is reported.
TEST_F(PageNotYetShown, ShownTheUsersInputIsReported) {
  ShowIt();
  auto* button = dynamic_cast<Gtk::CheckButton*>(Check->MadeWidget());
  auto* drop = dynamic_cast<Gtk::ComboBox*>(Combo->MadeWidget());
  auto* entry = dynamic_cast<Gtk::Entry*>(Edit->MadeWidget());
  ASSERT_TRUE(button && drop && entry);
  // The check box was disabled through its control; making the GTK widget sensitive directly lets
  // the click take effect without changing the control's Enabled.
  gtk_widget_set_sensitive(GTK_WIDGET(button->gobj()), TRUE);
  button->clicked();
  EXPECT_FALSE(Check->Checked());
  drop->set_active(0);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  entry->set_text("x");
  EXPECT_EQ(Edit->Text(), "x");
  // Three changes come from the user: the check box, the combo box and the entry; the spin edit is
  // not touched.
  EXPECT_EQ(Reports, 3);
}

// Asking a control on a page never shown for its widget makes the page's widgets, in place.
TEST_F(PageControlTest, AWidgetAskedForOnAPageNotShownIsMadeInsideItsPage) {
  ShowForm();
  auto* panel = new TPanel(&Form);
  panel->SetParent(Sheets[3]);
  auto* edit = new TEdit(&Form);
  edit->SetParent(panel);
  edit->SetText("sdtv_mode=2");
  auto* other = new TLabel(&Form);
  other->SetParent(Sheets[3]);
  EXPECT_EQ(other->MadeWidget(), nullptr);

  // Sheets[3] was never shown, so asking for one widget on it makes the widgets of the whole page,
  // which also gives the sibling other its widget.
  Gtk::Widget* w = edit->EnsureWidget();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(static_cast<Gtk::Entry*>(w)->get_text(), "sdtv_mode=2");
  EXPECT_TRUE(w->is_ancestor(*Sheets[3]->EnsureWidget()));
  // One container sits between the edit's widget and the panel's widget.
  EXPECT_EQ(w->get_parent()->get_parent(), panel->MadeWidget());
  EXPECT_NE(other->MadeWidget(), nullptr);
  EXPECT_TRUE(other->MadeWidget()->is_ancestor(*Sheets[3]->EnsureWidget()));
  // Making the widgets does not change the active page, and a page that is not involved still has
  // no children shown.
  EXPECT_EQ(Pc->ActivePage(), Sheets[0]);
  EXPECT_FALSE(Sheets[1]->ChildrenShown());
}

// A control hidden when its page comes on screen makes its widget only once shown, with what was set
// on it meanwhile, in its place among its siblings (drawing and keyboard order); one asked for its
// widget while hidden gets it inside its parent, hidden.
TEST_F(PageControlTest, AHiddenControlMakesItsWidgetWhenShownInItsPlaceAmongItsSiblings) {
  ShowForm();
  auto* panel = new TPanel(&Form);
  panel->SetParent(Sheets[2]);
  panel->SetBounds(5, 5, 500, 300);
  auto* first = new TEdit(&Form);
  first->SetParent(panel);
  auto* hidden = new TCheckBox(&Form);
  hidden->SetParent(panel);
  hidden->SetVisible(false);
  hidden->SetTop(40);
  auto* last = new TEdit(&Form);
  last->SetParent(panel);
  last->SetTop(80);
  auto* asked = new TComboBox(&Form);
  asked->SetParent(panel);
  asked->SetVisible(false);

  ShowPage(Sheets[2], *last);
  ASSERT_NE(first->MadeWidget(), nullptr);
  ASSERT_NE(last->MadeWidget(), nullptr);
  // A control that is invisible when its page is shown gets no widget.
  EXPECT_EQ(hidden->MadeWidget(), nullptr);
  EXPECT_EQ(asked->MadeWidget(), nullptr);

  hidden->SetCaption("hdmi_safe");
  hidden->SetChecked(true);
  hidden->SetVisible(true);
  ASSERT_TRUE(WaitUntil("the check box on screen", [&] { return hidden->MadeWidget() && hidden->MadeWidget()->get_mapped(); }));
  ASSERT_TRUE(WaitUntilHandled());
  auto* button = dynamic_cast<Gtk::CheckButton*>(hidden->MadeWidget());
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->get_active());
  EXPECT_TRUE(button->get_mapped());
  // first keeps its default top of 0 and hidden was given a top of 40, so once made the check box
  // is 40 pixels lower.
  EXPECT_EQ(button->get_allocation().get_y() - first->MadeWidget()->get_allocation().get_y(), 40);
  std::vector<Gtk::Widget*> order = first->MadeWidget()->get_parent()->get_children();
  // Although its widget is made last, the check box sits between first and last in the container,
  // in the same order as the controls.
  EXPECT_EQ(order, (std::vector<Gtk::Widget*>{first->MadeWidget(), button, last->MadeWidget()}));

  // asked is still invisible, yet EnsureWidget makes its widget in the same container as its
  // siblings, where it stays hidden until the control is made visible.
  Gtk::Widget* w = asked->EnsureWidget();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->get_parent(), button->get_parent());
  EXPECT_FALSE(w->get_visible());
  asked->SetVisible(true);
  EXPECT_TRUE(w->get_visible());
  EXPECT_EQ(asked->MadeWidget(), w);
  // The container now holds four widgets: first, the check box, last and asked.
  EXPECT_EQ(button->get_parent()->get_children().size(), 4u);

  // Taken away and put back, it is held once.
  hidden->SetParent(nullptr);
  EXPECT_EQ(first->MadeWidget()->get_parent()->get_children().size(), 3u);
  hidden->SetParent(panel);
  ASSERT_TRUE(WaitUntil("the check box on screen again", [&] { return hidden->MadeWidget() && hidden->MadeWidget()->get_mapped(); }));
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(first->MadeWidget()->get_parent()->get_children().size(), 4u);
  EXPECT_TRUE(hidden->MadeWidget()->get_mapped());
}
}  // namespace
