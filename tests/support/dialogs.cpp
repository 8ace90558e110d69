#include "dialogs.h"
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <algorithm>
#include "SysUtils.h"
#include "keys.h"

namespace {
constexpr gint64 kPatienceUs = gint64(kPatience) * 1000;

// The centre of a window's client area on screen.
std::pair<int, int> CentreOf(GtkWidget* W) {
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(W), &x, &y);
  GtkAllocation a;
  gtk_widget_get_allocation(W, &a);
  return {x + a.width / 2, y + a.height / 2};
}

SeenDialog Describe(Gtk::Dialog* D) {
  SeenDialog seen;
  seen.Title = D->get_title();
  if (auto* md = dynamic_cast<Gtk::MessageDialog*>(D)) {
    GtkMessageType t;
    gchar* text = nullptr;
    g_object_get(md->gobj(), "message-type", &t, "text", &text, nullptr);
    seen.Type = t;
    seen.Message = text ? text : "";
    g_free(text);
  }
  std::vector<Gtk::Label*> inButtons;
  for (Gtk::Widget* b : D->get_action_area()->get_children()) {
    if (auto* btn = dynamic_cast<Gtk::Button*>(b)) {
      const std::vector<Gtk::Label*> labels = LabelsIn(*btn);
      seen.Buttons.push_back(labels.empty() ? std::string(btn->get_label()) : std::string(labels.front()->get_text()));
      inButtons.insert(inButtons.end(), labels.begin(), labels.end());
    }
  }
  for (Gtk::Label* l : LabelsIn(*D->get_vbox()))
    if (!l->get_text().empty() && std::find(inButtons.begin(), inButtons.end(), l) == inButtons.end())
      seen.Labels.push_back({l->get_text(), l->get_selectable()});
  GtkRequisition size{};
  gtk_widget_size_request(GTK_WIDGET(D->gobj()), &size);
  seen.Width = size.width;
  seen.Modal = D->get_modal();
  seen.Parent = gtk_window_get_transient_for(GTK_WINDOW(D->gobj()));
  if (seen.Parent && gtk_widget_get_window(GTK_WIDGET(seen.Parent))) {
    const auto [dx, dy] = CentreOf(GTK_WIDGET(D->gobj()));
    const auto [px, py] = CentreOf(GTK_WIDGET(seen.Parent));
    seen.Dx = dx - px;
    seen.Dy = dy - py;
  }
  if (auto* chooser = dynamic_cast<Gtk::FileChooserDialog*>(D)) {
    GtkFileChooser* c = GTK_FILE_CHOOSER(chooser->gobj());
    seen.Action = gtk_file_chooser_get_action(c);
    GSList* filters = gtk_file_chooser_list_filters(c);
    for (GSList* f = filters; f; f = f->next) {
      const gchar* name = gtk_file_filter_get_name(GTK_FILE_FILTER(f->data));
      seen.Filters.push_back(name ? name : "");
    }
    g_slist_free(filters);
    seen.FileName = chooser->get_filename();
    seen.AsksToOverwrite = chooser->get_do_overwrite_confirmation();
  }
  return seen;
}

// Whether a chooser's list of files holds the folder it shows; while it loads one, the list has none.
bool ListsItsFolder(Gtk::Widget& W) {
  if (auto* view = dynamic_cast<Gtk::TreeView*>(&W)) {
    GtkTreeModel* model = gtk_tree_view_get_model(view->gobj());
    if (model && std::string(G_OBJECT_TYPE_NAME(model)) == "GtkFileSystemModel") return true;
  }
  if (auto* c = dynamic_cast<Gtk::Container*>(&W))
    for (Gtk::Widget* child : c->get_children())
      if (ListsItsFolder(*child)) return true;
  return false;
}

// Where a window stands, once the X server has it on screen.
bool OnScreen(Gtk::Window& W) { return W.get_window() && gdk_window_is_viewable(W.get_window()->gobj()); }
std::vector<int> PlaceOf(Gtk::Window& W) {
  int x = 0, y = 0;
  gdk_window_get_origin(W.get_window()->gobj(), &x, &y);
  Gtk::Allocation a = W.get_allocation();
  return {x, y, a.get_width(), a.get_height()};
}
}  // namespace

DialogAnswerer::DialogAnswerer(std::vector<Step> Steps) : FSteps(std::move(Steps)) {
  FSource = g_timeout_add(15, &DialogAnswerer::Poll, this);
}

DialogAnswerer::~DialogAnswerer() {
  g_source_remove(FSource);
  Forget();
}

std::vector<std::string> DialogAnswerer::Titles() const {
  std::vector<std::string> t;
  for (const SeenDialog& d : FSeen) t.push_back(d.Title);
  return t;
}

