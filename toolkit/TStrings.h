#pragma once
#include <string>
#include <vector>
#include "TObject.h"

// An ordered list of texts; the text editor's lines and a drop-down's items are lists of this kind.
class TStrings : public TObject {
public:
  virtual int Count() const = 0;
  virtual std::string Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S) = 0;
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  std::string operator[](int Index) const { return Get(Index); }
  int Add(const std::string& S);
  void Assign(const TStrings& Source);
  void AddStrings(const std::vector<std::string>& Source);
  int IndexOf(const std::string& S) const;
  // The value after the first "=" of the first entry whose name before it equals Name.
  std::string Values(const std::string& Name) const;
  virtual std::vector<std::string> ToVector() const;
};

class TStringList : public TStrings {
public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> Init) : FItems(Init) {}
  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int Index) const override;
  // Get without the copy; valid until the list changes.
  const std::string& At(int Index) const;
  void Put(int Index, const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override { FItems.clear(); }

private:
  std::vector<std::string> FItems;
};
