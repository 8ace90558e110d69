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
Gtk::Notebook* Notebook(TPageControl& Pc) { return static_cast<Gtk::Notebook*>(Pc.EnsureWidget()); }

class PageControlTest : public testing::Test {
protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 600, 400);
    Pc->SetParent(&Form);
    Pc->SetAlign(alClient);
    const struct { const char* Caption; int Tag; } pages[] = {{"leer", 0}, {"Editor", 0}, {"Speicher", 1}, {"SDTV", 3}};
    for (const auto& p : pages) {
      auto* s = new TTabSheet(&Form);
      s->SetCaption(p.Caption);
      s->SetTag(p.Tag);
      s->SetPageControl(Pc);
      Sheets.push_back(s);
    }
  }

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
  Form.Show();
  PumpEvents(30);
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
  TTabSheet stranger(nullptr);
  stranger.SetPageControl(&other);
  Pc->SetActivePage(&stranger);
  EXPECT_EQ(Pc->ActivePage(), Sheets[1]);
}

TEST_F(PageControlTest, HiddenTabsGiveThePagesTheRoomAndPagesLayOutTheirControls) {
  auto* label = new TLabel(&Form);
  label->SetParent(Sheets[0]);
  label->SetAutoSize(false);
  label->SetBounds(30, 50, 400, 100);
  label->SetAnchors(akLeft | akTop | akRight);
  int rightGap = Sheets[0]->ClientWidth() - (label->Left() + label->Width());

  Form.Show();
  PumpEvents(50);
  Gtk::Allocation page = Sheets[0]->EnsureWidget()->get_allocation();
  EXPECT_EQ(Sheets[0]->Width(), page.get_width());
  EXPECT_EQ(Sheets[0]->Height(), page.get_height());
  int heightWithTabs = Sheets[0]->Height();

  Pc->SetShowTabs(false);
  EXPECT_FALSE(Pc->ShowTabs());
  EXPECT_FALSE(Notebook(*Pc)->get_show_tabs());
  PumpEvents(50);
  EXPECT_GT(Sheets[0]->Height(), heightWithTabs);
  EXPECT_EQ(Sheets[0]->Height(), Sheets[0]->EnsureWidget()->get_allocation().get_height());

  // The form grows: the page grows with it and the anchored label keeps its right margin.
  Form.SetWidth(800);
  PumpEvents(80);
  EXPECT_EQ(Pc->Width(), 800);
  EXPECT_EQ(Sheets[0]->Width(), Sheets[0]->EnsureWidget()->get_allocation().get_width());
  EXPECT_EQ(Sheets[0]->ClientWidth() - (label->Left() + label->Width()), rightGap);
  EXPECT_EQ(label->EnsureWidget()->get_allocation().get_width(), label->Width());
}

// Controls set up on a page that is not on screen: what the program set must reach GTK's widgets
// when the page is shown, sizes asked for before must be the ones GTK then gives, and making the
// widgets must not report the program's own values back as changes.
TEST_F(PageControlTest, APageNotYetShownMakesItsWidgetsWithEverythingSetBefore) {
  Form.Show();
  PumpEvents(30);
  TTabSheet* page = Sheets[2];
  auto* panel = new TPanel(&Form);
  panel->SetParent(page);
  panel->SetBounds(5, 5, 500, 300);
  auto* check = new TCheckBox(&Form);
  check->SetParent(panel);
  check->SetCaption("Kästchen <b>mit</b> langem Text");
  check->SetChecked(true);
  check->SetEnabled(false);
  auto* edit = new TEdit(&Form);
  edit->SetParent(panel);
  edit->SetBounds(10, 40, 120, 28);
  edit->SetText("gpu_mem=128");
  auto* spin = new TSpinEdit(&Form);
  spin->SetParent(panel);
  spin->SetTop(80);
  spin->SetMinValue(-5);
  spin->SetMaxValue(500);
  spin->SetValue(321);
  auto* combo = new TComboBox(&Form);
  combo->SetParent(panel);
  combo->SetTop(120);
  for (const char* t : {"aus", "an", "auto"}) combo->Items().Add(t);
  combo->SetItemIndex(2);
  auto* label = new TLabel(&Form);
  label->SetParent(panel);
  label->SetBounds(10, 160, 10, 10);
  TFont bold = label->Font();
  bold.Style = fsBold;
  label->SetFont(bold);
  label->SetCaption("hdmi_group=1 (Vorgabe)");
  label->SetHint("Hinweis");
  label->SetShowHint(true);
  int reports = 0;
  for (auto* e : {&check->OnChange, &edit->OnChange, &spin->OnChange, &combo->OnChange})
    *e = [&reports](TObject*) { ++reports; };

  // Sizes asked for now, before any widget exists.
  int labelW = label->Width(), labelH = label->Height(), checkW = check->Width(), textW = label->TextWidth();
  PumpEvents(30);
  int made = 0;
  for (TControl* c : std::initializer_list<TControl*>{panel, check, edit, spin, combo, label}) made += c->MadeWidget() != nullptr;
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(page->ChildrenShown());
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(combo->ItemIndex(), 2);

  Pc->SetActivePage(page);
  PumpEvents(80);
  EXPECT_TRUE(page->ChildrenShown());
  EXPECT_EQ(reports, 0);

  auto* button = dynamic_cast<Gtk::CheckButton*>(check->MadeWidget());
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->get_active());
  EXPECT_FALSE(button->is_sensitive());
  EXPECT_EQ(static_cast<Gtk::Label*>(button->get_child())->get_text(), "Kästchen <b>mit</b> langem Text");
  EXPECT_EQ(button->size_request().width, checkW);
  EXPECT_EQ(check->Width(), checkW);
  EXPECT_EQ(button->get_allocation().get_width(), checkW);
  auto* entry = dynamic_cast<Gtk::Entry*>(edit->MadeWidget());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->get_text(), "gpu_mem=128");
  EXPECT_EQ(entry->get_allocation().get_width(), 120);
  auto* spinner = dynamic_cast<Gtk::SpinButton*>(spin->MadeWidget());
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->get_value_as_int(), 321);
  double lo = 0, hi = 0;
  spinner->get_range(lo, hi);
  EXPECT_EQ(lo, -5);
  EXPECT_EQ(hi, 500);
  auto* drop = dynamic_cast<Gtk::ComboBox*>(combo->MadeWidget());
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->get_active_row_number(), 2);
  EXPECT_EQ(drop->get_model()->children().size(), 3u);
  auto* box = dynamic_cast<Gtk::EventBox*>(label->MadeWidget());
  ASSERT_NE(box, nullptr);
  auto* text = static_cast<Gtk::Label*>(box->get_child());
  EXPECT_EQ(text->get_text(), "hdmi_group=1 (Vorgabe)");
  EXPECT_EQ(text->get_style()->get_font().get_weight(), Pango::WEIGHT_BOLD);
  EXPECT_EQ(box->get_tooltip_text(), "Hinweis");
  Gtk::Requisition r = text->size_request();
  EXPECT_EQ(r.width, labelW);
  EXPECT_EQ(r.height, labelH);
  EXPECT_EQ(label->Width(), labelW);
  EXPECT_EQ(label->TextWidth(), textW);
  EXPECT_EQ(box->get_allocation().get_width(), labelW);
  // The panel's box has a window of its own: its children are placed relative to it.
  EXPECT_EQ(box->get_allocation().get_x(), 10);
  EXPECT_EQ(box->get_allocation().get_y(), 160);

  // From now on the widgets are the controls' own: the user's input is reported.
  gtk_widget_set_sensitive(GTK_WIDGET(button->gobj()), TRUE);
  button->clicked();
  EXPECT_FALSE(check->Checked());
  drop->set_active(0);
  EXPECT_EQ(combo->ItemIndex(), 0);
  entry->set_text("x");
  EXPECT_EQ(edit->Text(), "x");
  EXPECT_EQ(reports, 3);
}

