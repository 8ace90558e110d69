#pragma once
#include <cstdint>
#include <string>

// Colours are 0x00BBGGRR values; the values with the top bit set name system colours.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clGray = 0x808080;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clGrayText = 0x80000011;
constexpr TColor clMenu = 0x80000004;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindow = 0x80000005;

// "#rrggbb" for a colour, resolving the system colours to fixed shades.
std::string ColorToHtml(TColor Color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
using TFontStyles = unsigned;

struct TFont {
  std::string Name;        // empty: the toolkit's default family
  int Height = 0;          // pixels; 0: the toolkit's default size
  TColor Color = clDefault;
  TFontStyles Style = 0;
  bool operator==(const TFont&) const = default;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TBorderStyle { bsNone, bsSingle };
