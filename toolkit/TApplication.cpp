#include "TApplication.h"

TApplication::TApplication() : TComponent(nullptr) {}

TApplication* Application = nullptr;
