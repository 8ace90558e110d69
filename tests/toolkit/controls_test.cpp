#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <string>
#include <vector>
#include "TApplication.h"
#include "TCheckBox.h"
#include "TComboBox.h"
#include "TEdit.h"
#include "TForm.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TSpinEdit.h"
#include "dialogs.h"
#include "programstart.h"
#include "wheel.h"

namespace {
// Each test starts before the main window has been on screen.
class Controls : public testing::Test {
protected:
  void SetUp() override { CreateProgramObjects(); }
  void TearDown() override { FreeProgramObjects(); }
  template <class C> void Count(C& Control) {
    Control.OnChange = [this, &Control](TObject* Sender) {
      EXPECT_EQ(Sender, &Control);
      ++Reports;
    };
  }
  int Reports = 0;
};

// The rows GTK shows, once it has handled what is waiting, as before any drawing.
std::vector<std::string> GtkRows(TComboBox& Combo) {
  Application->ProcessMessages();
  GtkTreeModel* m = gtk_combo_box_get_model(GTK_COMBO_BOX(Combo.EnsureWidget()->gobj()));
  std::vector<std::string> rows;
  GtkTreeIter it;
  for (gboolean ok = gtk_tree_model_get_iter_first(m, &it); ok; ok = gtk_tree_model_iter_next(m, &it)) {
    gchar* s = nullptr;
    gtk_tree_model_get(m, &it, 0, &s, -1);
    rows.push_back(s ? s : "");
    g_free(s);
  }
  return rows;
}
}  // namespace

TEST_F(Controls, CheckBoxReportsEveryChangeOfItsStateAtOnce) {
  TCheckBox box(nullptr);
  Count(box);
  bool seenInside = false;
  box.OnChange = [&](TObject*) {
    ++Reports;
    seenInside = box.Checked();
  };
  box.SetChecked(true);
  EXPECT_EQ(Reports, 1);  // inside the setter, with the new state already in place
  EXPECT_TRUE(seenInside);
  box.SetChecked(true);
  EXPECT_EQ(Reports, 1);
  box.SetChecked(false);
  EXPECT_EQ(Reports, 2);
  gtk_button_clicked(GTK_BUTTON(box.EnsureWidget()->gobj()));  // the user's click
  EXPECT_EQ(Reports, 3);
  EXPECT_TRUE(box.Checked());
  EXPECT_TRUE(seenInside);
}

TEST_F(Controls, CheckBoxCaptionIsPlainTextAndSizesTheBox) {
  TCheckBox box(nullptr);
  EXPECT_EQ(box.Height(), 24);
  int empty = box.Width();
  box.SetCaption("Disable <b>overscan</b> & _x");
  EXPECT_GT(box.Width(), empty + 50);
  auto* label = dynamic_cast<Gtk::Label*>(static_cast<Gtk::Bin*>(box.EnsureWidget())->get_child());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->get_text(), "Disable <b>overscan</b> & _x");
  EXPECT_FALSE(label->get_use_markup());
  EXPECT_FALSE(label->get_use_underline());
}

TEST_F(Controls, CheckBoxesWithoutWidgetsAreSizedToTheirOwnCaptionAndFont) {
  auto widthOf = [](const std::string& Caption, bool Bold) {
    TCheckBox box(nullptr);
    box.SetCaption(Caption);
    if (Bold) {
      TFont f = box.Font();
      f.Style = fsBold;
      box.SetFont(f);
    }
    return box.Width();
  };
  int shortPlain = widthOf("Disable overscan", false);
  int longPlain = widthOf("Disable overscan on every display", false);
  int shortBold = widthOf("Disable overscan", true);
  EXPECT_GT(longPlain, shortPlain);
  EXPECT_GT(shortBold, shortPlain);
  EXPECT_EQ(widthOf("Disable overscan", false), shortPlain);
  // The same as a box that has its widget.
  TCheckBox shown(nullptr);
  shown.SetCaption("Disable overscan on every display");
  ASSERT_NE(shown.EnsureWidget(), nullptr);
  shown.SetCaption("x");
  shown.SetCaption("Disable overscan on every display");
  EXPECT_EQ(shown.Width(), longPlain);
}

