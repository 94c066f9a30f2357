// Colours as 0x00RRGGBB, 8 bits a channel, and the named colours the
// library and the program use. Colours compare exactly, channel by channel.
#pragma once

#include <cstdint>

using TColor = std::uint32_t;

// Not named RGB: <windows.h> defines a macro of that name with the channels
// in the opposite order.
constexpr TColor RgbColor(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }
constexpr TColor clBlack = RgbColor(0, 0, 0);
constexpr TColor clRed = RgbColor(255, 0, 0);
constexpr TColor clWhite = RgbColor(255, 255, 255);
constexpr TColor clBtnFace = RgbColor(240, 240, 240);
constexpr TColor clWindowText = clBlack;
