/*
 * Tests the toolkit's actions, menus, speed buttons, image lists, radio group and memo by looking
 * at the GTK widgets behind them. The helpers search widget trees in pre-order, read captions,
 * shortcut texts and shown pictures, and send key presses straight into GTK. The Actions fixture
 * builds a form that owns an action list with a 48-pixel image list of three pictures. It records
 * the sender of every execution and every error the application reports. Each test changes an
 * action or a control and then checks that the bound controls and their widgets follow.
 */
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <cctype>
#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>
#include "TActionList.h"
#include "TApplication.h"
#include "TForm.h"
#include "TImageList.h"
#include "TMemo.h"
#include "TMenus.h"
#include "TPanel.h"
#include "TRadioGroup.h"
#include "TSpeedButton.h"
#include "dialogs.h"

namespace {
// Visits w before its children, depth first, so Find returns the first match in pre-order, w
// itself included.
template <class W> void Collect(Gtk::Widget* w, std::vector<W*>& out) {
  if (auto* x = dynamic_cast<W*>(w)) out.push_back(x);
  if (auto* c = dynamic_cast<Gtk::Container*>(w))
    for (Gtk::Widget* ch : c->get_children()) Collect(ch, out);
}
template <class W> W* Find(Gtk::Widget* w) {
  std::vector<W*> all;
  Collect(w, all);
  // nullptr when nothing in the tree matches.
  return all.empty() ? nullptr : all.front();
}

// get_label gives the text with GTK's mnemonic underscores, so the tests see how "&" was
// translated.
std::string MenuText(const TMenuItem& Item) { return Find<Gtk::Label>(Item.Widget())->get_label(); }
std::string ButtonText(TSpeedButton& B) { return Find<Gtk::Label>(B.EnsureWidget())->get_label(); }

// The shortcut that a menu entry shows (GTK sets it off from the caption by blanks).
std::string AccelText(Gtk::AccelLabel* L) {
  // The refetch makes GTK rebuild accel_string from the current accelerator before the field is
  // read; without it the text can be out of date after a shortcut changes.
  gtk_accel_label_refetch(L->gobj());
  std::string s = L->gobj()->accel_string ? L->gobj()->accel_string : "";
  // Removes the leading blanks; a string of blanks only becomes empty, because find_first_not_of
  // returns npos.
  return s.erase(0, s.find_first_not_of(' '));
}

// A picture's opaque pixels, to tell a drawn picture from an empty one.
int OpaquePixels(const Glib::RefPtr<Gdk::Pixbuf>& P) {
  int n = 0;
  for (int y = 0; y < P->get_height(); ++y)
    for (int x = 0; x < P->get_width(); ++x)
      if (!P->get_has_alpha() || P->get_pixels()[y * P->get_rowstride() + x * P->get_n_channels() + 3] > 128) ++n;
  return n;
}

Glib::RefPtr<Gdk::Pixbuf> ShownPicture(Gtk::Widget* W) {
  // A picture menu entry keeps its picture beside its children.
  auto* im = dynamic_cast<Gtk::ImageMenuItem*>(W);
  // An image menu item's picture is not among its children, so Find would not reach it.
  Gtk::Image* image = im ? dynamic_cast<Gtk::Image*>(im->get_image()) : Find<Gtk::Image>(W);
  // A hidden image, or one not stored as a pixbuf, counts as no picture.
  if (!image || !image->get_visible() || image->get_storage_type() != Gtk::IMAGE_PIXBUF) return {};
  return image->get_pixbuf();
}

// Sends only a press, handled synchronously by gtk_main_do_event, so any accelerator has run by
// the time this returns. It uses the first keymap entry for the key.
void SendKey(Gtk::Window* Window, guint Key, GdkModifierType Mods) {
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  // A key with no keymap entry fails the test and returns before any event is made.
  ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), Key, &keys, &n));
  GdkEvent* ev = gdk_event_new(GDK_KEY_PRESS);
  // The event holds a reference to the window, which gdk_event_free drops.
  ev->key.window = GDK_WINDOW(g_object_ref(Window->get_window()->gobj()));
  ev->key.send_event = TRUE;
  ev->key.time = GDK_CURRENT_TIME;
  ev->key.keyval = Key;
  ev->key.state = Mods;
  ev->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  ev->key.group = static_cast<guint8>(keys[0].group);
  g_free(keys);
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