TEST_F(Controls, EditReportsEveryChangeOfItsTextByProgramAndUser) {
  TEdit edit(nullptr);
  EXPECT_EQ(edit.Height(), 28);
  std::vector<std::string> seen;
  edit.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &edit);
    seen.push_back(edit.Text());
  };
  edit.SetText("abc ");
  edit.SetText("abc ");
  EXPECT_EQ(seen, (std::vector<std::string>{"abc "}));
  auto* entry = GTK_ENTRY(edit.EnsureWidget()->gobj());
  EXPECT_STREQ(gtk_entry_get_text(entry), "abc ");
  // The user types one character at the end, then deletes the first.
  gint pos = 4;
  gtk_editable_insert_text(GTK_EDITABLE(entry), "d", 1, &pos);
  gtk_editable_delete_text(GTK_EDITABLE(entry), 0, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"abc ", "abc d", "bc d"}));
  EXPECT_EQ(edit.Text(), "bc d");
  edit.SetText("");
  EXPECT_EQ(seen.back(), "");
  EXPECT_STREQ(gtk_entry_get_text(entry), "");
}

namespace {
// A text field on a panel in a window on screen, with the keyboard focus.
struct EditOnScreen {
  EditOnScreen() {
    Edit.SetParent(&Panel);
    Window.add(*Panel.EnsureWidget());
    Window.show_all();
    EXPECT_TRUE(WaitUntilStill(Window));
    gtk_widget_grab_focus(GTK_WIDGET(Edit.EnsureWidget()->gobj()));
  }
  ~EditOnScreen() {
    Edit.SetParent(nullptr);
    Window.remove();
  }
  GtkEntry* Entry() { return GTK_ENTRY(Edit.EnsureWidget()->gobj()); }
  Gtk::Window Window;
  TPanel Panel{nullptr};
  TEdit Edit{nullptr};
};
}  // namespace

TEST_F(Controls, EditReportsKeysTypedIntoItsWindow) {
  EditOnScreen shown;
  TEdit& edit = shown.Edit;
  std::vector<std::string> seen;
  edit.OnChange = [&](TObject*) { seen.push_back(edit.Text()); };
  for (guint key : {GDK_7, GDK_2}) {
    const size_t before = seen.size();
    ASSERT_TRUE(gtk_test_widget_send_key(GTK_WIDGET(edit.EnsureWidget()->gobj()), key, GdkModifierType(0)));
    ASSERT_TRUE(WaitUntil("the key's change reported", [&] { return seen.size() > before; }));
  }
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "72"}));
}

