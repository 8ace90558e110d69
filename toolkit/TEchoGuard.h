#pragma once

// Tells GTK's echo of the program's own change of a widget from the user's doing: while a hold is in
// place, what the widget reports is the program's. Holds nest, and each ends with its scope, also
// when an exception passes through it.
class TEchoGuard {
public:
  class [[nodiscard]] THold {
  public:
    explicit THold(TEchoGuard& Guard);
    ~THold();
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

  private:
    TEchoGuard& FGuard;
  };

  THold Hold() { return THold(*this); }
  bool Holding() const { return FHolds > 0; }
  // For a control's destructor: its widget outlives it, and nothing the widget emits may reach it.
  void HoldForGood();

private:
  int FHolds = 0;
};