int DialogAnswerer::Poll(void* Self) {
  auto* me = static_cast<DialogAnswerer*>(Self);
  // A question the chooser asks while it checks the chosen name comes first.
  Gtk::Dialog* next = nullptr;
  for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
    auto* d = dynamic_cast<Gtk::Dialog*>(w);
    if (d && d->is_visible() && d->get_modal() && (!next || next == me->FChecking)) next = d;
  }
  if (next) me->Handle(next);
  return TRUE;
}

void DialogAnswerer::Forget() {
  if (FCheckingObject) g_object_remove_weak_pointer(FCheckingObject, reinterpret_cast<gpointer*>(&FCheckingObject));
  FCheckingObject = nullptr;
  FChecking = nullptr;
  FDeclined = FClosing = false;
  FHidden.disconnect();
  FResponded.disconnect();
}

bool DialogAnswerer::Settled(Gtk::Dialog* D) {
  if (D != FWatched) {
    FWatched = D;
    FWatchedSince = g_get_monotonic_time();
    FLastPlace.clear();
    FStill = 0;
  }
  // Once mapped, a window manager may still move it; a chooser loads the folder it shows, under a
  // busy cursor.
  if (!OnScreen(*D)) return false;
  GdkCursor* cursor = gdk_window_get_cursor(D->get_window()->gobj());
  if (cursor && gdk_cursor_get_cursor_type(cursor) == GDK_WATCH) return false;
  auto* chooser = dynamic_cast<Gtk::FileChooserDialog*>(D);
  if (chooser && !ListsItsFolder(*chooser)) return false;
  std::vector<int> place = PlaceOf(*D);
  if (chooser)
    for (char ch : chooser->get_filename() + "\n" + chooser->get_current_folder()) place.push_back(ch);
  FStill = place == FLastPlace ? FStill + 1 : 0;
  FLastPlace = std::move(place);
  return FStill >= 2;
}

void DialogAnswerer::Handle(Gtk::Dialog* D) {
  auto* chooser = dynamic_cast<Gtk::FileChooserDialog*>(D);
  const gint64 now = g_get_monotonic_time();
  // A chooser may first check the chosen name and then give its answer itself, or ask first; still
  // open after a question declined, it waits for another name.
  if (FChecking && !FCheckingObject) Forget();  // gone without being hidden
  if (D == FChecking) {
    if (!FDeclined) {
      if (FClosing || now - FSince < kPatienceUs) return;
      return GiveUp(D, "the file chooser to close or to ask after its answer");
    }
    Forget();
    FAgain = true;
  }
  if (!FActive) {
    if (!FAgain && !Settled(D)) {
      if (now - FWatchedSince >= kPatienceUs) GiveUp(D, "the dialog to come to rest on screen");
      return;
    }
    FActive = true;
    FStep = FSeen.size() < FSteps.size() ? FSteps[FSeen.size()] : Step{GTK_RESPONSE_DELETE_EVENT};
    FSeen.push_back(Describe(D));
    FSeen.back().Again = std::exchange(FAgain, false);
    if (FLook) FLook(*D);
    FSince = now;
    if (chooser && !FStep.File.empty()) Choose(*chooser);
  }
  // A chooser takes a while to load the folder of the chosen file, and may drop a choice made while
  // it loaded, as it would a user's click: chosen again once it stands still with another.
  if (chooser && !FStep.File.empty() && chooser->get_filename() != FStep.File) {
    if (now - FSince >= kPatienceUs) {
      GiveUp(D, "the file chooser to take the file " + FStep.File);
    } else if (Settled(D)) {
      Choose(*chooser);
      FLastPlace.clear();
      FStill = 0;
    }
    return;
  }
  Answer(D);
}

void DialogAnswerer::Choose(Gtk::FileChooserDialog& Chooser) {
  if (gtk_file_chooser_get_action(GTK_FILE_CHOOSER(Chooser.gobj())) != GTK_FILE_CHOOSER_ACTION_SAVE) {
    Chooser.select_filename(FStep.File);
  } else if (!FStep.Typed.empty()) {
    Chooser.set_current_name(FStep.Typed);  // as the user types it, into the folder proposed
  } else {
    Chooser.set_current_folder(ExtractFilePath(FStep.File));
    Chooser.set_current_name(ExtractFileName(FStep.File));
  }
}

void DialogAnswerer::GiveUp(Gtk::Dialog* D, const std::string& What) {
  ADD_FAILURE() << "waited " << kPatience / 1000 << " s in vain for " << What << " (\"" << D->get_title()
                << "\"); closed unanswered";
  if (!FActive) FSeen.push_back(Describe(D));
  FActive = false;
  FAgain = false;
  FWatched = nullptr;
  Forget();
  D->response(GTK_RESPONSE_DELETE_EVENT);
}

