#include "dialogs.h"
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <poll.h>
#include "keys.h"

namespace {
void CollectLabels(Gtk::Widget* w, std::vector<std::string>& out) {
  if (auto* l = dynamic_cast<Gtk::Label*>(w)) out.push_back(l->get_text());
  if (auto* c = dynamic_cast<Gtk::Container*>(w))
    for (Gtk::Widget* ch : c->get_children()) CollectLabels(ch, out);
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
  for (Gtk::Widget* b : D->get_action_area()->get_children()) {
    if (auto* btn = dynamic_cast<Gtk::Button*>(b)) {
      std::vector<std::string> labels;
      CollectLabels(btn, labels);
      seen.Buttons.push_back(labels.empty() ? std::string(btn->get_label()) : labels.front());
    }
  }
  GtkRequisition size{};
  gtk_widget_size_request(GTK_WIDGET(D->gobj()), &size);
  seen.Width = size.width;
  return seen;
}
}  // namespace

DialogAnswerer::DialogAnswerer(std::vector<Step> Steps) : FSteps(std::move(Steps)) {
  FSource = g_timeout_add(15, &DialogAnswerer::Poll, this);
}

DialogAnswerer::~DialogAnswerer() {
  g_source_remove(FSource);
  FHidden.disconnect();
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

void DialogAnswerer::Handle(Gtk::Dialog* D) {
  auto* chooser = dynamic_cast<Gtk::FileChooserDialog*>(D);
  // A chooser may first check the chosen name and then give its answer itself.
  if (D == FChecking) {
    if (++FCheckTicks < 200) return;
    FChecking = nullptr;
  }
  if (chooser && ++FTicks < 5) return;  // let it load its folder first
  if (!FActive) {
    FActive = true;
    FStep = FSeen.size() < FSteps.size() ? FSteps[FSeen.size()] : Step{GTK_RESPONSE_DELETE_EVENT};
    FSeen.push_back(Describe(D));
    if (chooser && !FStep.File.empty()) {
      if (gtk_file_chooser_get_action(GTK_FILE_CHOOSER(chooser->gobj())) == GTK_FILE_CHOOSER_ACTION_SAVE) {
        chooser->set_current_folder(Glib::path_get_dirname(FStep.File));
        chooser->set_current_name(Glib::path_get_basename(FStep.File));
      } else {
        chooser->select_filename(FStep.File);
      }
    }
  }
  // A chooser takes a while to load the folder of the chosen file.
  if (chooser && !FStep.File.empty() && chooser->get_filename() != FStep.File && FTicks < 200) return;
  FActive = false;
  FTicks = 0;
  if (chooser) {
    FChecking = D;
    FCheckTicks = 0;
    FHidden.disconnect();
    FHidden = D->signal_hide().connect([this] { FChecking = nullptr; });
  }
  if (FStep.Response == PressEnter)
    SendKey(*D, GDK_Return);
  else
    D->response(FStep.Response);
}

void PumpEvents(int Milliseconds) {
  const gint64 start = g_get_monotonic_time(), deadline = start + gint64(Milliseconds) * 1000;
  // Work that is ready is done even past the deadline, on a busy machine too; only work that never
  // ends is cut off.
  const gint64 limit = deadline + 10 * G_USEC_PER_SEC;
  GMainContext* context = g_main_context_default();
  std::vector<GPollFD> fds(16);
  bool synced = false;
  for (;;) {
    const gint64 now = g_get_monotonic_time();
    const int left = now < deadline ? int((deadline - now + 999) / 1000) : 0;
    // One iteration of the loop by hand, to learn when its next timer is due.
    if (!g_main_context_acquire(context)) return;
    gint priority = 0, timeout = -1;
    g_main_context_prepare(context, &priority);
    gint n;
    while ((n = g_main_context_query(context, priority, &timeout, fds.data(), gint(fds.size()))) > gint(fds.size()))
      fds.resize(size_t(n));
    const bool timerDue = timeout >= 0 && timeout <= left;
    g_poll(fds.data(), guint(n), timerDue ? timeout : 0);  // nothing due before the deadline: look, do not wait
    const bool ready = g_main_context_check(context, priority, fds.data(), n);
    if (ready) g_main_context_dispatch(context);
    g_main_context_release(context);
    if (ready || timerDue) {
      if (now > limit) return;
      synced = false;
      continue;
    }
    // Idle here; what the X server has still to send for our requests would make it busy again.
    if (synced) return;
    gdk_display_sync(gdk_display_get_default());
    synced = true;
  }
}
