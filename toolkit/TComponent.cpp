/*
 * Keeps the ownership list: a new component joins its owner's list, and a destroyed one frees the
 * components it owns, last first, then leaves its owner's list.
 */
#include "TComponent.h"
#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  FDestroying = true;
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    FComponents.pop_back();
    // A child whose owner is cleared never searches the list that is being emptied here.
    last->FOwner = nullptr;
    delete last;
  }
  if (FOwner && !FOwner->FDestroying) {
    auto& list = FOwner->FComponents;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  for (TComponent* c : FComponents)
    if (c->FName == AName) return c;
  return nullptr;
}
