/*
 * Declares the tree of owned components: each keeps its owner, a name, an integer tag and the
 * components it owns, in creation order. Copying is deleted, so no two components hold the same
 * list of owned pointers.
 */
#pragma once
#include <string>
#include <vector>
#include "TObject.h"

// A component owns the components created with it as owner and frees them, last first.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& AName) { FName = AName; }
  int Tag() const { return FTag; }
  void SetTag(int ATag) { FTag = ATag; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  // at throws std::out_of_range for any index outside 0 to ComponentCount() − 1.
  TComponent* Components(int Index) const { return FComponents.at(static_cast<size_t>(Index)); }
  TComponent* FindComponent(const std::string& AName) const;

private:
  TComponent* FOwner;
  std::string FName;
  int FTag = 0;
  std::vector<TComponent*> FComponents;
  bool FDestroying = false;
};