class Actions : public testing::Test {
protected:
  // Everything is created with Form as its owner, so deleting Form in TearDown frees it all. The
  // three icons get indexes 0 to 2.
  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 500, 300);
    List = new TActionList(Form);
    Icons = new TImageList(Form);
    Icons->SetWidth(48);
    Icons->SetHeight(48);
    for (const char* p : {"gtk-new", "gtk-open", "vandrel-flag-de"}) Icons->Add(p);
    List->SetImages(Icons);
    // Errors from handlers are collected here instead of being reported some other way, so tests
    // can compare them.
    Application->OnException = [this](TObject*, const std::exception& E) { Errors.push_back(E.what()); };
  }
  void TearDown() override {
    // Reset before the fixture goes away, so the handler cannot reach a destroyed fixture in a
    // later test.
    Application->OnException = nullptr;
    delete Form;
  }
  TAction* NewAction(const std::string& Caption, int ImageIndex = -1) {
    auto* a = new TAction(Form);
    a->SetActionList(List);
    a->SetCaption(Caption);
    a->SetImageIndex(ImageIndex);
    // Every execution records its sender, so tests can check that controls execute with the action
    // as the sender.
    a->OnExecute = [this](TObject* Sender) { Executed.push_back(Sender); };
    return a;
  }
  TSpeedButton* NewButton(TAction* A, TWinControl* Parent = nullptr) {
    auto* b = new TSpeedButton(Form);
    b->SetParent(Parent ? Parent : Form);
    b->SetAction(A);
    return b;
  }
  TForm* Form;
  TActionList* List;
  TImageList* Icons;
  std::vector<TObject*> Executed;
  std::vector<std::string> Errors;
};
}  // namespace

TEST_F(Actions, NewCaptionReachesOnlyTheControlsThatStillShowTheActionsCaption) {
  auto* menu = new TMainMenu(Form);
  auto* file = new TMenuItem(Form);
  file->SetCaption("&Datei");
  menu->Items()->Add(file);
  TAction* a = NewAction("Neue config.txt");
  auto* follows = new TMenuItem(Form);
  file->Add(follows);
  follows->SetAction(a);
  auto* own = new TMenuItem(Form);
  own->SetCaption("Eigene");
  file->Add(own);
  // "own" has a caption that differs from the action's when it is bound, so it keeps "Eigene".
  own->SetAction(a);
  TSpeedButton* small = NewButton(a);
  auto* large = new TSpeedButton(Form);
  large->SetParent(Form);
  large->SetCaption("Neu");
  // Likewise "Neu" is set before binding and differs from the action's caption, so it stays.
  large->SetAction(a);

  EXPECT_EQ(follows->Caption(), "Neue config.txt");
  EXPECT_EQ(small->Caption(), "Neue config.txt");
  EXPECT_EQ(large->Caption(), "Neu");
  a->SetCaption("New config.txt");
  EXPECT_EQ(follows->Caption(), "New config.txt");
  EXPECT_EQ(small->Caption(), "New config.txt");
  EXPECT_EQ(own->Caption(), "Eigene");
  EXPECT_EQ(large->Caption(), "Neu");
  EXPECT_EQ(MenuText(*follows), "New config.txt");
  EXPECT_EQ(ButtonText(*small), "New config.txt");

  // A control given a caption of its own no longer follows.
  small->SetCaption("Short");
  // "N&ew" differs from the action's caption, so this entry stops following.
  follows->SetCaption("N&ew");
  a->SetCaption("&Neu anlegen");
  EXPECT_EQ(small->Caption(), "Short");
  EXPECT_EQ(follows->Caption(), "N&ew");
  // The "&" shows as GTK's mnemonic underscore.
  EXPECT_EQ(MenuText(*follows), "N_ew");
  // One that shows the caption again follows again.
  follows->SetCaption("&Neu anlegen");
  a->SetCaption("Neu_2 && mehr");
  EXPECT_EQ(follows->Caption(), "Neu_2 && mehr");
  auto* label = Find<Gtk::Label>(follows->Widget());
  // "&&" is a literal ampersand and "_" stays a plain character, so the label reads "Neu_2 &
  // mehr".
  EXPECT_EQ(label->get_text(), "Neu_2 & mehr");
  // No markup, so characters such as "<" would show as they are.
  EXPECT_FALSE(label->get_use_markup());
  // The menu's "&" is the keyboard letter.
  EXPECT_EQ(Find<Gtk::Label>(file->Widget())->get_mnemonic_keyval(), static_cast<guint>(GDK_d));
}

