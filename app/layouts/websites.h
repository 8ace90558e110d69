#pragma once

// Scheme and host of the web sites the program opens; the paths belong to the program.
namespace WebSites {
constexpr const char* Documentation = "https://www.raspberrypi.com";
constexpr const char* BoardHome = "https://www.raspberrypi.com";
constexpr const char* Program = "https://vandrel.example.org";
}  // namespace WebSites
