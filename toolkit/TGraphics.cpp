/*
 * Turns a TColor into an HTML colour string, mapping the system colours to fixed shades.
 */
#include "TGraphics.h"
#include <cstdio>

std::string ColorToHtml(TColor Color) {
  switch (Color) {
    case clGrayText: return "#808080";
    case clMenu: return "#eae8e3";
    case clBtnFace: return "#e8e6e1";
    case clWindow: return "#ffffff";
    case clDefault: return "#000000";
    default: break;
  }
  char buf[8];
  // The bytes are written in reverse order: 0x00336699 gives "#996633".
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", unsigned(Color & 0xFF), unsigned((Color >> 8) & 0xFF),
                unsigned((Color >> 16) & 0xFF));
  return buf;
}
