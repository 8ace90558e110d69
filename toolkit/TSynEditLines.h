#pragma once
#include "TStrings.h"

class TSynEditView;

// The text editor's lines as the program sees them: bytes, changed without undo records.
class TSynEditLines : public TStrings {
public:
  explicit TSynEditLines(TSynEditView& AView) : FView(AView) {}
  int Count() const override;
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  // Empties the text and forgets the undo history; Modified stays as it is.
  void Clear() override;
  std::vector<std::string> ToVector() const override;

private:
  TSynEditView& FView;
};
