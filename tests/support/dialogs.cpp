#include "dialogs.h"
#include <gtkmm.h>
#include "keys.h"

namespace {
void CollectLabels(Gtk::Widget* w, std::vector<std::string>& out) {
  if (auto* l = dynamic_cast<Gtk::Label*>(w)) out.push_back(l->get_text());
  if (auto* c = dynamic_cast<Gtk::Container*>(w))
    for (Gtk::Widget* ch : c->get_children()) CollectLabels(ch, out);
}
}  // namespace

DialogAnswerer::DialogAnswerer(std::vector<int> Answers) : FAnswers(std::move(Answers)) {
  FSource = g_timeout_add(15, &DialogAnswerer::Poll, this);
}

DialogAnswerer::~DialogAnswerer() { g_source_remove(FSource); }

int DialogAnswerer::Poll(void* Self) {
  auto* me = static_cast<DialogAnswerer*>(Self);
  for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
    auto* d = dynamic_cast<Gtk::Dialog*>(w);
    if (!d || !d->is_visible() || !d->get_modal()) continue;
    SeenDialog seen;
    seen.Title = d->get_title();
    if (auto* md = dynamic_cast<Gtk::MessageDialog*>(d)) {
      GtkMessageType t;
      g_object_get(md->gobj(), "message-type", &t, nullptr);
      seen.Type = t;
      gchar* text = nullptr;
      g_object_get(md->gobj(), "text", &text, nullptr);
      seen.Message = text ? text : "";
      g_free(text);
    }
    for (Gtk::Widget* b : d->get_action_area()->get_children()) {
      if (auto* btn = dynamic_cast<Gtk::Button*>(b)) {
        std::vector<std::string> labels;
        CollectLabels(btn, labels);
        seen.Buttons.push_back(labels.empty() ? std::string(btn->get_label()) : labels.front());
      }
    }
    GtkRequisition size{};
    gtk_widget_size_request(GTK_WIDGET(d->gobj()), &size);
    seen.Width = size.width;
    int answer = GTK_RESPONSE_DELETE_EVENT;
    if (me->FSeen.size() < me->FAnswers.size()) answer = me->FAnswers[me->FSeen.size()];
    me->FSeen.push_back(seen);
    if (answer == PressEnter)
      SendKey(*d, GDK_Return);
    else
      d->response(answer);
    break;
  }
  return TRUE;
}

void PumpEvents(int Milliseconds) {
  gint64 end = g_get_monotonic_time() + gint64(Milliseconds) * 1000;
  while (g_get_monotonic_time() < end) {
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    g_usleep(1000);
  }
}
