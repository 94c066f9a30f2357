// A bitmap whose memory holds pixels as the clock composes them: 32-bit
// 0x00RRGGBB words, row after row from the top.
#pragma once

#include <windows.h>

#include <cstdint>

namespace os {

// A DIB section of that layout, compatible with `dc` (null: the screen);
// `pixels` points at its first row. Null, with `pixels` untouched, when
// Windows refuses it.
HBITMAP CreatePixelBitmap(HDC dc, int width, int height, std::uint32_t*& pixels);

}  // namespace os