TEST_F(Actions, BoundControlsFollowEnabledStateAndExecuteTheActionWithItAsSender) {
  TAction* a = NewAction("Speichern", 1);
  auto* menu = new TMainMenu(Form);
  auto* file = new TMenuItem(Form);
  file->SetCaption("&Datei");
  menu->Items()->Add(file);
  auto* item = new TMenuItem(Form);
  item->SetAction(a);
  file->Add(item);  // bound before it is in a menu: takes everything once it gets its widget
  TSpeedButton* b = NewButton(a);

  EXPECT_EQ(MenuText(*item), "Speichern");
  // Three routes: the control's Click, the button's GTK signal, and menu activation. Each executes
  // once, which makes 3.
  b->Click();
  gtk_button_clicked(GTK_BUTTON(b->EnsureWidget()->gobj()));
  gtk_menu_item_activate(GTK_MENU_ITEM(item->Widget()->gobj()));
  ASSERT_EQ(Executed.size(), 3u);
  for (TObject* s : Executed) EXPECT_EQ(s, a);
  // A button without a group never stays down after a click.
  EXPECT_FALSE(b->Down());

  // Disabling the action reaches each control and its widget's sensitivity.
  a->SetEnabled(false);
  EXPECT_FALSE(b->Enabled());
  EXPECT_FALSE(b->EnsureWidget()->is_sensitive());
  EXPECT_FALSE(item->Enabled());
  EXPECT_FALSE(item->Widget()->is_sensitive());
  b->Click();
  item->Click();
  // Execute on a disabled action runs nothing and returns false.
  EXPECT_FALSE(a->Execute());
  EXPECT_EQ(Executed.size(), 3u);
  a->SetEnabled(true);
  EXPECT_TRUE(b->EnsureWidget()->is_sensitive());
  EXPECT_TRUE(item->Widget()->is_sensitive());

  // A handler's error goes to the error report; the program goes on.
  a->OnExecute = [](TObject*) { throw Exception("disk full"); };
  // Through GTK signals, the exception goes to Application->OnException, once for each route.
  gtk_button_clicked(GTK_BUTTON(b->EnsureWidget()->gobj()));
  gtk_menu_item_activate(GTK_MENU_ITEM(item->Widget()->gobj()));
  EXPECT_EQ(Errors, (std::vector<std::string>{"disk full", "disk full"}));
  EXPECT_THROW(a->Execute(), Exception);  // called by the program, the error is the caller's
}

