#include <gtest/gtest.h>
#include "Dialogs.h"
#include "TLabel.h"
#include "TPanel.h"
#include "dialogs.h"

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