// Two lines cut from a text and pasted, dropped or set: the field keeps the first, and the text
// around the cursor stays as it was.
TEST_F(Controls, EditTakesOnlyTheFirstLineOfAPasteAnInsertionOrASetText) {
  EditOnScreen shown;
  TEdit& edit = shown.Edit;
  GtkEntry* entry = shown.Entry();
  std::vector<std::string> seen;
  edit.OnChange = [&](TObject*) { seen.push_back(edit.Text()); };
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  for (const char* two : {"tv\nhdmi_safe=1", "tv\r\nhdmi_safe=1\r\n", "tv\rhdmi_safe=1", "tv\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(two)));
    edit.SetText("[]");
    seen.clear();
    gtk_clipboard_set_text(clipboard, two, -1);
    gtk_editable_set_position(GTK_EDITABLE(entry), 1);
    g_signal_emit_by_name(entry, "paste-clipboard");  // what Ctrl+V and the context menu's Paste do
    ASSERT_TRUE(WaitUntil("the paste reported", [&] { return !seen.empty(); }));
    ASSERT_TRUE(WaitUntilHandled());
    EXPECT_EQ(edit.Text(), "[tv]");
    EXPECT_STREQ(gtk_entry_get_text(entry), "[tv]");
    EXPECT_EQ(seen, std::vector<std::string>{"[tv]"});

    // A drop or an input method inserts without GTK's own cut.
    gint pos = 1;
    gtk_editable_insert_text(GTK_EDITABLE(entry), two, -1, &pos);
    EXPECT_EQ(edit.Text(), "[tvtv]");
    EXPECT_EQ(pos, 3);

    edit.SetText(two);
    EXPECT_EQ(edit.Text(), "tv");
    EXPECT_STREQ(gtk_entry_get_text(entry), "tv");
  }
}

TEST_F(Controls, SpinEditKeepsItsNumberWithinItsBounds) {
  TSpinEdit spin(nullptr);
  EXPECT_EQ(spin.MinValue(), 0);
  EXPECT_EQ(spin.MaxValue(), 100);
  EXPECT_EQ(spin.Value(), 0);
  EXPECT_EQ(spin.Height(), 28);
  struct Case { int Min, Max, Set, ExpectMax, ExpectValue; };
  const Case cases[] = {
      {0, 100, 50, 100, 50},    {0, 100, 300, 100, 100},   {16, 192, 300, 192, 192}, {16, 192, 0, 192, 16},
      {16, 192, -5, 192, 16},   {50, 10, 7, 50, 7},         // a maximum below the minimum is raised to it
      {5, 5, 1000, 5, 1000},    {5, 5, -1000, 5, -1000},    // equal bounds do not restrict
      {-10, -2, 0, -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Min << ".." << c.Max << " <- " << c.Set);
    TSpinEdit s(nullptr);
    s.SetMinValue(c.Min);
    s.SetMaxValue(c.Max);
    s.SetValue(c.Set);
    EXPECT_EQ(s.MaxValue(), c.ExpectMax);
    EXPECT_EQ(s.Value(), c.ExpectValue);
    EXPECT_EQ(gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(s.EnsureWidget()->gobj())), c.ExpectValue);
  }
  // New bounds move a number that lies outside onto the nearer one.
  spin.SetValue(90);
  spin.SetMaxValue(60);
  EXPECT_EQ(spin.Value(), 60);
  spin.SetMinValue(70);
  EXPECT_EQ(spin.MaxValue(), 70);
  EXPECT_EQ(spin.Value(), 60);  // equal bounds: kept as it is
  spin.SetMaxValue(80);
  EXPECT_EQ(spin.Value(), 70);
}

TEST_F(Controls, SpinEditReportsTheProgramsChangesOnlyOnceTheMainWindowWasShown) {
  TSpinEdit spin(nullptr);
  Count(spin);
  spin.SetValue(40);
  spin.SetMaxValue(30);
  EXPECT_EQ(spin.Value(), 30);
  EXPECT_EQ(Reports, 0);
  Application->NoteMainFormShown();
  spin.SetValue(30);  // same number
  spin.SetMaxValue(50);  // number stays inside
  EXPECT_EQ(Reports, 0);
  int inside = -1;
  spin.OnChange = [&](TObject*) {
    ++Reports;
    inside = spin.Value();
  };
  spin.SetValue(45);
  EXPECT_EQ(Reports, 1);
  EXPECT_EQ(inside, 45);
  spin.SetValue(500);  // clamped to 50: still a change
  EXPECT_EQ(Reports, 2);
  EXPECT_EQ(inside, 50);
  spin.SetValue(60);  // clamped to 50 again: no change
  EXPECT_EQ(Reports, 2);
  spin.SetMaxValue(48);  // the new bound moves the number
  EXPECT_EQ(Reports, 3);
  EXPECT_EQ(inside, 48);
}