TEST_F(Actions, CheckedGroupActionsShowTheirMarkWhateverTheMenuDoes) {
  TAction* de = NewAction("Deutsch");
  TAction* en = NewAction("English");
  de->SetGroupIndex(1);
  en->SetGroupIndex(1);
  // "de" is checked before any entry is bound, and the entries pick up the mark when bound.
  de->SetChecked(true);
  auto* menu = new TMainMenu(Form);
  auto* lang = new TMenuItem(Form);
  lang->SetCaption("&Sprache");
  menu->Items()->Add(lang);
  auto* itemDE = new TMenuItem(Form);
  auto* itemEN = new TMenuItem(Form);
  lang->Add(itemDE);
  lang->Add(itemEN);
  itemDE->SetAction(de);
  itemEN->SetAction(en);
  // A check entry can show a picture as well.
  itemDE->SetBitmap("vandrel-flag-de");
  auto check = [](TMenuItem* i) { return dynamic_cast<Gtk::CheckMenuItem*>(i->Widget()); };
  ASSERT_NE(check(itemDE), nullptr);
  ASSERT_NE(check(itemEN), nullptr);
  EXPECT_TRUE(check(itemDE)->get_active());
  EXPECT_FALSE(check(itemEN)->get_active());
  EXPECT_EQ(MenuText(*itemDE), "Deutsch");
  EXPECT_TRUE(ShownPicture(itemDE->Widget()));

  // Choosing an entry executes its action; the marks stay the actions' own.
  gtk_menu_item_activate(GTK_MENU_ITEM(itemEN->Widget()->gobj()));
  gtk_menu_item_activate(GTK_MENU_ITEM(itemDE->Widget()->gobj()));
  EXPECT_EQ(Executed, (std::vector<TObject*>{en, de}));
  EXPECT_TRUE(check(itemDE)->get_active());
  EXPECT_FALSE(check(itemEN)->get_active());
  EXPECT_TRUE(de->Checked());

  // Checking one action of a group unchecks the others of its list and group.
  en->SetChecked(true);
  EXPECT_FALSE(de->Checked());
  EXPECT_FALSE(check(itemDE)->get_active());
  EXPECT_TRUE(check(itemEN)->get_active());
  EXPECT_EQ(lang->Items(0), itemDE);
  EXPECT_EQ(Find<Gtk::Menu>(lang->Widget()), nullptr);  // the submenu is attached, not a child
  auto* sub = dynamic_cast<Gtk::MenuItem*>(lang->Widget())->get_submenu();
  ASSERT_NE(sub, nullptr);
  std::vector<Gtk::Widget*> order = sub->get_children();
  // The submenu keeps the order in which the entries were added.
  EXPECT_EQ(order, (std::vector<Gtk::Widget*>{itemDE->Widget(), itemEN->Widget()}));
}

TEST_F(Actions, MenuShowsPicturesSeparatorsAndSitsInItsForm) {
  // A separate 24-pixel list, so menu pictures can be told apart from the action list's 48-pixel
  // ones.
  TImageList menuImages(nullptr);
  menuImages.SetWidth(24);
  menuImages.SetHeight(24);
  menuImages.Add("gtk-new");
  menuImages.Add("gtk-open");
  auto* menu = new TMainMenu(Form);
  menu->SetImages(&menuImages);
  auto* file = new TMenuItem(Form);
  file->SetCaption("&Datei");
  menu->Items()->Add(file);
  struct Row { const char* Caption; int Image; const char* Own; int Width; };
  // Width is the expected picture width: 24 where the action has an index or the entry has its own
  // picture, 0 for the separator and for "Beenden", which has neither.
  const Row rows[] = {{"Neu", 0, "", 24}, {"-", -1, "", 0}, {"Öffnen", 1, "", 24}, {"Board", 1, "vandrel-board", 24},
                      {"Beenden", -1, "", 0}};
  std::vector<TMenuItem*> items;
  for (const Row& r : rows) {
    auto* i = new TMenuItem(Form);
    file->Add(i);
    // A separator comes from the caption "-", not from an action.
    if (std::string(r.Caption) != "-") i->SetAction(NewAction(r.Caption, r.Image));
    else i->SetCaption("-");
    // An empty name adds no own picture, yet "Neu" still shows the list's picture.
    i->SetBitmap(r.Own);
    items.push_back(i);
  }
  for (size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(rows[k].Caption);
    EXPECT_EQ(dynamic_cast<Gtk::SeparatorMenuItem*>(items[k]->Widget()) != nullptr, std::string(rows[k].Caption) == "-");
    auto pic = ShownPicture(items[k]->Widget());
    EXPECT_EQ(pic ? pic->get_width() : 0, rows[k].Width);
  }
  // Own picture over the menu's: the board picture is not the list's open icon.
  auto own = ShownPicture(items[3]->Widget()), listed = ShownPicture(items[2]->Widget());
  ASSERT_TRUE(own && listed);
  // Compares the first 24 rows of bytes of the two pictures.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(own->get_pixels()), own->get_rowstride() * 24),
            std::string(reinterpret_cast<const char*>(listed->get_pixels()), listed->get_rowstride() * 24));
  EXPECT_EQ(menu->Widget()->get_toplevel(), static_cast<Gtk::Widget*>(Form->GtkWindow()));
  menu->SetImages(nullptr);
  // Without the menu's list, entry 0, which has no picture of its own, shows none.
  EXPECT_FALSE(ShownPicture(items[0]->Widget()));
  // Deleting an entry removes it from the parent's count and from the GTK submenu: 5 becomes 4.
  delete items[1];
  EXPECT_EQ(file->Count(), 4);
  EXPECT_EQ(dynamic_cast<Gtk::MenuItem*>(file->Widget())->get_submenu()->get_children().size(), 4u);
}

