#include <gtest/gtest.h>
#include <gtkmm.h>
#include <string>
#include <vector>
#include "TForm.h"
#include "TLabel.h"
#include "TPageControl.h"
#include "dialogs.h"

namespace {
Gtk::Notebook* Notebook(TPageControl& Pc) { return static_cast<Gtk::Notebook*>(Pc.Widget()); }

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
  Gtk::Allocation page = Sheets[0]->Widget()->get_allocation();
  EXPECT_EQ(Sheets[0]->Width(), page.get_width());
  EXPECT_EQ(Sheets[0]->Height(), page.get_height());
  int heightWithTabs = Sheets[0]->Height();

  Pc->SetShowTabs(false);
  EXPECT_FALSE(Pc->ShowTabs());
  EXPECT_FALSE(Notebook(*Pc)->get_show_tabs());
  PumpEvents(50);
  EXPECT_GT(Sheets[0]->Height(), heightWithTabs);
  EXPECT_EQ(Sheets[0]->Height(), Sheets[0]->Widget()->get_allocation().get_height());

  // The form grows: the page grows with it and the anchored label keeps its right margin.
  Form.SetWidth(800);
  PumpEvents(80);
  EXPECT_EQ(Pc->Width(), 800);
  EXPECT_EQ(Sheets[0]->Width(), Sheets[0]->Widget()->get_allocation().get_width());
  EXPECT_EQ(Sheets[0]->ClientWidth() - (label->Left() + label->Width()), rightGap);
  EXPECT_EQ(label->Widget()->get_allocation().get_width(), label->Width());
}
}  // namespace
