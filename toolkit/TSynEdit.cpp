#include "TSynEdit.h"
#include <sys/stat.h>
#include <cstdio>
#include "TSynEditStore.h"
#include "TSynEditLines.h"
#include "TSynEditView.h"

TSynEdit::TSynEdit(TComponent* AOwner) : TWinControl(AOwner), FView(new TSynEditView) {
  FLines = std::make_unique<TSynEditLines>(*FView);
  SetWidget(FView);
  SetBounds(0, 0, 150, 150);
  SetFont(TFont{"Courier New", 17, clBlack, 0});
}

TSynEdit::~TSynEdit() = default;

Gtk::Widget* TSynEdit::FontWidget() const { return &FView->View(); }

TStrings& TSynEdit::Lines() { return *FLines; }

void TSynEdit::LoadFromFile(const std::string& FileName) {
  std::FILE* f = std::fopen(FileName.c_str(), "rb");
  if (!f) throw Exception("Unable to open file \"" + FileName + "\"");
  // Read in one piece where the size is known, so that the text is held once.
  std::string data;
  struct stat st {};
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw Exception("Unable to read file \"" + FileName + "\"");
  TSynEditStore store;
  store.Assign(std::move(data));
  FView->SetStore(std::move(store));
}

bool TSynEdit::WriteText(const std::function<bool(const char*, size_t)>& Put) const { return FView->WriteText(Put); }
void TSynEdit::MarkSaved() { FView->MarkSaved(); }
bool TSynEdit::Modified() const { return FView->Modified(); }
bool TSynEdit::CanUndo() const { return FView->CanUndo(); }
bool TSynEdit::CanRedo() const { return FView->CanRedo(); }
void TSynEdit::Undo() { FView->Undo(); }
void TSynEdit::Redo() { FView->Redo(); }

void TSynEdit::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  FView->set_shadow_type(Value == bsNone ? Gtk::SHADOW_NONE : Gtk::SHADOW_IN);
}
