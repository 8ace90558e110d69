#include <gtest/gtest.h>
#include <gtkmm.h>
#include "Dialogs.h"
#include "TLabel.h"
#include "TPanel.h"
#include "dialogs.h"
#include <string>
#include <utility>
#include <vector>

TEST(Component, OwnerListsComponentsInCreationOrderAndFreesThem) {
  auto* owner = new TComponent(nullptr);
  auto* a = new TPanel(owner);
  auto* b = new TLabel(owner);
  ASSERT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(0), a);
  EXPECT_TRUE(owner->Components(1)->Is<TLabel>());
  EXPECT_FALSE(owner->Components(1)->Is<TWinControl>());
  delete b;
  EXPECT_EQ(owner->ComponentCount(), 1);
  delete owner;  // frees a
}

TEST(Layout, TopAlignedChildrenStackByPositionAndFillWidth) {
  TPanel parent(nullptr);
  parent.SetBorderWidth(10);
  parent.SetBounds(0, 0, 400, 300);
  parent.DisableAlign();
  TPanel first(nullptr), second(nullptr);
  second.SetBounds(0, 200, 50, 60);
  first.SetBounds(0, 100, 50, 40);
  second.SetParent(&parent);
  first.SetParent(&parent);
  second.SetAlign(alTop);
  first.SetAlign(alTop);
  parent.EnableAlign();
  EXPECT_EQ(parent.Controls(0), &second);  // child list keeps insertion order
  EXPECT_EQ(first.Top(), 10);              // screen order follows the positions
  EXPECT_EQ(second.Top(), 50);
  EXPECT_EQ(first.Width(), 380);
  parent.SetWidth(500);
  EXPECT_EQ(second.Width(), 480);
}

TEST(Layout, AnchorsKeepALabelFillingItsParent) {
  TPanel parent(nullptr);
  parent.SetBounds(0, 0, 300, 100);
  TLabel label(nullptr);
  label.SetParent(&parent);
  label.SetAutoSize(false);
  label.SetAnchors(akLeft | akTop | akRight | akBottom);
  label.SetBounds(110, 40, 190, 60);
  parent.SetBounds(0, 0, 500, 150);
  EXPECT_EQ(label.Left(), 110);
  EXPECT_EQ(label.Width(), 390);
  EXPECT_EQ(label.Height(), 110);
}

TEST(Layout, AParentsResizeMovesAndStretchesByTheAnchorsOnly) {
  struct TCase {
    TAnchors Anchors;
    int Left, Top, Width, Height;  // after the parent grows by 100 x 50
  } cases[] = {
      {akLeft | akTop, 10, 20, 30, 40},
      {akRight | akTop, 110, 20, 30, 40},
      {akLeft | akRight | akTop, 10, 20, 130, 40},
      {akLeft | akBottom, 10, 70, 30, 40},
      {akLeft | akTop | akBottom, 10, 20, 30, 90},
  };
  for (const TCase& c : cases) {
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 300, 200);
    TPanel child(nullptr);
    child.SetParent(&parent);
    child.SetAnchors(c.Anchors);
    child.SetBounds(10, 20, 30, 40);
    parent.SetBounds(0, 0, 400, 250);
    EXPECT_EQ((std::vector<int>{child.Left(), child.Top(), child.Width(), child.Height()}),
              (std::vector<int>{c.Left, c.Top, c.Width, c.Height}))
        << "anchors " << static_cast<int>(c.Anchors);
  }
}

TEST(Layout, ALabelMovedOrLeftInPlaceWhileItsTextChangesIsSizedToItsLastText) {
  TLabel measured(nullptr);
  measured.SetCaption("hdmi_force_hotplug: the last caption");
  const int width = measured.Width(), height = measured.Height();
  ASSERT_GT(width, 100);

  TPanel parent(nullptr);
  parent.SetBounds(0, 0, 300, 200);
  TLabel label(nullptr);
  label.SetParent(&parent);
  label.SetCaption("a first caption");
  label.SetTop(33);
  parent.SetBounds(0, 0, 500, 300);  // held top left: it does not move
  label.SetCaption("hdmi_force_hotplug: the last caption");
  label.SetLeft(7);
  EXPECT_EQ((std::vector<int>{label.Left(), label.Top(), label.Width(), label.Height()}),
            (std::vector<int>{7, 33, width, height}));
}

