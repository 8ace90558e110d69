#pragma once
#include <string>

// Hands an address to the desktop's web browser; true when it was handed on. With the environment
// variable VANDREL_URL_LOG naming a file, the address is appended to that file as a line instead.
bool OpenURL(const std::string& URL);
