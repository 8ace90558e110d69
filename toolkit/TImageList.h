#pragma once
#include <memory>
#include <string>
#include <vector>
#include "TComponent.h"

// Pictures of one size, found by index. A picture is named: "gtk-..." names a GTK stock icon,
// rendered at the list's size; the names below name pictures drawn for this program:
//   "vandrel-flag-de", "vandrel-flag-en"  the German and the British flag
//   "vandrel-berry"                       a raspberry, for the board maker's site
//   "vandrel-board"                       a circuit board, for the board's own file
//   "vandrel-logo"                        the program's own picture
class TImageList : public TComponent {
public:
  explicit TImageList(TComponent* AOwner);
  ~TImageList() override;
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // A new size renders every picture afresh.
  void SetWidth(int Value);
  void SetHeight(int Value);
  int Count() const { return static_cast<int>(FNames.size()); }
  // Appends the named picture and returns its index; an unknown name raises Exception.
  int Add(const std::string& PictureName);
  void Clear();

private:
  friend class TImageListAccess;
  struct TPixbufs;
  void Render();
  int FWidth = 16, FHeight = 16;
  std::vector<std::string> FNames;
  std::unique_ptr<TPixbufs> FPixbufs;
};
