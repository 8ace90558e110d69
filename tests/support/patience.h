#pragma once

// How long a test waits for a state before it fails: enough for a sanitized build on a busy machine.
constexpr int kPatience = 30000;
