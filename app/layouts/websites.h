#pragma once
#include <string>

// Scheme and host of the web sites the program opens; the paths belong to the program.
namespace WebSites {
constexpr const char* Documentation = "https://www.raspberrypi.com";
constexpr const char* BoardHome = "https://www.raspberrypi.com";
constexpr const char* Program = "https://vandrel.example.org";
}  // namespace WebSites

// Opens a page of these sites in the desktop's browser; where none takes it, tells the user so and
// shows the address to copy.
void OpenWebPage(const std::string& URL);