TEST(Layout, LabelsWithoutWidgetsTakingTurnsBetweenFontsAreSizedToTheirOwnTextAndFont) {
  // More texts and fonts than are kept measured, asked for in turn twice over.
  const std::vector<std::pair<std::string, TFontStyles>> cases = {
      {"", 0}, {"", fsItalic}, {"", fsBold}, {"gpu_mem", 0}, {"gpu_mem", fsItalic},
      {"gpu_mem", fsBold}, {"Default: 64", fsItalic}, {"Default: 64", 0}, {"hdmi_group", fsBold},
      {"hdmi_group", 0}, {"Wide and long: hdmi_force_hotplug", fsItalic}};
  // The yardstick: labels with their widgets, in a window, as on a page that is shown.
  Gtk::Window window;
  TPanel page(nullptr);
  window.add(*page.EnsureWidget());
  auto sized = [&page](const std::pair<std::string, TFontStyles>& Case, bool OnPage) {
    TLabel label(nullptr);
    if (OnPage) {
      label.SetParent(&page);
      EXPECT_NE(label.EnsureWidget(), nullptr);
    }
    TFont f = label.Font();
    f.Style = Case.second;
    label.SetFont(f);
    label.SetCaption(Case.first);
    return std::vector<int>{label.Width(), label.Height()};
  };
  std::vector<std::vector<int>> expected;
  for (const auto& c : cases) expected.push_back(sized(c, true));
  EXPECT_NE(expected[3], expected[5]);  // the fonts do tell apart
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(sized(cases[i], false), expected[i]) << '"' << cases[i].first << "\" " << cases[i].second;
}

TEST(Dialogs, MessageDlgReturnsTheButtonPressedAndShowsPlainText) {
  DialogAnswerer answers({mrNo});
  TModalResult r = MessageDlg("Caption <b>", "Text with <i>tags</i> & %s", mtConfirmation, mbYes | mbNo | mbCancel);
  EXPECT_EQ(r, mrNo);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(answers.Seen()[0].Title, "Caption <b>");
  EXPECT_EQ(answers.Seen()[0].Message, "Text with <i>tags</i> & %s");
  EXPECT_EQ(answers.Seen()[0].Buttons.size(), 3u);
  EXPECT_EQ(MessageDlg("c", "m", mtWarning, mbOK), mrCancel);  // closed by the answerer: Cancel
}

// A label that follows another stands beside it while the line has room for both, else below it at
// its left edge; a parent that grows with its text grows by that line and shrinks back once it fits.
TEST(Layout, AFollowerStandsBesideItsLeaderWhereItFitsAndBelowWhereNot) {
  TPanel holder(nullptr), panel(nullptr);
  holder.SetBounds(0, 0, 600, 300);
  panel.SetParent(&holder);
  panel.SetBorderWidth(10);
  panel.SetBounds(0, 0, 600, 100);
  panel.SetAlign(alTop);  // its width follows the holder's, as on a page
  panel.SetGrowsWithText(true);
  panel.DisableAlign();
  TLabel formula(nullptr), total(nullptr);
  formula.SetParent(&panel);
  total.SetParent(&panel);
  formula.SetCaption("Total delay = 1000 x boot_delay + boot_delay_ms =");
  formula.SetBounds(10, 60, formula.Width(), formula.Height());
  formula.SetAnchors(akLeft | akBottom);
  total.SetCaption("1500 ms");
  total.SetBounds(500, 60, total.Width(), total.Height());
  total.SetFollows(&formula);
  panel.EnableAlign();
  const int line = formula.Width() + total.Width();  // both, without the space between them
  ASSERT_GT(formula.Height(), 0);
  ASSERT_LT(10 + line + 20, 600) << "the test's line does not fit its wide panel";

  // Sizes are measured when asked, as GTK's layout asks them before it places anything.
  auto expectBeside = [&](const char* Where) {
    total.Width();
    EXPECT_EQ(total.Top(), formula.Top()) << Where;
    EXPECT_GT(total.Left(), formula.Left() + formula.Width()) << Where;
    EXPECT_LE(total.Left() + total.Width(), panel.ClientWidth() - panel.BorderWidth()) << Where;
    EXPECT_EQ(panel.Height(), 100) << Where;
    EXPECT_EQ(formula.Top(), 60) << Where;
  };
  auto expectBelow = [&](const char* Where) {
    total.Width();
    EXPECT_EQ(total.Left(), formula.Left()) << Where;
    EXPECT_EQ(total.Top(), formula.Top() + formula.Height()) << Where;
    EXPECT_EQ(panel.Height(), 100 + total.Height()) << Where;
    EXPECT_EQ(formula.Top(), 60 + total.Height()) << Where;  // held at the bottom, above the new line
  };
  expectBeside("wide");
  // Narrower than the line: below, and the panel needs no more width than the longer of the two.
  holder.SetWidth(10 + line);
  expectBelow("narrow");
  EXPECT_LE(panel.ContentWidth(), 10 + formula.Width());
  holder.SetWidth(600);
  expectBeside("wide again");
  // A total that grows past the line's end moves below; shorter again, it comes back.
  holder.SetWidth(10 + line + 20);
  expectBeside("room for the short total");
  total.SetCaption("11999 ms 11999 ms 11999 ms");
  expectBelow("a longer total");
  total.SetCaption("1500 ms");
  expectBeside("the short total again");
}
