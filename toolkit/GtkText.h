#pragma once
#include <string>

// Our captions mark the accelerator with "&" ("&&" is a plain "&"); GTK marks it with "_".
std::string GtkMnemonic(const std::string& Text);
