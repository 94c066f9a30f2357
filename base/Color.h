// Colours as 0x00RRGGBB, 8 bits a channel, and the named colours the
// library and the program use. Colours compare exactly, channel by channel.
#pragma once

#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor RGB(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clBtnFace = RGB(240, 240, 240);
constexpr TColor clWindowText = clBlack;
