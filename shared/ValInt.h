#pragma once
#include <cstdint>
#include <string>

// A text as a signed 32-bit number; any text that is not one gives 0.
std::int32_t ValInt(const std::string& S);