TEST_F(Actions, ShortCutWorksThroughTheFormsAcceleratorsAndShowsInTheMenu) {
  TAction* save = NewAction("Speichern");
  save->SetShortCut("Ctrl+S");
  auto* menu = new TMainMenu(Form);
  auto* file = new TMenuItem(Form);
  file->SetCaption("&Datei");
  menu->Items()->Add(file);
  auto* item = new TMenuItem(Form);
  file->Add(item);
  item->SetAction(save);
  Form->Show();
  // Keys need a realized window, and SendKey reads its GDK window.
  ASSERT_TRUE(WaitUntilStill(*Form->GtkWindow()));

  auto* accel = Find<Gtk::AccelLabel>(item->Widget());
  ASSERT_NE(accel, nullptr);
  EXPECT_EQ(AccelText(accel), "Ctrl+S");

  SendKey(Form->GtkWindow(), GDK_s, GDK_CONTROL_MASK);
  EXPECT_EQ(Executed, (std::vector<TObject*>{save}));
  SendKey(Form->GtkWindow(), GDK_s, GdkModifierType(0));  // plain "s" is no command
  save->SetEnabled(false);
  SendKey(Form->GtkWindow(), GDK_s, GDK_CONTROL_MASK);
  // A disabled action ignores its key, so the count stays 1.
  EXPECT_EQ(Executed.size(), 1u);
  save->SetEnabled(true);

  // A new key replaces the old one, in the form and in the menu (the window takes it from its loop).
  save->SetShortCut("Ctrl+O");
  ASSERT_TRUE(WaitUntilHandled());
  // The old Ctrl+S no longer executes; only Ctrl+O does, which makes 2.
  SendKey(Form->GtkWindow(), GDK_s, GDK_CONTROL_MASK);
  SendKey(Form->GtkWindow(), GDK_o, GDK_CONTROL_MASK);
  EXPECT_EQ(Executed.size(), 2u);
  EXPECT_EQ(AccelText(accel), "Ctrl+O");
  save->SetShortCut("");
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(AccelText(accel), "");
  SendKey(Form->GtkWindow(), GDK_o, GDK_CONTROL_MASK);
  EXPECT_EQ(Executed.size(), 2u);

  // Invalid texts throw and leave the shortcut as it was, which is empty here.
  EXPECT_THROW(save->SetShortCut("Ctrl+Nonsense"), Exception);
  EXPECT_THROW(save->SetShortCut("Hyper+S"), Exception);
  EXPECT_EQ(save->ShortCut(), "");
}

// A locale for the length of a scope, C and C++ alike; Active is false when it is not installed.
class TScopedLocale {
public:
  // Keeps the C locale's name and a copy of the global C++ locale before anything changes.
  explicit TScopedLocale(const char* Name) : FC(std::setlocale(LC_ALL, nullptr)) {
    // When the locale is missing nothing changes, and the destructor restores the same values.
    if (!std::setlocale(LC_ALL, Name)) return;
    std::locale::global(std::locale(Name));
    Active = true;
  }
  ~TScopedLocale() {
    std::locale::global(FCpp);  // sets the C locale too, so the C one goes back last
    std::setlocale(LC_ALL, FC.c_str());
  }
  bool Active = false;

private:
  std::locale FCpp;
  std::string FC;
};

