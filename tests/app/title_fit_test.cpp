// Every setting panel's title fits left of its control, in each shipped language, as drawn.
#include <unistd.h>
#include <cstdio>
#include <sstream>
#include "TComboBox.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TSpinEdit.h"
#include "mainform_fixture.h"
#include "testfiles.h"

namespace {
// The room a title keeps before the control beside it.
constexpr int kMinGap = 8;

struct Crowded {
  std::string Prop, Title;
  int Gap;
};

// The visible title label of a panel whose title stands beside its control, and that control.
bool TitleAndControl(TConfigPanel* P, TLabel*& Title, TControl*& Control) {
  Title = nullptr;
  Control = nullptr;
  for (int i = 0; i < P->ControlCount(); ++i) {
    TControl* c = P->Controls(i);
    if (!c->Visible()) continue;
    if (auto* l = dynamic_cast<TLabel*>(c); l && l->Caption() == P->GetTitle() && l->Left() == 0) Title = l;
    if (dynamic_cast<TEdit*>(c) || dynamic_cast<TSpinEdit*>(c) || dynamic_cast<TComboBox*>(c)) Control = c;
  }
  return Title && Control;
}

// The panels whose drawn title comes closer than kMinGap to the control's left edge.
std::vector<Crowded> CrowdedTitles(const std::vector<TConfigPanel*>& Panels, int& Measured) {
  std::vector<Crowded> crowded;
  Measured = 0;
  for (TConfigPanel* p : Panels) {
    TLabel* title;
    TControl* control;
    if (!TitleAndControl(p, title, control)) continue;
    ++Measured;
    int gap = control->Left() - (title->Left() + title->TextWidth());
    if (gap < kMinGap) crowded.push_back({p->Prop(), p->GetTitle(), gap});
  }
  return crowded;
}

std::string Describe(const std::vector<Crowded>& C) {
  std::ostringstream s;
  for (const Crowded& c : C) s << "\n  " << c.Prop << ": \"" << c.Title << "\" leaves " << c.Gap << " px";
  return s.str();
}
}  // namespace

class TitleFitTest : public MainFormTest {
protected:
  void SetUp() override {
    MainFormTest::SetUp();
    F->Show();
    ASSERT_TRUE(WaitUntilStill(*F->GtkWindow(), kPatience)) << "waited for the window to stand on screen";
    WaitHandled("the window to be laid out");
  }
  void SwitchTo(const std::string& Code) {
    Code == "EN" ? F->ActionLanguageENExecute(nullptr) : F->ActionLanguageDEExecute(nullptr);
    WaitHandled("the window to be laid out in " + Code);
    ASSERT_EQ(Translator->Language(), Code);
  }
};

TEST_F(TitleFitTest, EveryTitleKeepsItsRoomInEachShippedLanguage) {
  Translator->LoadLanguages();
  ASSERT_EQ(Translator->Languages().Count(), 2) << "a new language needs its switch here";
  for (int i = 0; i < Translator->Languages().Count(); ++i) {
    const std::string code = Translator->Languages().Get(i);
    SCOPED_TRACE(code);
    SwitchTo(code);
    int measured = 0;
    std::vector<Crowded> crowded = CrowdedTitles(F->ConfigPanels(), measured);
    // Every panel with a text field, spin field or drop-down list has its title beside it.
    EXPECT_EQ(measured, 41);
    EXPECT_TRUE(crowded.empty()) << Describe(crowded);
  }
}

// The measure sees the titles that ran under their controls before they were shortened.
TEST_F(TitleFitTest, OverlongTitlesAreCaught) {
  struct Row {
    const char* Language;
    const char* Prop;
    const char* Title;
  };
  const Row rows[] = {
      {"DE", "avoid_warnings", "Warnsymbole auf dem Bildschirm"},
      {"EN", "sdram_freq", "SDRAM clock frequency (MHz)"},
      {"DE", "over_voltage_sdram", "SDRAM-Spannung (alle drei)"},
      {"DE", "over_voltage_sdram_c", "SDRAM-Controller-Spannung"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Title);
    SwitchTo(r.Language);
    TConfigPanel* p = PanelOf(r.Prop);
    ASSERT_NE(p, nullptr);
    p->SetTitle(r.Title);
    WaitHandled("the panel to lay out its title");
    int measured = 0;
    std::vector<Crowded> crowded = CrowdedTitles({p}, measured);
    EXPECT_EQ(measured, 1);
    ASSERT_EQ(crowded.size(), 1u);
    EXPECT_EQ(crowded[0].Prop, r.Prop);
  }
}
