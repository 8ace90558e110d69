/*
 * Provides a GTK control for the text editor, with the text held by a TSynEditView widget. The
 * program reaches the lines through a TSynEditLines adapter, and most methods forward to the view.
 * LoadFromFile reads the file through FileCalls, splits it into a store and hands the store to the
 * view.
 */
#include "TSynEdit.h"
#include "EReadError.h"
#include "TFileCalls.h"
#include "TSynEditStore.h"
#include "TSynEditLines.h"
#include "TSynEditView.h"

TSynEdit::TSynEdit(TComponent* AOwner) : TWinControl(AOwner), FView(new TSynEditView) {
  // FLines is made in the body, after FView exists, because the adapter keeps a reference to the
  // view.
  FLines = std::make_unique<TSynEditLines>(*FView);
  SetWidget(FView);
  SetBounds(0, 0, 150, 150);
  SetFont(TFont{"Courier New", 17, clBlack, 0});
}

TSynEdit::~TSynEdit() = default;

Gtk::Widget* TSynEdit::FontWidget() const { return &FView->View(); }

TStrings& TSynEdit::Lines() { return *FLines; }

void TSynEdit::LoadFromFile(const std::string& FileName) {
  std::string data;
  // A nonzero error code throws before any store is built, so the shown text is not touched.
  if (int error = FileCalls.ReadAll(FileName, data)) throw EReadError(FileName, error);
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
