#include "TFileDialog.h"
#include <gtkmm.h>
#include <vector>
#include "GtkText.h"
#include "TDialogParent.h"
#include "ToolkitStrings.h"

namespace {
std::vector<std::string> SplitAt(const std::string& Text, char Separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t p = Text.find(Separator, start);
    parts.push_back(Text.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) return parts;
    start = p + 1;
  }
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}
void AddButton(Gtk::Dialog& Dialog, const char* Original, const Gtk::StockID& Picture, int Response) {
  Gtk::Button* button = Dialog.add_button(GtkMnemonic(ToolkitStrings::Text(Original)), Response);
  button->set_image(*Gtk::manage(new Gtk::Image(Picture, Gtk::ICON_SIZE_BUTTON)));
}
}  // namespace

TFileDialog::TFileDialog(TComponent* AOwner, bool ForSaving) : TComponent(AOwner), FForSaving(ForSaving) {}

bool TFileDialog::Execute() {
  std::string title = !FTitle.empty() ? FTitle : ToolkitStrings::Text(FForSaving ? "Save file as" : "Open existing file");
  Gtk::FileChooserDialog dlg(title, FForSaving ? Gtk::FILE_CHOOSER_ACTION_SAVE : Gtk::FILE_CHOOSER_ACTION_OPEN);
  TDialogParent::Attach(dlg);
  // The buttons speak the program's language, not the desktop's: their texts are the toolkit's own.
  AddButton(dlg, "Cancel", Gtk::Stock::CANCEL, Gtk::RESPONSE_CANCEL);
  AddButton(dlg, FForSaving ? "&Save" : "&Open", FForSaving ? Gtk::Stock::SAVE : Gtk::Stock::OPEN, Gtk::RESPONSE_OK);
  dlg.set_default_response(Gtk::RESPONSE_OK);
  dlg.set_do_overwrite_confirmation(FForSaving);
  dlg.set_local_only(true);

  std::vector<std::string> f = FFilter.empty() ? std::vector<std::string>() : SplitAt(FFilter, '|');
  for (size_t i = 0; i + 1 < f.size(); i += 2) {
    auto* filter = Gtk::manage(new Gtk::FileFilter);  // the dialog keeps it
    filter->set_name(f[i]);
    for (const std::string& mask : SplitAt(f[i + 1], ';'))
      if (!Trim(mask).empty()) filter->add_pattern(Trim(mask));
    dlg.add_filter(*filter);
  }

  if (!FFileName.empty()) {
    std::string path = Glib::path_is_absolute(FFileName) ? FFileName : Glib::build_filename(Glib::get_current_dir(), FFileName);
    std::string folder = Glib::path_get_dirname(path);
    if (Glib::file_test(folder, Glib::FILE_TEST_IS_DIR)) dlg.set_current_folder(folder);
    if (FForSaving)
      dlg.set_current_name(Glib::path_get_basename(path));
    else if (Glib::file_test(path, Glib::FILE_TEST_IS_REGULAR))
      dlg.select_filename(path);
  }

  // The extension goes on before the answer counts, so that the question whether to replace an
  // existing file is asked of the name that will be written.
  sigc::connection again;
  sigc::connection completing = dlg.signal_response().connect([&](int Response) {
    const std::string chosen = dlg.get_filename();
    if (Response != Gtk::RESPONSE_OK || !FForSaving || FDefaultExt.empty() || chosen.empty() ||
        Glib::path_get_basename(chosen).find('.') != std::string::npos)
      return;
    // The name field takes a path too; a name typed into another folder keeps its folder so.
    const std::string completed = chosen + (FDefaultExt[0] == '.' ? FDefaultExt : "." + FDefaultExt);
    const bool here = Glib::path_get_dirname(chosen) == dlg.get_current_folder();
    dlg.set_current_name(here ? Glib::path_get_basename(completed) : completed);
    g_signal_stop_emission_by_name(dlg.gobj(), "response");
    again.disconnect();
    again = Glib::signal_idle().connect([&dlg] {
      dlg.response(Gtk::RESPONSE_OK);
      return false;
    });
  }, false);  // before the handler that ends run()
  int response = dlg.run();
  completing.disconnect();
  again.disconnect();
  if (response != Gtk::RESPONSE_OK) return false;
  std::string chosen = dlg.get_filename();
  if (chosen.empty()) return false;
  FFileName = chosen;
  return true;
}