TEST_F(Controls, SpinEditReportsTheUsersSpinsAlways) {
  TSpinEdit spin(nullptr);
  spin.SetMinValue(16);
  spin.SetMaxValue(192);
  std::vector<int> seen;
  spin.OnChange = [&](TObject*) { seen.push_back(spin.Value()); };
  auto* gtk = GTK_SPIN_BUTTON(spin.EnsureWidget()->gobj());
  gtk_spin_button_spin(gtk, GTK_SPIN_STEP_FORWARD, 1);
  gtk_spin_button_spin(gtk, GTK_SPIN_PAGE_FORWARD, 10);
  gtk_spin_button_set_value(gtk, 500);  // the user typed a number beyond the bound
  EXPECT_EQ(seen, (std::vector<int>{17, 27, 192}));
  EXPECT_EQ(spin.Value(), 192);
}

TEST_F(Controls, ComboBoxItemsAreTheDropDownsOwnRows) {
  TComboBox combo(nullptr);
  EXPECT_EQ(combo.Height(), 28);
  EXPECT_EQ(combo.ItemIndex(), -1);
  TStrings& items = combo.Items();
  EXPECT_EQ(&items, &combo.Items());
  items.Add("b <i>");
  items.Insert(0, "a");
  items.Add("d");
  items.Insert(2, "c");
  EXPECT_EQ(GtkRows(combo), (std::vector<std::string>{"a", "b <i>", "c", "d"}));
  items.Put(3, "D");
  items.Delete(0);
  EXPECT_EQ(GtkRows(combo), (std::vector<std::string>{"b <i>", "c", "D"}));
  EXPECT_EQ(items.ToVector(), GtkRows(combo));
  EXPECT_THROW(items.Get(3), Exception);
  EXPECT_THROW(combo.SetItemIndex(3), Exception);
  TStringList other{"x", "y"};
  items.Assign(other);
  EXPECT_EQ(GtkRows(combo), (std::vector<std::string>{"x", "y"}));
}

TEST_F(Controls, ComboBoxRowsFollowInOneGoAndOnlyWhenTheListChanged) {
  Gtk::Window window;
  TComboBox combo(nullptr);
  window.add(*combo.EnsureWidget());
  window.show_all();
  Count(combo);
  std::vector<std::string> modes;
  for (int i = 0; i < 88; ++i) modes.push_back("mode " + std::to_string(i));
  combo.Items().AddStrings(modes);
  combo.SetItemIndex(5);
  ASSERT_TRUE(WaitUntil("the rows in GTK's list", [&] {
    return gtk_tree_model_iter_n_children(gtk_combo_box_get_model(GTK_COMBO_BOX(combo.EnsureWidget()->gobj())), nullptr) == 88;
  }));
  ASSERT_TRUE(WaitUntilHandled());
  int models = 0;
  g_signal_connect(combo.EnsureWidget()->gobj(), "notify::model", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer n) {
    ++*static_cast<int*>(n);
  }), &models);
  int rows = 0;
  for (const char* signal : {"row-inserted", "row-deleted", "row-changed"})
    g_signal_connect_swapped(gtk_combo_box_get_model(GTK_COMBO_BOX(combo.EnsureWidget()->gobj())), signal,
                             G_CALLBACK(+[](gpointer n) { ++*static_cast<int*>(n); }), &rows);

  // Emptied and refilled with the same rows, many times over: GTK's rows stay as they are.
  for (int round = 0; round < 10; ++round) {
    combo.Items().Clear();
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.Items().AddStrings(modes);
    combo.SetItemIndex(7);
  }
  EXPECT_EQ(GtkRows(combo), modes);
  EXPECT_EQ(models, 0);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(combo.EnsureWidget()->gobj())), 7);

  // Another list reaches GTK as one new set of rows, the selection shifted with the insertion.
  combo.Items().Insert(0, "");
  EXPECT_EQ(combo.ItemIndex(), 8);
  combo.Items().Delete(8);
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.Items().Put(1, "mode 0 <b>");
  modes.insert(modes.begin(), "");
  modes.erase(modes.begin() + 8);
  modes[1] = "mode 0 <b>";
  EXPECT_EQ(GtkRows(combo), modes);
  EXPECT_EQ(models, 1);
  EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(combo.EnsureWidget()->gobj())), -1);
  EXPECT_EQ(Reports, 0);
  window.remove();
}

