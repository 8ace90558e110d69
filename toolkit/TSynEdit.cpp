#include "TSynEdit.h"
#include <cstdio>
#include <vector>
#include "TSynEditLines.h"
#include "TSynEditView.h"

namespace {
std::vector<std::string> SplitLines(const std::string& Data) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < Data.size(); ++i) {
    char c = Data[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(std::move(cur));
      cur.clear();
      if (c == '\r' && i + 1 < Data.size() && Data[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(std::move(cur));
  return lines;
}
}  // namespace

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
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw Exception("Unable to read file \"" + FileName + "\"");
  FView->SetLines(SplitLines(data));
}

void TSynEdit::SaveToFile(const std::string& FileName) {
  std::string data = Text();
  std::FILE* f = std::fopen(FileName.c_str(), "wb");
  if (!f) throw Exception("Unable to create file \"" + FileName + "\"");
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw Exception("Unable to write file \"" + FileName + "\"");
  MarkSaved();
}

std::string TSynEdit::Text() const { return FView->Text(); }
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
