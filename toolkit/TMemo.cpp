/*
 * Shows a multi-line text view inside a scrolled window and gives its text both whole and as a
 * TStrings of lines. The line list holds no lines of its own. Each call reads the buffer's text
 * and splits it, and a change joins the lines again and writes the whole text back through
 * SetText.
 */
#include "TMemo.h"
#include <gtkmm.h>

// The lines of the text buffer, split at line feeds; a final line feed adds no empty line.
class TMemo::TLineList : public TStrings {
public:
  explicit TLineList(TMemo* AOwner) : FOwner(AOwner) {}
  int Count() const override { return static_cast<int>(Split().size()); }
  std::string Get(int Index) const override { return Split().at(Check(Index, Count())); }
  void Put(int Index, const std::string& S) override {
    auto v = Split();
    v.at(Check(Index, Count())) = S;
    Join(v);
  }
  void Insert(int Index, const std::string& S) override {
    auto v = Split();
    v.insert(v.begin() + static_cast<long>(Check(Index, Count() + 1)), S);
    Join(v);
  }
  void Delete(int Index) override {
    auto v = Split();
    v.erase(v.begin() + static_cast<long>(Check(Index, Count())));
    Join(v);
  }
  void Clear() override { FOwner->SetText(""); }

private:
  // Throws for any index outside 0 to Limit-1. Insert passes Count()+1, so an index equal to Count
  // appends.
  static size_t Check(int Index, int Limit) {
    if (Index < 0 || Index >= Limit) throw Exception("List index (" + std::to_string(Index) + ") out of bounds");
    return static_cast<size_t>(Index);
  }
  // For example, "a\n\nb\n" splits into "a", "", "b". The final line feed starts no line, and an
  // empty text gives no lines.
  std::vector<std::string> Split() const {
    std::string t = FOwner->Text();
    std::vector<std::string> v;
    size_t start = 0;
    while (start < t.size()) {
      size_t nl = t.find('\n', start);
      if (nl == std::string::npos) nl = t.size();
      v.push_back(t.substr(start, nl - start));
      start = nl + 1;
    }
    return v;
  }
  void Join(const std::vector<std::string>& v) {
    std::string t;
    for (size_t i = 0; i < v.size(); ++i) t += (i ? "\n" : "") + v[i];
    // A last line that is empty needs its own line feed, as a final line feed starts no line.
    if (!v.empty() && v.back().empty()) t += "\n";
    FOwner->SetText(t);
  }
  TMemo* FOwner;
};

TMemo::TMemo(TComponent* AOwner)
    : TWinControl(AOwner), FScroll(new Gtk::ScrolledWindow), FView(Gtk::manage(new Gtk::TextView)),
      FLines(std::make_unique<TLineList>(this)) {
  // Both scroll bars stay shown, and with wrapping off long lines scroll sideways.
  FScroll->set_policy(Gtk::POLICY_ALWAYS, Gtk::POLICY_ALWAYS);
  FScroll->set_shadow_type(Gtk::SHADOW_IN);
  FView->set_wrap_mode(Gtk::WRAP_NONE);
  FScroll->add(*FView);
  FView->show();
  SetWidget(FScroll);
  SetBounds(Left(), Top(), 150, 90);
}

TMemo::~TMemo() = default;

Gtk::Widget* TMemo::FontWidget() const { return FView; }

TStrings& TMemo::Lines() { return *FLines; }
const TStrings& TMemo::Lines() const { return *FLines; }

std::string TMemo::Text() const { return FView->get_buffer()->get_text(true); }

// An unchanged text is not written back, and text that is not UTF-8 is refused before it reaches
// the buffer.
void TMemo::SetText(const std::string& Value) {
  if (Value == Text()) return;
  if (!g_utf8_validate(Value.data(), static_cast<gssize>(Value.size()), nullptr))
    throw Exception("The text is not valid UTF-8");
  FView->get_buffer()->set_text(Value);
}
