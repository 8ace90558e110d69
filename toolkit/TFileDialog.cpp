#include "TFileDialog.h"
#include <gtkmm.h>
#include <vector>
#include "GtkText.h"
#include "SysUtils.h"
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

void AddButton(Gtk::Dialog& Dialog, const char* Original, const Gtk::StockID& Picture, int Response) {
  Gtk::Button* button = Dialog.add_button(GtkMnemonic(ToolkitStrings::Text(Original)), Response);
  button->set_image(*Gtk::manage(new Gtk::Image(Picture, Gtk::ICON_SIZE_BUTTON)));
}

// The choices of a filter "name|masks|name|masks", in their order.
void AddFilters(Gtk::FileChooserDialog& Dialog, const std::string& Filter) {
  std::vector<std::string> f = Filter.empty() ? std::vector<std::string>() : SplitAt(Filter, '|');
  for (size_t i = 0; i + 1 < f.size(); i += 2) {
    auto* filter = Gtk::manage(new Gtk::FileFilter);  // the dialog keeps it
    filter->set_name(f[i]);
    for (const std::string& mask : SplitAt(f[i + 1], ';'))
      if (!TrimSpaces(mask).empty()) filter->add_pattern(TrimSpaces(mask));
    Dialog.add_filter(*filter);
  }
}

// Opens in the proposed file's folder, with its name to save under or the file itself selected.
void ProposeFile(Gtk::FileChooserDialog& Dialog, const std::string& FileName, bool ForSaving) {
  if (FileName.empty()) return;
  std::string path = Glib::path_is_absolute(FileName) ? FileName : Glib::build_filename(Glib::get_current_dir(), FileName);
  std::string folder = ExtractFilePath(path);
  if (Glib::file_test(folder, Glib::FILE_TEST_IS_DIR)) Dialog.set_current_folder(folder);
  if (ForSaving)
    Dialog.set_current_name(ExtractFileName(path));
  else if (Glib::file_test(path, Glib::FILE_TEST_IS_REGULAR))
    Dialog.select_filename(path);
}

// While it lives, a name confirmed without extension gets Extension before the answer counts, so
// that the question whether to replace an existing file is asked of the name that will be written.
class TCompletingExtension {
public:
  TCompletingExtension(Gtk::FileChooserDialog& Dialog, const std::string& Extension) : FDialog(Dialog) {
    if (!Extension.empty())
      FCompleting = Dialog.signal_response().connect([this, Extension](int Response) { Complete(Response, Extension); },
                                                     false);  // before the handler that ends run()
  }
  ~TCompletingExtension() {
    FCompleting.disconnect();
    FAgain.disconnect();
  }
  TCompletingExtension(const TCompletingExtension&) = delete;
  TCompletingExtension& operator=(const TCompletingExtension&) = delete;

private:
  void Complete(int Response, const std::string& Extension) {
    const std::string chosen = FDialog.get_filename();
    if (Response != Gtk::RESPONSE_OK || chosen.empty() || ExtractFileName(chosen).find('.') != std::string::npos)
      return;
    // The name field takes a path too; a name typed into another folder keeps its folder so.
    const std::string completed = chosen + (Extension[0] == '.' ? Extension : "." + Extension);
    const bool here = Glib::build_filename(FDialog.get_current_folder(), ExtractFileName(chosen)) == chosen;
    FDialog.set_current_name(here ? ExtractFileName(completed) : completed);
    g_signal_stop_emission_by_name(FDialog.gobj(), "response");
    FAgain.disconnect();
    FAgain = Glib::signal_idle().connect([this] {
      FDialog.response(Gtk::RESPONSE_OK);
      return false;
    });
  }

  Gtk::FileChooserDialog& FDialog;
  sigc::connection FCompleting, FAgain;
};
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

  AddFilters(dlg, FFilter);
  ProposeFile(dlg, FFileName, FForSaving);
  int response;
  {
    TCompletingExtension completing(dlg, FForSaving ? FDefaultExt : std::string());
    response = dlg.run();
  }
  if (response != Gtk::RESPONSE_OK) return false;
  std::string chosen = dlg.get_filename();
  if (chosen.empty()) return false;
  FFileName = chosen;
  return true;
}
