#pragma once
#include <string>

// Hands an address to the desktop's web browser; true when it was handed on.
bool OpenURL(const std::string& URL);