// Asking a control on a page never shown for its widget makes the page's widgets, in place.
TEST_F(PageControlTest, AWidgetAskedForOnAPageNotShownIsMadeInsideItsPage) {
  Form.Show();
  PumpEvents(30);
  auto* panel = new TPanel(&Form);
  panel->SetParent(Sheets[3]);
  auto* edit = new TEdit(&Form);
  edit->SetParent(panel);
  edit->SetText("sdtv_mode=2");
  auto* other = new TLabel(&Form);
  other->SetParent(Sheets[3]);
  EXPECT_EQ(other->MadeWidget(), nullptr);

  Gtk::Widget* w = edit->EnsureWidget();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(static_cast<Gtk::Entry*>(w)->get_text(), "sdtv_mode=2");
  EXPECT_TRUE(w->is_ancestor(*Sheets[3]->EnsureWidget()));
  EXPECT_EQ(w->get_parent()->get_parent(), panel->MadeWidget());
  EXPECT_NE(other->MadeWidget(), nullptr);
  EXPECT_TRUE(other->MadeWidget()->is_ancestor(*Sheets[3]->EnsureWidget()));
  EXPECT_EQ(Pc->ActivePage(), Sheets[0]);
  EXPECT_FALSE(Sheets[1]->ChildrenShown());
}

// A control hidden when its page comes on screen makes its widget only once shown, with what was set
// on it meanwhile, in its place among its siblings (drawing and keyboard order); one asked for its
// widget while hidden gets it inside its parent, hidden.
TEST_F(PageControlTest, AHiddenControlMakesItsWidgetWhenShownInItsPlaceAmongItsSiblings) {
  Form.Show();
  PumpEvents(30);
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

  Pc->SetActivePage(Sheets[2]);
  PumpEvents(30);
  ASSERT_NE(first->MadeWidget(), nullptr);
  ASSERT_NE(last->MadeWidget(), nullptr);
  EXPECT_EQ(hidden->MadeWidget(), nullptr);
  EXPECT_EQ(asked->MadeWidget(), nullptr);

  hidden->SetCaption("hdmi_safe");
  hidden->SetChecked(true);
  hidden->SetVisible(true);
  PumpEvents(30);
  auto* button = dynamic_cast<Gtk::CheckButton*>(hidden->MadeWidget());
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->get_active());
  EXPECT_TRUE(button->get_mapped());
  EXPECT_EQ(button->get_allocation().get_y() - first->MadeWidget()->get_allocation().get_y(), 40);
  std::vector<Gtk::Widget*> order = first->MadeWidget()->get_parent()->get_children();
  EXPECT_EQ(order, (std::vector<Gtk::Widget*>{first->MadeWidget(), button, last->MadeWidget()}));

  Gtk::Widget* w = asked->EnsureWidget();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->get_parent(), button->get_parent());
  EXPECT_FALSE(w->get_visible());
  asked->SetVisible(true);
  EXPECT_TRUE(w->get_visible());
  EXPECT_EQ(asked->MadeWidget(), w);
  EXPECT_EQ(button->get_parent()->get_children().size(), 4u);

  // Taken away and put back, it is held once.
  hidden->SetParent(nullptr);
  EXPECT_EQ(first->MadeWidget()->get_parent()->get_children().size(), 3u);
  hidden->SetParent(panel);
  PumpEvents(30);
  EXPECT_EQ(first->MadeWidget()->get_parent()->get_children().size(), 4u);
  EXPECT_TRUE(hidden->MadeWidget()->get_mapped());
}
}  // namespace