// Under a Turkish locale "i" and "I" are no pair of cases; a shortcut text means the same keys all the same.
TEST_F(Actions, ShortCutTextsIgnoreTheCaseOfAToZWhateverTheLocale) {
  TScopedLocale turkish("tr_TR.UTF-8");
  if (!turkish.Active) GTEST_SKIP() << "the locale tr_TR.UTF-8 is not installed: scripts/setup.sh generates it";
  // The test only means something where tolower('I') is not 'i'.
  ASSERT_NE(std::tolower('I'), 'i') << "not a locale that shows the fault";
  TAction* action = NewAction("Kursiv");
  Form->Show();
  ASSERT_TRUE(WaitUntilStill(*Form->GtkWindow()));
  const auto ctrl = GDK_CONTROL_MASK;
  struct Case { const char* Text; guint Key; GdkModifierType Mods; };
  // Mixed-case modifiers and key names, such as "INS" for Insert and "Pgdn" for Page_Down, must
  // all be accepted.
  const Case cases[] = {
      {"Ctrl+I", GDK_i, ctrl},
      {"CTRL+i", GDK_i, ctrl},
      {"SHIFT+CTRL+I", GDK_i, GdkModifierType(GDK_SHIFT_MASK | ctrl)},
      {"Alt+I", GDK_i, GDK_MOD1_MASK},
      {"Ctrl+INS", GDK_Insert, ctrl},
      {"ctrl+Pgdn", GDK_Page_Down, ctrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // Cleared first, so each text is set from nothing.
    action->SetShortCut("");
    EXPECT_NO_THROW(action->SetShortCut(c.Text));
    ASSERT_TRUE(WaitUntilHandled());  // the window takes the key from its loop
    Executed.clear();
    SendKey(Form->GtkWindow(), c.Key, c.Mods);
    EXPECT_EQ(Executed, (std::vector<TObject*>{action}));
  }
}

TEST_F(Actions, GroupedSpeedButtonsKeepExactlyOneDownOnceOneIsDown) {
  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  TAction* de = NewAction("Deutsch");
  TAction* en = NewAction("English");
  TSpeedButton* b10 = NewButton(de, panel);
  TSpeedButton* b11 = NewButton(en, panel);
  TSpeedButton* plain = NewButton(de, panel);
  TSpeedButton* other = NewButton(en);  // same group number, other parent
  // "plain" keeps group 0 and stays outside the group.
  for (TSpeedButton* b : {b10, b11, other}) b->SetGroupIndex(1);
  auto active = [](TSpeedButton* b) { return static_cast<Gtk::ToggleButton*>(b->EnsureWidget())->get_active(); };
  auto press = [](TSpeedButton* b) { gtk_button_clicked(GTK_BUTTON(b->EnsureWidget()->gobj())); };

  EXPECT_FALSE(b10->Down());
  EXPECT_FALSE(b11->Down());
  // "other" is down in its parent's group; the panel's presses never release it, as the check at
  // 942 shows.
  other->SetDown(true);
  struct Step { TSpeedButton* Press; bool Down10, Down11; };
  // Pressing b11 twice keeps it down, b10 then takes over, and pressing plain leaves the group as
  // it is.
  const Step steps[] = {{b11, false, true}, {b11, false, true}, {b10, true, false}, {plain, true, false}};
  for (const Step& s : steps) {
    press(s.Press);
    EXPECT_EQ(b10->Down(), s.Down10);
    EXPECT_EQ(b11->Down(), s.Down11);
    EXPECT_EQ(active(b10), s.Down10);
    EXPECT_EQ(active(b11), s.Down11);
    EXPECT_FALSE(active(plain));
  }
  // Every press executes the bound action, even on a button that is already down.
  EXPECT_EQ(Executed, (std::vector<TObject*>{en, en, de, de}));
  EXPECT_TRUE(other->Down());

  b10->SetDown(false);  // only another button of the group releases it
  EXPECT_TRUE(b10->Down());
  b11->SetDown(true);
  EXPECT_FALSE(b10->Down());
  EXPECT_TRUE(active(b11));
  EXPECT_FALSE(active(b10));
  // SetDown changes state without executing the action.
  EXPECT_EQ(Executed.size(), 4u);  // putting a button down executes nothing
  plain->SetDown(true);
  // A button outside any group cannot be put down.
  EXPECT_FALSE(plain->Down());
}

TEST_F(Actions, SpeedButtonShowsOwnOrActionsPictureAboveOrBesideItsCaption) {
  TAction* open = NewAction("Config.txt öffnen...", 1);
  open->SetHint("Open");
  TAction* boot = NewAction("/boot/config.txt öffnen", 6);  // the icon list holds no index 6
  auto* large = NewButton(open);
  large->SetCaption("Öffnen");
  large->SetLayout(blGlyphTop);
  large->SetBounds(10, 10, 69, 80);
  large->SetShowHint(true);
  // An own glyph takes precedence over the action's image index; the margin is 2 pixels.
  auto* small = NewButton(boot);
  small->SetGlyph("vandrel-board");
  small->SetMargin(2);
  small->SetBounds(100, 10, 200, 32);
  // No own glyph and an index missing from the list, so no picture is shown.
  auto* none = NewButton(boot);
  none->SetBounds(100, 50, 200, 32);
  Form->Show();
  ASSERT_TRUE(WaitUntilStill(*Form->GtkWindow()));

  auto pic = ShownPicture(large->EnsureWidget());
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->get_width(), 48);
  EXPECT_TRUE(ShownPicture(small->EnsureWidget()));
  // The own glyph is 24 wide, not the list's 48.
  EXPECT_EQ(ShownPicture(small->EnsureWidget())->get_width(), 24);
  EXPECT_FALSE(ShownPicture(none->EnsureWidget()));

  auto* li = Find<Gtk::Image>(large->EnsureWidget());
  auto* ll = Find<Gtk::Label>(large->EnsureWidget());
  // With blGlyphTop the image ends above the label.
  EXPECT_LE(li->get_allocation().get_y() + li->get_allocation().get_height(), ll->get_allocation().get_y());
  auto* si = Find<Gtk::Image>(small->EnsureWidget());
  auto* sl = Find<Gtk::Label>(small->EnsureWidget());
  // The margin is measured from the button's left edge.
  EXPECT_EQ(si->get_allocation().get_x() - small->EnsureWidget()->get_allocation().get_x(), 2);
  EXPECT_LT(si->get_allocation().get_x() + si->get_allocation().get_width(), sl->get_allocation().get_x());

  EXPECT_EQ(large->Hint(), "Open");
  EXPECT_EQ(large->EnsureWidget()->get_tooltip_text(), "Open");
  // The hint shows as a tooltip only with ShowHint set, and small has it unset.
  EXPECT_FALSE(small->EnsureWidget()->get_has_tooltip());
  EXPECT_TRUE(static_cast<Gtk::Button*>(large->EnsureWidget())->get_relief() == Gtk::RELIEF_NONE);
}

