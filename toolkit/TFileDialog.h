#pragma once
#include <string>
#include "TComponent.h"

// A modal file chooser. Filter lists choices as "name|pattern|name|pattern", a pattern holding
// one or more masks separated by ";" (such as "*.txt;*.conf"); the first choice is preselected.
class TFileDialog : public TComponent {
public:
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // Before Execute the proposed file (a name, or a path whose folder is shown); afterwards the chosen path.
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  // Appended (with its ".") to a chosen name without extension when saving, e.g. ".txt".
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  // Shows the dialog; true when the user confirmed a file, which FileName then holds.
  bool Execute();

protected:
  TFileDialog(TComponent* AOwner, bool ForSaving);

private:
  bool FForSaving;
  std::string FTitle, FFileName, FDefaultExt, FFilter;
};

// Chooses an existing file to open.
class TOpenDialog : public TFileDialog {
public:
  explicit TOpenDialog(TComponent* AOwner) : TFileDialog(AOwner, false) {}
};

// Chooses a file name to save under; an existing file is taken only once the user agrees to replace it.
class TSaveDialog : public TFileDialog {
public:
  explicit TSaveDialog(TComponent* AOwner) : TFileDialog(AOwner, true) {}
};
