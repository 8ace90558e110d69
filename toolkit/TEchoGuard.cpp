/*
 * Counts holds: each THold adds one while it lives, and HoldForGood adds one permanently.
 */
#include "TEchoGuard.h"

TEchoGuard::THold::THold(TEchoGuard& Guard) : FGuard(Guard) { ++FGuard.FHolds; }

TEchoGuard::THold::~THold() { --FGuard.FHolds; }

void TEchoGuard::HoldForGood() { ++FHolds; }