TEST(ImageList, PicturesAreRenderedAtTheListsSize) {
  TImageList list(nullptr);
  list.SetWidth(24);
  list.SetHeight(24);
  const char* names[] = {"gtk-new", "gtk-open", "gtk-save", "gtk-help", "vandrel-flag-de", "vandrel-flag-en",
                         "vandrel-berry", "vandrel-board", "vandrel-logo"};
  for (const char* n : names) list.Add(n);
  EXPECT_EQ(list.Count(), 9);
  // Unknown names throw and add nothing, so the count stays 9.
  EXPECT_THROW(list.Add("no-such-picture"), Exception);
  EXPECT_THROW(list.Add("gtk-no-such-stock"), Exception);
  EXPECT_EQ(list.Count(), 9);
  // Each picture shows something, and no two drawn pictures are alike.
  TMainMenu menu(nullptr);
  menu.SetImages(&list);
  std::vector<std::string> seen;
  // Changing the list's size renders its pictures again, at 24 and then at 48.
  for (int size : {24, 48}) {
    list.SetWidth(size);
    list.SetHeight(size);
    for (int i = 0; i < list.Count(); ++i) {
      auto* item = new TMenuItem(nullptr);
      menu.Items()->Add(item);
      item->SetCaption(names[i]);
      item->SetImageIndex(i);
      // The picture is read through a menu entry, which is deleted straight after.
      auto pb = ShownPicture(item->Widget());
      delete item;
      ASSERT_TRUE(pb) << names[i];
      EXPECT_EQ(pb->get_width(), size);
      EXPECT_EQ(pb->get_height(), size);
      // At least an eighth of the pixels must be opaque: 72 of 576 at 24 pixels.
      EXPECT_GT(OpaquePixels(pb), size * size / 8) << names[i];
      std::string bytes(reinterpret_cast<const char*>(pb->get_pixels()), pb->get_rowstride() * size);
      for (const std::string& s : seen) EXPECT_NE(s, bytes) << names[i];
      seen.push_back(bytes);
    }
  }
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(SimpleControls, RadioGroupReportsOnlyTheUsersPick) {
  TRadioGroup group(nullptr);
  int clicks = 0;
  group.OnClick = [&](TObject* s) {
    EXPECT_EQ(s, &group);
    ++clicks;
  };
  EXPECT_EQ(group.ItemIndex(), -1);
  group.Items().AddStrings({"Raspberry Pi 1", "Raspberry Pi 2", "Anderer <b>Pi</b>"});
  std::vector<Gtk::RadioButton*> buttons;
  Collect(group.EnsureWidget(), buttons);
  ASSERT_EQ(buttons.size(), 3u);
  for (auto* b : buttons) EXPECT_FALSE(b->get_active());
  // Markup in an entry is shown literally.
  EXPECT_EQ(Find<Gtk::Label>(buttons[2])->get_text(), "Anderer <b>Pi</b>");
  group.SetItemIndex(1);
  EXPECT_TRUE(buttons[1]->get_active());
  // An index set by the program does not call OnClick.
  EXPECT_EQ(clicks, 0);
  // A user's click calls OnClick with the group as sender.
  buttons[2]->clicked();
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  // With three entries, valid indexes run from 0 to 2.
  EXPECT_THROW(group.SetItemIndex(3), Exception);
  group.Items().Delete(2);  // the chosen entry goes: none is chosen
  EXPECT_EQ(group.ItemIndex(), -1);
  group.SetItemIndex(0);
  group.Items().Add("Raspberry Pi Zero");  // the choice stays
  EXPECT_EQ(group.ItemIndex(), 0);
  // The buttons are collected again because the entries changed.
  buttons.clear();
  Collect(group.EnsureWidget(), buttons);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_TRUE(buttons[0]->get_active());
  EXPECT_EQ(clicks, 1);
}

TEST(SimpleControls, MemoHoldsLinesWithoutWrapInAFixedFont) {
  TMemo memo(nullptr);
  auto* view = Find<Gtk::TextView>(memo.EnsureWidget());
  auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(memo.EnsureWidget());
  ASSERT_TRUE(view && scroll);
  Gtk::PolicyType h, v;
  scroll->get_policy(h, v);
  EXPECT_EQ(h, Gtk::POLICY_ALWAYS);
  EXPECT_EQ(v, Gtk::POLICY_ALWAYS);
  EXPECT_EQ(view->get_wrap_mode(), Gtk::WRAP_NONE);
  EXPECT_EQ(memo.Lines().Count(), 0);
  memo.Lines().Add("hdmi_timings=1");
  memo.Lines().Add("");
  memo.Lines().Add("x");
  memo.Lines().Insert(1, "second");
  // Text joins the lines with "\n" and adds none after the last.
  EXPECT_EQ(memo.Text(), "hdmi_timings=1\nsecond\n\nx");
  EXPECT_EQ(memo.Lines().ToVector(), (std::vector<std::string>{"hdmi_timings=1", "second", "", "x"}));
  memo.Lines().Put(3, "last");
  memo.Lines().Delete(0);
  EXPECT_EQ(memo.Text(), "second\n\nlast");
  memo.SetText("a\nb\n");
  // A trailing newline makes no empty third line.
  EXPECT_EQ(memo.Lines().Count(), 2);
  // Get(2) is past the last of two lines and throws.
  EXPECT_THROW(memo.Lines().Get(2), Exception);
  TFont f;
  f.Name = "Courier New";
  f.Height = 17;
  memo.SetFont(f);
  EXPECT_EQ(view->get_modifier_style()->get_font().get_family(), "Courier New");
  memo.SetEnabled(false);
  EXPECT_FALSE(view->is_sensitive());
  memo.Lines().Clear();
  EXPECT_EQ(memo.Text(), "");
}
