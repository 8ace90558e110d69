#pragma once
#include <functional>
#include <memory>
#include <string>
#include "TStrings.h"
#include "TWinControl.h"

class TSynEditView;
class TSynEditLines;

// The text editor: the document as a list of lines of bytes, shown in a text view with a
// gutter of line numbers and a change bar. Only the user's own edits are undoable and set
// Modified; the program's changes through Lines() are not recorded. A program change that
// replaces a line drops the undo steps that touch that line (and the older ones); appending a
// line keeps the history; inserting or deleting a line, or appending to an empty text, drops it.
class TSynEdit : public TWinControl {
public:
  explicit TSynEdit(TComponent* AOwner);
  ~TSynEdit() override;

  TStrings& Lines();
  // Reads the whole file, splitting at LF, CR LF or CR, then replaces the text; forgets the
  // undo history, leaves Modified as it is. Only a regular file is read; anything else, or a
  // failure, throws EReadError and leaves the text as it was.
  void LoadFromFile(const std::string& FileName);
  // Hands the file content (every line followed by LF) to Put piece by piece, so that it is never
  // whole in memory; stops, false, at the first false from Put.
  bool WriteText(const std::function<bool(const char*, size_t)>& Put) const;
  // Turns the change bar of the changed lines to the saved colour.
  void MarkSaved();

  bool Modified() const;
  bool CanUndo() const;
  bool CanRedo() const;
  void Undo();
  void Redo();

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

protected:
  Gtk::Widget* FontWidget() const override;

private:
  TSynEditView* FView;
  std::unique_ptr<TSynEditLines> FLines;
  TBorderStyle FBorderStyle = bsSingle;
};
