#pragma once
#include <string>

// Our captions mark the accelerator with "&" ("&&" is a plain "&"); GTK marks it with "_".
std::string GtkMnemonic(const std::string& Text);

// Text as GTK and the window manager can show it: each byte that is no part of valid UTF-8 (a NUL
// too) stands as U+FFFD, so that what follows it still shows.
std::string ValidUtf8(const std::string& Text);
