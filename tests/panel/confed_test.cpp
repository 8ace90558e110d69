/*
 * Tests for TConfigPanel, a panel that edits one configuration key through a check box, combo box,
 * text field or spin field chosen by its style, and shows title, info and comment labels beside
 * it. The fixture creates the program's objects before each test and frees them after. Helpers
 * reach the children by index, fill the panel and record every value the OnValueChange handler
 * sees. Tests drive the panel through setters, LoadValue, ReadFromLine and GTK calls that stand
 * for user edits. They then read back Value, the info line, GetConfigLine and the handler runs.
 * Results also depend on the ConfigSetup fields OmitDefaults, NoEntryText and DefaultText, and on
 * whether Application->NoteMainFormShown was called.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "TApplication.h"
#include "TCheckBox.h"
#include "TComboBox.h"
#include "TEdit.h"
#include "TLabel.h"
#include "SysUtils.h"
#include "TSpinEdit.h"
#include "confed.h"
#include "dialogs.h"
#include "programstart.h"

namespace {
// The panel's children, in the order in which it puts them into itself.
enum ChildIndex { ChCheckBox, ChComboBox, ChEdit, ChSpinEdit, ChTitle, ChInfo, ChComment, ChildTotal };

// Every test starts as the program does before start-up: a fresh settings record and
// a main window that has not yet been on screen.
class PanelTest : public testing::Test {
protected:
  // Pairing creation here with freeing in TearDown keeps a ConfigSetup field that one test changes
  // from reaching the next test.
  void SetUp() override { CreateProgramObjects(); }
  void TearDown() override { FreeProgramObjects(); }
  // The program's objects made anew, as at start-up.
  static void StartAfresh() {
    // Loops that call Application->NoteMainFormShown for some cases call this first, so that each
    // case begins from the state before the main window was shown.
    FreeProgramObjects();
    CreateProgramObjects();
  }

  // The dynamic_cast turns a child of the wrong class into a logic_error, so a changed child order
  // fails the test at once instead of dereferencing a null pointer.
  template <class T> static T& Child(TConfigPanel& P, ChildIndex I) {
    auto* c = dynamic_cast<T*>(P.Controls(I));
    if (!c) throw std::logic_error("unexpected child class");
    return *c;
  }
  static TCheckBox& Box(TConfigPanel& P) { return Child<TCheckBox>(P, ChCheckBox); }
  static TComboBox& Combo(TConfigPanel& P) { return Child<TComboBox>(P, ChComboBox); }
  static TEdit& Edit(TConfigPanel& P) { return Child<TEdit>(P, ChEdit); }
  static TSpinEdit& Spin(TConfigPanel& P) { return Child<TSpinEdit>(P, ChSpinEdit); }
  static TLabel& Label(TConfigPanel& P, ChildIndex I) { return Child<TLabel>(P, I); }
  // The info label's caption is the rendered "key=value" text, or the no-entry text, that many
  // checks compare against.
  static std::string Info(TConfigPanel& P) { return Label(P, ChInfo).Caption(); }

  // Records the panel's value at every run of its handler.
  void Watch(TConfigPanel& P) {
    // The lambda captures the fixture and the panel by reference, so the panel must not outlive
    // the test body. Value is read at each run, so a list such as {"on", "ON"} shows the
    // intermediate value held during the first run.
    P.OnValueChange = [this, &P](TObject* Sender) {
      EXPECT_EQ(Sender, &P);
      Seen.push_back(P.Value());
    };
  }
  // Swapping Seen out leaves it empty, so each Take returns only the runs since the previous Take.
  std::vector<std::string> Take() {
    std::vector<std::string> r;
    r.swap(Seen);
    return r;
  }
  using Runs = std::vector<std::string>;
  std::vector<std::string> Seen;
};

// Values holds the strings written after the key, and Items holds the captions shown in the combo
// box. Items defaults to empty, so styles other than the combo box get only Values.
void Fill(TConfigPanel& P, TConfigPanelStyle Style, const std::string& Prop, std::vector<std::string> Values,
          std::vector<std::string> Items = {}) {
  P.SetStyle(Style);
  P.SetProp(Prop);
  P.Values().AddStrings(Values);
  P.GetItems().AddStrings(Items);
}

// Reads the GTK widget's own visibility rather than the wrapper's Visible flag, so a flag that
// never reached GTK is caught.
bool GtkVisible(TControl& C) { return C.EnsureWidget()->get_visible(); }
}  // namespace

// A new panel has seven children in ChildIndex order. None of them has an Owner, so the panel
// itself must free them, as the last test checks. The editing controls sit at Left 110 with Width
// 100. The info line sits at Edit height + 5, which is 33, so the edit is 28 high.
TEST_F(PanelTest, NewPanelShowsAnEmptyCheckBoxAndPlacesItsChildren) {
  TConfigPanel p(nullptr);
  ASSERT_EQ(p.ControlCount(), ChildTotal);
  EXPECT_TRUE(p.Controls(ChCheckBox)->Is<TCheckBox>());
  EXPECT_TRUE(p.Controls(ChComboBox)->Is<TComboBox>());
  EXPECT_TRUE(p.Controls(ChEdit)->Is<TEdit>());
  EXPECT_TRUE(p.Controls(ChSpinEdit)->Is<TSpinEdit>());
  for (int i : {ChTitle, ChInfo, ChComment}) EXPECT_TRUE(p.Controls(i)->Is<TLabel>());
  for (int i = 0; i < ChildTotal; ++i) EXPECT_EQ(p.Controls(i)->Owner(), nullptr);

  EXPECT_TRUE(Box(p).Visible());
  EXPECT_TRUE(GtkVisible(Box(p)));
  EXPECT_EQ(Box(p).Left(), 0);
  EXPECT_EQ(Box(p).Caption(), "");
  for (TControl* c : {static_cast<TControl*>(&Label(p, ChTitle)), static_cast<TControl*>(&Edit(p)),
                      static_cast<TControl*>(&Spin(p)), static_cast<TControl*>(&Combo(p))}) {
    EXPECT_FALSE(c->Visible());
    EXPECT_FALSE(GtkVisible(*c));
    EXPECT_EQ(c->Top(), 0);
  }
  for (TControl* c : {static_cast<TControl*>(&Edit(p)), static_cast<TControl*>(&Spin(p)),
                      static_cast<TControl*>(&Combo(p))}) {
    EXPECT_EQ(c->Left(), 110);
    EXPECT_EQ(c->Width(), 100);
  }
  TLabel& info = Label(p, ChInfo);
  TLabel& comment = Label(p, ChComment);
  EXPECT_TRUE(info.Visible());
  EXPECT_EQ(info.Left(), 110);
  EXPECT_EQ(info.Top(), Edit(p).Height() + 5);
  EXPECT_EQ(info.Top(), 33);
  EXPECT_EQ(info.Font().Color, clGrayText);
  EXPECT_EQ(info.Font().Style, TFontStyles(fsItalic));
  EXPECT_EQ(info.Caption(), "");
  EXPECT_EQ(comment.Left(), 110);
  EXPECT_EQ(comment.Top(), info.Top() + info.Height() + 3);
  EXPECT_FALSE(comment.AutoSize());
  EXPECT_TRUE(comment.WordWrap());
  EXPECT_EQ(comment.Anchors(), TAnchors(akTop | akLeft | akRight | akBottom));
  // The comment fills the rest of the client area, from LeftEdit to the right edge and from its
  // own top to the bottom.
  EXPECT_EQ(comment.Width(), p.ClientWidth() - 110);
  EXPECT_EQ(comment.Height(), p.ClientHeight() - comment.Top());

  EXPECT_EQ(p.Caption(), "");
  EXPECT_EQ(p.BevelOuter(), bvNone);
  EXPECT_EQ(p.BorderStyle(), bsNone);
  EXPECT_EQ(p.GetTitle(), "");
  EXPECT_EQ(p.GetComment(), "");
  EXPECT_EQ(p.Prop(), "");
  EXPECT_EQ(p.Value(), "");
  EXPECT_EQ(p.DefaultValue(), "");
  EXPECT_EQ(p.LeftEdit(), 110);
  EXPECT_EQ(p.WidthEdit(), 100);
  EXPECT_EQ(p.Style(), cpsCheckbox);
  EXPECT_EQ(p.Values().Count(), 0);
  EXPECT_EQ(p.GetItems().Count(), 0);
  EXPECT_FALSE(p.OnValueChange);
}

// Each case passes through cpsEdit and cpsSpinEdit before its own style, so hiding the previously
// shown control is checked as well. In the check box style the title label is hidden because the
// box's caption carries the title. Controls other than the box move to LeftEdit, here 150.
TEST_F(PanelTest, StyleShowsOneEditingControlAndTheTitleBesideIt) {
  struct Case { TConfigPanelStyle Style; ChildIndex Shown; };
  for (Case c : {Case{cpsEdit, ChEdit}, Case{cpsSpinEdit, ChSpinEdit}, Case{cpsCombobox, ChComboBox},
                 Case{cpsCheckbox, ChCheckBox}}) {
    SCOPED_TRACE(c.Style);
    TConfigPanel p(nullptr);
    p.SetLeftEdit(150);
    p.SetStyle(cpsEdit);  // from a style other than the one asked for
    p.SetStyle(cpsSpinEdit);
    p.SetStyle(c.Style);
    for (ChildIndex i : {ChCheckBox, ChComboBox, ChEdit, ChSpinEdit}) {
      EXPECT_EQ(p.Controls(i)->Visible(), i == c.Shown) << i;
      EXPECT_EQ(GtkVisible(*p.Controls(i)), i == c.Shown) << i;
    }
    EXPECT_EQ(Label(p, ChTitle).Visible(), c.Style != cpsCheckbox);
    EXPECT_EQ(Label(p, ChTitle).Left(), 0);
    EXPECT_EQ(p.Controls(c.Shown)->Left(), c.Style == cpsCheckbox ? 0 : 150);
    EXPECT_EQ(Label(p, ChInfo).Left(), 150);
  }
  // The same style again changes nothing, even after a control was moved or hidden from outside.
  TConfigPanel p(nullptr);
  p.SetStyle(cpsCheckbox);
  EXPECT_TRUE(Box(p).Visible());
  EXPECT_FALSE(Label(p, ChTitle).Visible());
  p.SetStyle(cpsEdit);
  Edit(p).SetLeft(7);
  Edit(p).SetVisible(false);
  // Setting cpsEdit again leaves the edit at Left 7 and hidden, so SetStyle only lays out when the
  // style actually changes.
  p.SetStyle(cpsEdit);
  EXPECT_EQ(Edit(p).Left(), 7);
  EXPECT_FALSE(Edit(p).Visible());
}

// The title goes to both the label and the check box even in spin style, so switching styles later
// needs no copy. The title may hold characters such as '<' and '>' and keeps them unchanged.
TEST_F(PanelTest, TitleGoesToTheLabelAndTheCheckBoxInEveryStyle) {
  TConfigPanel p(nullptr);
  p.SetStyle(cpsSpinEdit);
  p.SetTitle("GPU memory <MB>");
  EXPECT_EQ(p.GetTitle(), "GPU memory <MB>");
  EXPECT_EQ(Label(p, ChTitle).Caption(), "GPU memory <MB>");
  EXPECT_EQ(Box(p).Caption(), "GPU memory <MB>");
  p.SetComment("Memory for the graphics processor.");
  EXPECT_EQ(p.GetComment(), "Memory for the graphics processor.");
  EXPECT_EQ(Label(p, ChComment).Caption(), "Memory for the graphics processor.");
  // A title changed on the check box from outside is set again.
  Box(p).SetCaption("x");
  p.SetTitle("GPU memory <MB>");
  EXPECT_EQ(Box(p).Caption(), "GPU memory <MB>");
}

// With a 500-wide panel and LeftEdit 200, the comment is 500 - 200 = 300 wide. After a resize to
// 600 by 200, its anchors make it 400 wide and fill the height below its top.
TEST_F(PanelTest, LeftEditAndWidthEditPlaceTheControls) {
  TConfigPanel p(nullptr);
  p.SetBounds(0, 0, 500, 120);
  p.SetStyle(cpsEdit);
  p.SetLeftEdit(200);
  TLabel& comment = Label(p, ChComment);
  for (ChildIndex i : {ChEdit, ChSpinEdit, ChComboBox, ChInfo, ChComment}) EXPECT_EQ(p.Controls(i)->Left(), 200) << i;
  EXPECT_EQ(Box(p).Left(), 0);
  EXPECT_EQ(Label(p, ChTitle).Left(), 0);
  EXPECT_EQ(comment.Width(), 300);
  EXPECT_EQ(comment.Height(), 120 - comment.Top());
  p.SetBounds(0, 0, 600, 200);  // the anchors keep the explanation filling the panel
  EXPECT_EQ(comment.Width(), 400);
  EXPECT_EQ(comment.Height(), 200 - comment.Top());
  comment.SetWidth(10);
  Edit(p).SetLeft(3);
  p.SetLeftEdit(200);  // the same number again does it all again
  EXPECT_EQ(comment.Width(), 400);
  EXPECT_EQ(Edit(p).Left(), 200);

  int boxWidth = Box(p).Width();
  // A width of 0 is accepted and reaches the three editing controls. The check box is not resized
  // by WidthEdit.
  p.SetWidthEdit(0);
  EXPECT_EQ(p.WidthEdit(), 0);
  for (ChildIndex i : {ChEdit, ChSpinEdit, ChComboBox}) EXPECT_EQ(p.Controls(i)->Width(), 0) << i;
  EXPECT_EQ(Box(p).Width(), boxWidth);
  p.SetWidthEdit(75);
  for (ChildIndex i : {ChEdit, ChSpinEdit, ChComboBox}) EXPECT_EQ(p.Controls(i)->Width(), 75) << i;
}

// When the value differs from the default, the line is "key=value". When they are equal,
// OmitDefaults gives NoEntryText; otherwise the line gets " (DefaultText)", and an empty
// DefaultText still gives "()". The comparison is case-sensitive: "ON" against default "on" counts
// as different.
TEST_F(PanelTest, InfoLineShowsTheEntryOrTheNoEntryText) {
  struct Case { std::string Value, Default; bool Omit; std::string DefaultText, Expected; };
  const Case cases[] = {
      {"128", "64", true, "default", "gpu_mem=128"},
      {"128", "64", false, "default", "gpu_mem=128"},
      {"64", "64", true, "default", "no entry"},
      {"64", "64", false, "default", "gpu_mem=64 (default)"},
      {"64", "64", false, "", "gpu_mem=64 ()"},
      {"ON", "on", true, "default", "gpu_mem=ON"},  // case counts
      {"", "", false, "Standard", "gpu_mem= (Standard)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value + "/" + c.Default);
    ConfigSetup->OmitDefaults = c.Omit;
    ConfigSetup->NoEntryText = "no entry";
    ConfigSetup->DefaultText = c.DefaultText;
    TConfigPanel p(nullptr);
    p.SetStyle(cpsEdit);
    p.SetProp("gpu_mem");
    p.SetDefaultValue(c.Default);
    p.SetValue(c.Value);
    EXPECT_EQ(Info(p), c.Expected);
  }
}

// The info line is only rebuilt by SetProp, SetDefaultValue or SetValue. A ConfigSetup change
// shows up only after one of these runs.
TEST_F(PanelTest, InfoLineIsRecomputedOnlyByKeyDefaultAndValue) {
  TConfigPanel p(nullptr);
  p.SetStyle(cpsEdit);
  EXPECT_EQ(Info(p), "");
  p.SetProp("gpu_mem");
  EXPECT_EQ(Info(p), "gpu_mem= ()");  // loaded state: value and default both empty
  ConfigSetup->DefaultText = "Standard";
  // Setting the same key and the same empty default again does not rebuild the line, so the
  // DefaultText change stays invisible: "()" is still shown.
  p.SetProp("gpu_mem");
  p.SetDefaultValue("");
  EXPECT_EQ(Info(p), "gpu_mem= ()");
  p.SetEnabled(false);
  p.SetTitle("t");
  p.SetLeftEdit(120);
  p.Values().Add("1");
  EXPECT_EQ(Info(p), "gpu_mem= ()");
  // A new key rebuilds the line, now with DefaultText "Standard".
  p.SetProp("arm_freq");
  EXPECT_EQ(Info(p), "arm_freq= (Standard)");
  ConfigSetup->OmitDefaults = true;
  ConfigSetup->NoEntryText = "no entry";
  p.SetDefaultValue("700");
  // The default is now 700 and the value is still empty. They differ, so the line shows no suffix
  // even with OmitDefaults.
  EXPECT_EQ(Info(p), "arm_freq=");
  p.SetValue("700");
  EXPECT_EQ(Info(p), "no entry");
  ConfigSetup->NoEntryText = "changed";
  // Unlike SetProp and SetDefaultValue, SetValue rebuilds the line even when the value is
  // unchanged, so the new NoEntryText appears.
  p.SetValue("700");
  EXPECT_EQ(Info(p), "changed");
}

// SetValues copies the list, so clearing the source leaves the panel's entries intact. Assigning
// the panel its own list keeps the same object and content.
TEST_F(PanelTest, ValuesAndItemsAreCopiedIntoThePanelsOwnLists) {
  TConfigPanel p(nullptr);
  TStringList values{"0", "1"};
  p.SetValues(values);
  values.Clear();
  EXPECT_EQ(p.Values().ToVector(), (std::vector<std::string>{"0", "1"}));
  TStringList* own = &p.Values();
  p.SetValues(p.Values());
  EXPECT_EQ(&p.Values(), own);
  EXPECT_EQ(p.Values().ToVector(), (std::vector<std::string>{"0", "1"}));

  TStringList items{"off", "on"};
  p.SetItems(items);
  // GetItems is the combo box's own Items list, so adding to it reaches the combo directly.
  // Changing the lists does not change Value.
  EXPECT_EQ(&p.GetItems(), &Combo(p).Items());
  EXPECT_EQ(Combo(p).Items().ToVector(), (std::vector<std::string>{"off", "on"}));
  p.SetItems(p.GetItems());
  EXPECT_EQ(Combo(p).Items().ToVector(), (std::vector<std::string>{"off", "on"}));
  p.GetItems().Add("auto");
  EXPECT_EQ(Combo(p).Items().Count(), 3);
  EXPECT_EQ(p.Value(), "");
}

// The combo box accepts only an exact match in Values. "01", " 1", "3" and the empty string are
// all refused, leaving the index, the value and the handler runs untouched. Assigning the held
// value again still runs the handler once.
TEST_F(PanelTest, DropDownTakesOnlyItsValuesExactly) {
  TConfigPanel p(nullptr);
  Fill(p, cpsCombobox, "hdmi_drive", {"0", "1", "2"}, {"a", "b", "c"});
  Watch(p);
  p.SetValue("1");
  EXPECT_EQ(Combo(p).ItemIndex(), 1);
  EXPECT_EQ(p.Value(), "1");
  EXPECT_EQ(Take(), Runs{"1"});
  p.SetValue("1");
  EXPECT_EQ(Take(), Runs{"1"});
  for (const char* refused : {"01", " 1", "3", ""}) {
    EXPECT_FALSE(p.LoadValue(refused)) << refused;
    EXPECT_EQ(p.Value(), "1");
    EXPECT_EQ(Combo(p).ItemIndex(), 1);
  }
  EXPECT_EQ(Take(), Runs{});
  EXPECT_EQ(Info(p), "hdmi_drive=1");
  EXPECT_TRUE(p.LoadValue("2"));

  // The empty string is a valid value when the list holds it, here at index 0.
  TConfigPanel group(nullptr);
  Fill(group, cpsCombobox, "hdmi_group", {"", "0", "1", "2"}, {"auto", "a", "b", "c"});
  group.SetValue("1");
  group.SetValue("");
  EXPECT_EQ(Combo(group).ItemIndex(), 0);

  // With duplicate values the first match wins, so "a" selects index 0, not 2.
  TConfigPanel twice(nullptr);
  Fill(twice, cpsCombobox, "k", {"a", "b", "a"}, {"1", "2", "3"});
  twice.SetValue("a");
  EXPECT_EQ(Combo(twice).ItemIndex(), 0);
}

// ClearItems empties both lists but keeps Value and the info line, and runs no handler. The combo
// box then shows no row, at index -1.
TEST_F(PanelTest, DropDownKeepsItsValueWhenItsListIsEmptied) {
  TConfigPanel p(nullptr);
  Fill(p, cpsCombobox, "hdmi_mode", {"4", "5"}, {"720p", "1080i"});
  p.SetValue("5");
  Watch(p);
  std::string info = Info(p);
  p.ClearItems();
  EXPECT_EQ(p.Value(), "5");
  EXPECT_EQ(Combo(p).ItemIndex(), -1);
  EXPECT_EQ(Combo(p).Items().Count(), 0);
  EXPECT_EQ(p.Values().Count(), 0);
  EXPECT_EQ(Info(p), info);
  EXPECT_EQ(Take(), Runs{});
  EXPECT_FALSE(p.LoadValue("5"));
  EXPECT_EQ(Take(), Runs{"5"});  // refused, but equal to the value held
  EXPECT_FALSE(p.LoadValue("6"));
  EXPECT_EQ(Take(), Runs{});
  p.SetDefaultValue("1");
  p.SetDefault();  // refused while the list is empty
  EXPECT_EQ(p.Value(), "5");
  EXPECT_EQ(Take(), Runs{});

  // AddItem appends a value and caption pair without reselecting. The index stays -1 until a
  // LoadValue finds "5" at index 1.
  p.AddItem("4", "720p");
  p.AddItem("5", "1080i <60Hz>");
  EXPECT_EQ(Combo(p).Items().ToVector(), (std::vector<std::string>{"720p", "1080i <60Hz>"}));
  EXPECT_EQ(p.Values().ToVector(), (std::vector<std::string>{"4", "5"}));
  EXPECT_EQ(Combo(p).ItemIndex(), -1);
  EXPECT_EQ(p.Value(), "5");
  EXPECT_EQ(Info(p), info);
  EXPECT_EQ(Take(), Runs{});
  EXPECT_TRUE(p.LoadValue("5"));
  EXPECT_EQ(Combo(p).ItemIndex(), 1);
}

// Values[0] is the unticked entry and Values[1] the ticked one. Matching ignores case for a to z,
// and a list of fewer than two entries refuses everything. An accepted value is stored as given,
// and a refused one leaves Value empty.
TEST_F(PanelTest, CheckBoxTakesItsTwoValuesIgnoringCase) {
  struct Case { std::vector<std::string> Values; std::string Given; bool Accepted, Checked; };
  const Case cases[] = {
      {{"0", "1"}, "1", true, true},         {{"0", "1"}, "0", true, false},
      {{"0", "1"}, "2", false, false},        {{"", "on"}, "ON", true, true},
      {{"", "on"}, "", true, false},          {{"0", "0x200"}, "0X200", true, true},
      {{"1"}, "1", false, false},             {{}, "", false, false},
      {{"aus", "\xC3\xA4n"}, "\xC3\x84N", false, false},  // only a to z are folded
      {{"on", "ON"}, "On", true, true},       // the ticked entry is tried first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Given);
    TConfigPanel p(nullptr);
    Fill(p, cpsCheckbox, "k", c.Values);
    EXPECT_EQ(p.LoadValue(c.Given), c.Accepted);
    EXPECT_EQ(Box(p).Checked(), c.Checked);
    EXPECT_EQ(p.Value(), c.Accepted ? c.Given : "");
  }
  // GetConfigLine writes the stored spelling, so "ON" stays "ON" although the list holds "on".
  TConfigPanel p(nullptr);
  Fill(p, cpsCheckbox, "dtparam=audio", {"", "on"});
  p.SetValue("ON");
  EXPECT_EQ(p.GetConfigLine(), "dtparam=audio=ON");
}

// When an assignment changes the box state, the handler runs twice: once from the box reporting
// its new state, then for the assignment. Assigning the same state again runs it only once.
TEST_F(PanelTest, TickingTheBoxByAssignmentRunsTheHandlerTwice) {
  TConfigPanel p(nullptr);
  Fill(p, cpsCheckbox, "disable_overscan", {"0", "1"});
  p.SetDefaultValue("0");
  Watch(p);
  p.SetValue("1");
  EXPECT_EQ(Take(), (Runs{"1", "1"}));
  p.SetValue("1");
  EXPECT_EQ(Take(), Runs{"1"});
  p.SetValue("0");
  EXPECT_EQ(Take(), (Runs{"0", "0"}));

  TConfigPanel q(nullptr);
  Fill(q, cpsCheckbox, "dtparam=audio", {"off", "on"});
  Watch(q);
  // The first run carries the list's spelling "on" because the box reports its own entry. The
  // assignment then stores "ON".
  q.SetValue("ON");  // first with the list's entry, then as given
  EXPECT_EQ(Take(), (Runs{"on", "ON"}));
  EXPECT_EQ(q.Value(), "ON");
  q.SetValue("Off");
  EXPECT_EQ(Take(), (Runs{"off", "Off"}));
  // "OFF" leaves the box unticked, as it already was after "Off", so only the assignment runs.
  q.SetValue("OFF");
  EXPECT_EQ(Take(), Runs{"OFF"});
  EXPECT_EQ(Info(q), "dtparam=audio=OFF");
}

// The text field takes any text verbatim, including surrounding spaces and the empty string. A
// change runs the handler twice, and the same text again runs it once.
TEST_F(PanelTest, TextFieldTakesEveryTextAndReportsItsChange) {
  TConfigPanel p(nullptr);
  Fill(p, cpsEdit, "kernel", {});
  Watch(p);
  p.SetValue(" kernel7.img  ");
  EXPECT_EQ(p.Value(), " kernel7.img  ");
  EXPECT_EQ(Edit(p).Text(), " kernel7.img  ");
  EXPECT_EQ(Take(), (Runs{" kernel7.img  ", " kernel7.img  "}));
  p.SetValue(" kernel7.img  ");
  EXPECT_EQ(Take(), Runs{" kernel7.img  "});
  EXPECT_TRUE(p.LoadValue(""));
  EXPECT_EQ(Take(), (Runs{"", ""}));
}

// A value is the rest of one line: one that holds a line break would add a line to the file.
TEST_F(PanelTest, NoStyleTakesAValueWithALineBreak) {
  struct Case { TConfigPanelStyle Style; std::vector<std::string> Values; std::string Held; };
  const Case cases[] = {
      {cpsEdit, {}, "tv"},
      {cpsSpinEdit, {"0", "1400"}, "250"},
      {cpsCombobox, {"0", "1", "4"}, "1"},
      {cpsCheckbox, {"0", "1"}, "0"},
  };
  // Each string holds a carriage return or line feed, at the start, in the middle or at the end.
  const std::string broken[] = {"tv\nhdmi_safe=1", "tv\r\nhdmi_safe=1", "tv\rhdmi_safe=1", "1\n", "\n1", "\r"};
  // Every style is checked both before and after the main window was shown, since spin fields
  // treat values differently in the two phases.
  for (bool shown : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("style ") + std::to_string(c.Style) + (shown ? " after" : " before") + " the window appeared");
      StartAfresh();
      if (shown) Application->NoteMainFormShown();
      TConfigPanel p(nullptr);
      Fill(p, c.Style, "key", c.Values, std::vector<std::string>(c.Values.size(), "item"));
      ASSERT_TRUE(p.LoadValue(c.Held));
      Watch(p);
      for (const std::string& s : broken) {
        EXPECT_FALSE(p.TakesValue(s));
        EXPECT_FALSE(p.LoadValue(s));
        p.SetValue(s);
        if (Trim(s) == s) p.ReadFromLine("key=" + s);  // a line's own ends are trimmed off its value
        EXPECT_EQ(p.Value(), c.Held);
        EXPECT_EQ(p.GetConfigLine(), "key=" + c.Held);
        EXPECT_EQ(Info(p), "key=" + c.Held);
      }
      // Only the edit style writes the text field. Other styles leave its text empty.
      EXPECT_EQ(Edit(p).Text(), c.Style == cpsEdit ? c.Held : "");
      EXPECT_EQ(Take(), Runs{}) << "a refused value that differs from the held one runs no handler";
    }
  }
}

// The first SetValue fixes the field's bounds from Values, 16 and 192. Before the window is shown,
// Value keeps the given text while the field clamps. "0x40" is read as 64 and "064" as 64, while
// "abc" puts the field at the lower bound 16. After the window is shown, a field that moves (100
// to 300 clamped to 192) makes Value the field's number. A field already at the resulting number
// keeps the given text instead, as with 192 and "300".
TEST_F(PanelTest, SpinFieldClampsBeforeAndAfterTheMainWindowWasShown) {
  // Bounds 16 and 192, set by a first assignment during start-up as the program does.
  struct Case { std::string Given; int ShownBefore; int Field; std::string ValueAtStart, ValueLater; Runs RunsLater; };
  const Case cases[] = {
      {"128", 100, 128, "128", "128", {"128", "128"}},
      {"300", 100, 192, "300", "192", {"192"}},
      {"300", 192, 192, "300", "300", {"300"}},
      {"192", 100, 192, "192", "192", {"192", "192"}},
      {"abc", 100, 16, "abc", "16", {"16"}},
      {"abc", 16, 16, "abc", "abc", {"abc"}},
      {"0x40", 100, 64, "0x40", "64", {"64"}},
      {"0x40", 64, 64, "0x40", "0x40", {"0x40"}},
      {"064", 100, 64, "064", "64", {"64"}},
  };
  for (bool shown : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Given + (shown ? " after" : " before") + " the window appeared");
      StartAfresh();
      TConfigPanel p(nullptr);
      Fill(p, cpsSpinEdit, "gpu_mem", {"16", "192"});
      p.SetValue(std::to_string(c.ShownBefore));
      ASSERT_EQ(Spin(p).MinValue(), 16);
      ASSERT_EQ(Spin(p).MaxValue(), 192);
      if (shown) Application->NoteMainFormShown();
      Watch(p);
      EXPECT_TRUE(p.LoadValue(c.Given));
      EXPECT_EQ(Spin(p).Value(), c.Field);
      EXPECT_EQ(p.Value(), shown ? c.ValueLater : c.ValueAtStart);
      EXPECT_EQ(Take(), shown ? c.RunsLater : Runs{c.ValueAtStart});
      EXPECT_EQ(Info(p), "gpu_mem=" + p.Value());
    }
  }
}

// With both lists empty, the spin field stays at its initial 100 while Value still stores "250".
// The bounds are read again at every assignment, so replacing the upper bound with 200 clamps the
// next assignment to 200.
TEST_F(PanelTest, SpinFieldWithoutBoundsKeepsItsInitialRange) {
  TConfigPanel p(nullptr);
  p.SetStyle(cpsSpinEdit);
  p.SetValue("250");  // as a layout applies a stored value: lists still empty
  EXPECT_EQ(p.Value(), "250");
  EXPECT_EQ(Spin(p).Value(), 100);
  p.Values().AddStrings({"0", "1000"});
  p.SetValue("250");
  EXPECT_EQ(Spin(p).Value(), 250);
  p.Values().Put(1, "200");  // bounds are taken afresh at every assignment
  p.SetValue("250");
  EXPECT_EQ(Spin(p).MaxValue(), 200);
  EXPECT_EQ(Spin(p).Value(), 200);
}

// After the main window is shown, the GTK calls act like user edits. Each one yields a single
// handler run with the resulting value.
TEST_F(PanelTest, UserEditsBecomeValues) {
  Application->NoteMainFormShown();
  TConfigPanel box(nullptr);
  Fill(box, cpsCheckbox, "k", {"off", "on"});
  Watch(box);
  gtk_button_clicked(GTK_BUTTON(Box(box).EnsureWidget()->gobj()));
  EXPECT_EQ(box.Value(), "on");
  EXPECT_EQ(Take(), Runs{"on"});

  TConfigPanel edit(nullptr);
  Fill(edit, cpsEdit, "kernel", {});
  Watch(edit);
  gint pos = 0;
  gtk_editable_insert_text(GTK_EDITABLE(Edit(edit).EnsureWidget()->gobj()), "k7", 2, &pos);
  EXPECT_EQ(edit.Value(), "k7");
  EXPECT_EQ(Take(), Runs{"k7"});

  TConfigPanel spin(nullptr);
  Fill(spin, cpsSpinEdit, "gpu_mem", {"16", "192"});
  spin.SetValue("100");
  Watch(spin);
  // One step backward moves the field from 100 to 99.
  gtk_spin_button_spin(GTK_SPIN_BUTTON(Spin(spin).EnsureWidget()->gobj()), GTK_SPIN_STEP_BACKWARD, 1);
  EXPECT_EQ(spin.Value(), "99");
  EXPECT_EQ(Take(), Runs{"99"});
  // After the window was shown, -5 clamps to the lower bound, and Value takes the field's "16".
  spin.SetValue("-5");
  Take();
  EXPECT_EQ(spin.Value(), "16");

  TConfigPanel combo(nullptr);
  Fill(combo, cpsCombobox, "hdmi_drive", {"1", "2"}, {"DVI", "HDMI"});
  Watch(combo);
  ASSERT_TRUE(WaitUntilHandled(0));  // the user sees the rows before picking one
  // Row 1 maps to Values[1], so the value becomes "2".
  gtk_combo_box_set_active(GTK_COMBO_BOX(Combo(combo).EnsureWidget()->gobj()), 1);
  EXPECT_EQ(combo.Value(), "2");
  EXPECT_EQ(Take(), Runs{"2"});
  EXPECT_EQ(Info(combo), "hdmi_drive=2");
}

// Only the user's changes are written back, so a handler that fails while the program assigns a value
// must not leave the panel taking the user's next change for the program's.
TEST_F(PanelTest, AHandlerFailingInAnAssignmentLeavesTheUsersChangesCounted) {
  struct Case {
    TConfigPanelStyle Style;
    std::vector<std::string> Values;
    std::string Failing, Assigned, ByUser;
    void (*UserEdits)(TConfigPanel&);
  };
  // In each case the first assignment throws inside the handler. The second assignment succeeds
  // and must leave UserChanges at 0. The simulated user edit must then count as one change. For
  // the box, "1" ticks, "0" unticks and the click ticks it again to "1". For the edit, "x"
  // inserted at position 0 of "k8" gives "xk8".
  const Case cases[] = {
      {cpsCheckbox, {"0", "1"}, "1", "0", "1",
       [](TConfigPanel& P) { gtk_button_clicked(GTK_BUTTON(Box(P).EnsureWidget()->gobj())); }},
      {cpsEdit, {}, "k7", "k8", "xk8",
       [](TConfigPanel& P) {
         gint pos = 0;
         gtk_editable_insert_text(GTK_EDITABLE(Edit(P).EnsureWidget()->gobj()), "x", 1, &pos);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Failing);
    TConfigPanel p(nullptr);
    Fill(p, c.Style, "k", c.Values);
    bool fail = true;
    p.OnValueChange = [&fail](TObject*) {
      if (fail) throw std::runtime_error("the handler failed");
    };
    // The control reports the assignment back at once, so the handler fails inside it.
    EXPECT_THROW(p.SetValue(c.Failing), std::runtime_error);
    fail = false;
    p.SetValue(c.Assigned);
    EXPECT_EQ(p.UserChanges(), 0);
    c.UserEdits(p);
    EXPECT_EQ(p.Value(), c.ByUser);
    EXPECT_EQ(p.UserChanges(), 1) << "the user's change was taken for the program's";
  }
}

// LineValue only parses the line, and ReadFromLine assigns the parsed value. The key matches
// without regard to case, and blanks around the key and '=' are dropped. '#' starts a comment even
// with no space before it, and a blank may stand for '='. Everything after the first separator is
// kept, so "a=b" and "on,spi=on" survive.
TEST_F(PanelTest, ReadFromLineTakesTheTextAfterTheKey) {
  struct Case { std::string Prop, Line, Assigned; };
  const Case cases[] = {
      {"gpu_mem", "gpu_mem=128", "128"},
      {"gpu_mem", "GPU_MEM = 128   # memory", "128"},
      {"gpu_mem", "gpu_mem=128#x", "128"},
      {"gpu_mem", "gpu_mem=", ""},
      {"gpu_mem", "gpu_mem=  # none", ""},
      {"gpu_mem", "gpu_mem 128", "128"},
      {"gpu_mem", "arm_freq=900", ""},
      {"gpu_mem", "gpu_mem=a=b", "a=b"},
      {"gpu_mem", "\tgpu_mem\t=\t128\t", "128"},
      {"dtparam=i2c_arm", "dtparam=i2c_arm=on", "on"},
      {"dtparam=i2c_arm", "DTPARAM=I2C_ARM=On", "On"},
      {"dtparam=i2c_arm", "dtparam=i2c_arm=on,spi=on", "on,spi=on"},
      {"", "gpu_mem=128", ""},
  };
  // A line with another key, or a panel with no key, parses to the empty string. ReadFromLine then
  // assigns that empty string.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    TConfigPanel p(nullptr);
    Fill(p, cpsEdit, c.Prop, {});
    p.SetValue("before");
    Watch(p);
    EXPECT_EQ(p.LineValue(c.Line), c.Assigned);
    EXPECT_EQ(p.Value(), "before");
    p.ReadFromLine(c.Line);
    EXPECT_EQ(p.Value(), c.Assigned);
  }
  TConfigPanel i2c(nullptr);
  Fill(i2c, cpsCheckbox, "dtparam=i2c_arm", {"off", "on"});
  i2c.ReadFromLine("dtparam=i2c_arm=on");
  EXPECT_TRUE(Box(i2c).Checked());
  i2c.ReadFromLine("dtparam=i2c_arm=off,spi=on");  // refused: the box keeps its state
  EXPECT_TRUE(Box(i2c).Checked());
  EXPECT_EQ(i2c.Value(), "on");
}

// The line is empty when the panel is disabled, or when OmitDefaults is set and the value equals
// the default 64. An empty value still gives "gpu_mem=".
TEST_F(PanelTest, ConfigLineIsKeyEqualsValueUnlessOmittedOrDisabled) {
  struct Case { std::string Value; bool Omit, Enabled; std::string Expected; };
  const Case cases[] = {
      {"128", true, true, "gpu_mem=128"}, {"64", true, true, ""},
      {"64", false, true, "gpu_mem=64"},  {"", true, true, "gpu_mem="},
      {"128", true, false, ""},           {"64", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    ConfigSetup->OmitDefaults = c.Omit;
    TConfigPanel p(nullptr);
    Fill(p, cpsSpinEdit, "gpu_mem", {"16", "944"});
    p.SetDefaultValue("64");
    p.SetValue(c.Value);
    p.SetEnabled(c.Enabled);
    EXPECT_EQ(p.GetConfigLine(), c.Expected);
  }
  // Only the panel's own Enabled counts: disabling the parent panel still leaves the line written.
  ConfigSetup->OmitDefaults = true;
  TPanel plain(nullptr);
  TConfigPanel inside(nullptr);
  inside.SetParent(&plain);
  Fill(inside, cpsCheckbox, "dtparam=i2c_arm", {"off", "on"});
  inside.SetValue("on");
  plain.SetEnabled(false);
  EXPECT_EQ(inside.GetConfigLine(), "dtparam=i2c_arm=on");
  inside.SetParent(nullptr);
}

// SetDefault assigns DefaultValue by the same path as SetValue, so ticking runs the handler twice.
// A default of "x" is refused by the box: the value stays "1" and no handler runs.
TEST_F(PanelTest, SetDefaultAssignsTheDefaultValue) {
  TConfigPanel p(nullptr);
  Fill(p, cpsCheckbox, "k", {"0", "1"});
  p.SetDefaultValue("1");
  Watch(p);
  p.SetDefault();
  EXPECT_TRUE(Box(p).Checked());
  EXPECT_EQ(Take(), (Runs{"1", "1"}));
  p.SetDefaultValue("x");
  p.SetDefault();
  EXPECT_EQ(p.Value(), "1");
  EXPECT_EQ(Take(), Runs{});
}

// The box's default "" is not in its list, so SetDefault is refused and ValueAccepted turns false.
TEST_F(PanelTest, ClearToDefaultEndsTheResetAtTheDefaultEvenWhenRefused) {
  ConfigSetup->OmitDefaults = true;
  ConfigSetup->NoEntryText = "no entry";
  TConfigPanel box(nullptr);
  Fill(box, cpsCheckbox, "sdtv_disable_colourburst", {"0", "1"});
  box.SetDefaultValue("");
  box.SetValue("1");
  Watch(box);
  box.SetDefault();
  EXPECT_FALSE(box.ValueAccepted());
  EXPECT_EQ(box.Value(), "1");
  // ClearToDefault stores the default even though the box refused it, and unticks the box. It
  // yields one run with "". With OmitDefaults, the info line shows the no-entry text and the
  // config line is empty.
  box.ClearToDefault();
  EXPECT_EQ(box.Value(), "");
  EXPECT_FALSE(Box(box).Checked());
  EXPECT_EQ(Take(), Runs{""});  // the unticking is not reported as the unticked value
  EXPECT_EQ(Info(box), "no entry");
  EXPECT_EQ(box.GetConfigLine(), "");
  box.SetValue("1");  // the box still reports afterwards
  EXPECT_EQ(Take(), (Runs{"1", "1"}));

  // With its list emptied, the combo box cannot show the default. ClearToDefault still sets Value
  // to "1", and the row index stays -1.
  TConfigPanel combo(nullptr);
  Fill(combo, cpsCombobox, "hdmi_mode", {"4", "5"}, {"720p", "1080i"});
  combo.SetDefaultValue("1");
  combo.SetValue("5");
  combo.ClearItems();
  Watch(combo);
  combo.ClearToDefault();
  EXPECT_EQ(combo.Value(), "1");
  EXPECT_EQ(Combo(combo).ItemIndex(), -1);
  EXPECT_EQ(Take(), Runs{"1"});

  // For the text field the default is empty, so ClearToDefault empties both the field and Value,
  // and the value counts as accepted.
  TConfigPanel edit(nullptr);
  Fill(edit, cpsEdit, "kernel", {});
  edit.SetValue("k7");
  edit.ClearToDefault();
  EXPECT_EQ(edit.Value(), "");
  EXPECT_EQ(Edit(edit).Text(), "");
  EXPECT_TRUE(edit.ValueAccepted());
}

// The owner holds the panel as its one component, while the children have no owner. A weak
// reference counts each child widget's finalisation, so deleting the owner must free the panel and
// all seven children.
TEST_F(PanelTest, DestroyingThePanelFreesItsChildren) {
  auto* owner = new TComponent(nullptr);
  auto* p = new TConfigPanel(owner);
  ASSERT_EQ(owner->ComponentCount(), 1);
  int freed = 0;
  for (int i = 0; i < p->ControlCount(); ++i)
    g_object_weak_ref(G_OBJECT(p->Controls(i)->EnsureWidget()->gobj()), [](gpointer n, GObject*) { ++*static_cast<int*>(n); },
                      &freed);
  delete owner;
  EXPECT_EQ(freed, ChildTotal);
}