void DialogAnswerer::Answer(Gtk::Dialog* D) {
  FActive = false;
  FWatched = nullptr;
  if (FChecking && D != FChecking) {
    // Its question answered: declined, the chooser waits for another name; else it goes on checking.
    const int r = FStep.Response;
    FDeclined = r != GTK_RESPONSE_ACCEPT && r != GTK_RESPONSE_OK && r != GTK_RESPONSE_YES && r != PressEnter;
    FSince = g_get_monotonic_time();
  }
  if (dynamic_cast<Gtk::FileChooserDialog*>(D)) {
    Forget();
    FChecking = D;
    FCheckingObject = G_OBJECT(D->gobj());
    g_object_add_weak_pointer(FCheckingObject, reinterpret_cast<gpointer*>(&FCheckingObject));
    FSince = g_get_monotonic_time();
    FHidden = D->signal_hide().connect([this] { Forget(); });
    FResponded = D->signal_response().connect([this](int) { FClosing = true; });
  }
  if (FStep.Response == PressEnter)
    SendKey(*D, GDK_Return);
  else
    D->response(FStep.Response);
}

bool WaitUntil(const std::function<bool()>& Condition, int Milliseconds) {
  const gint64 deadline = g_get_monotonic_time() + gint64(Milliseconds) * 1000;
  for (;;) {
    if (Condition()) return true;
    const gint64 now = g_get_monotonic_time();
    if (now >= deadline) return false;
    // Whatever the loop handles may make it hold; a child process or a file may too, so look again
    // a slice later at the latest.
    sigc::connection wake =
        Glib::signal_timeout().connect([] { return false; }, unsigned(std::min<gint64>(20, (deadline - now + 999) / 1000)));
    g_main_context_iteration(nullptr, TRUE);
    wake.disconnect();
  }
}

testing::AssertionResult WaitUntil(const std::string& What, const std::function<bool()>& Condition, int Milliseconds) {
  if (WaitUntil(Condition, Milliseconds)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "waited " << Milliseconds / 1000.0 << " s in vain for " << What;
}

std::function<bool()> AtRest(Gtk::Window& W) {
  return [&W, last = std::vector<int>(), still = 0, looked = gint64(0)]() mutable {
    if (!OnScreen(W)) return false;
    // Looks a slice apart, so that a window manager has the time to move it between them.
    const gint64 now = g_get_monotonic_time();
    if (now - looked < 20 * 1000) return false;
    looked = now;
    std::vector<int> place = PlaceOf(W);
    still = place == last ? still + 1 : 0;
    last = std::move(place);
    return still >= 2;
  };
}

testing::AssertionResult WaitUntilStill(Gtk::Window& W, int Milliseconds) {
  return WaitUntil("the window \"" + W.get_title() + "\" on screen, at rest", AtRest(W), Milliseconds);
}

LoopSteps::LoopSteps(std::vector<Step> Steps, std::function<void()> GiveUp)
    : FSteps(std::move(Steps)), FGiveUp(std::move(GiveUp)), FSince(g_get_monotonic_time()) {
  FPoll = Glib::signal_timeout().connect(sigc::mem_fun(*this, &LoopSteps::Look), 10);
}

bool LoopSteps::Look() {
  if (Done()) return false;
  Step& step = FSteps[FNext];
  if (!step.Ready()) {
    if (g_get_monotonic_time() - FSince < kPatienceUs) return true;
    ADD_FAILURE() << "waited " << kPatience / 1000 << " s in vain for " << step.Awaits;
    FNext = FSteps.size();
    if (FGiveUp) FGiveUp();
    return false;
  }
  ++FNext;
  step.Work();  // may run a loop of its own, a modal dialog's: this source waits meanwhile
  FSince = g_get_monotonic_time();
  return !Done();
}

testing::AssertionResult WaitUntilHandled(int Milliseconds) {
  bool quiet = false;
  sigc::connection after;
  sigc::connection timer = Glib::signal_timeout().connect(
      [&] {
        // Below every idle handler of the program's, so that it runs only once they have; the
        // events the X server owes come first too.
        after = Glib::signal_idle().connect(
            [&] {
              gdk_display_sync(gdk_display_get_default());
              if (gdk_events_pending()) return true;
              quiet = true;
              return false;
            },
            Glib::PRIORITY_LOW);
        return false;
      },
      unsigned(Milliseconds));
  testing::AssertionResult r = WaitUntil("the program to handle what was due", [&] { return quiet; });
  timer.disconnect();
  after.disconnect();
  return r;
}

std::vector<Gtk::Label*> LabelsIn(Gtk::Widget& W) {
  std::vector<Gtk::Label*> labels;
  if (auto* l = dynamic_cast<Gtk::Label*>(&W)) labels.push_back(l);
  if (auto* c = dynamic_cast<Gtk::Container*>(&W))
    for (Gtk::Widget* child : c->get_children()) {
      std::vector<Gtk::Label*> inner = LabelsIn(*child);
      labels.insert(labels.end(), inner.begin(), inner.end());
    }
  return labels;
}