TEST_F(Controls, ComboBoxReportsOnlyTheUsersPicks) {
  TComboBox combo(nullptr);
  Count(combo);
  combo.Items().AddStrings({"a", "b", "c"});
  combo.SetItemIndex(1);
  EXPECT_EQ(combo.ItemIndex(), 1);
  combo.SetItemIndex(-1);
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(2);
  combo.Items().Delete(2);  // the selected row goes
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(0);
  combo.Items().Clear();
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(Reports, 0);
  Application->NoteMainFormShown();
  combo.Items().AddStrings({"a", "b", "c"});
  combo.SetItemIndex(1);
  combo.Items().Clear();
  EXPECT_EQ(Reports, 0);
  combo.Items().AddStrings({"a", "b", "c"});
  int inside = -2;
  combo.OnChange = [&](TObject*) {
    ++Reports;
    inside = combo.ItemIndex();
  };
  Application->ProcessMessages();  // the user sees the rows
  gtk_combo_box_set_active(GTK_COMBO_BOX(combo.EnsureWidget()->gobj()), 2);  // the user picks c
  EXPECT_EQ(Reports, 1);
  EXPECT_EQ(inside, 2);
}

// On a page taller than its window the wheel over a list or spin field without the keyboard focus
// scrolls the page and leaves the value; once the user has clicked into one it steps the value.
TEST_F(Controls, ListAndSpinFieldStepWithTheWheelOnlyWithTheFocus) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* pc = new TPageControl(&form);
  pc->SetParent(&form);
  pc->SetAlign(alClient);
  auto* sheet = new TTabSheet(&form);
  sheet->SetPageControl(pc);
  auto* combo = new TComboBox(&form);
  combo->SetParent(sheet);
  combo->SetBounds(20, 20, 150, 28);
  combo->Items().AddStrings({"a", "b", "c", "d", "e"});
  combo->SetItemIndex(0);
  auto* spin = new TSpinEdit(&form);
  spin->SetParent(sheet);
  spin->SetBounds(20, 80, 80, 28);
  auto* low = new TPanel(&form);  // makes the page taller than the window
  low->SetParent(sheet);
  low->SetBounds(20, 1200, 50, 20);
  form.Show();
  ASSERT_TRUE(WaitUntilStill(*form.GtkWindow()));
  auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(sheet->EnsureWidget());
  ASSERT_NE(scroll, nullptr);
  Gtk::Adjustment* page = scroll->get_vadjustment();
  ASSERT_TRUE(WaitUntil("the page laid out taller than the window",
                        [&] { return page->get_upper() > page->get_page_size() + 500; }));
  form.GtkWindow()->unset_focus();

  struct Case { const char* Name; TWinControl* Control; std::function<int()> Value; };
  const Case cases[] = {{"list", combo, [&] { return combo->ItemIndex(); }},
                        {"spin field", spin, [&] { return spin->Value(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    page->set_value(0);
    ASSERT_TRUE(WaitUntilHandled());  // the page scrolled back on screen
    const int before = c.Value();
    WheelOver(*c.Control->EnsureWidget(), 1);
    EXPECT_EQ(c.Value(), before);
    EXPECT_GT(page->get_value(), 0);

    page->set_value(0);
    ASSERT_TRUE(WaitUntilHandled());
    c.Control->EnsureWidget()->grab_focus();
    WheelOver(*c.Control->EnsureWidget(), c.Control == spin ? -1 : 1);  // up counts up, down picks the next row
    EXPECT_EQ(c.Value(), before + 1);
    EXPECT_EQ(page->get_value(), 0);
    form.GtkWindow()->unset_focus();
  }
}
