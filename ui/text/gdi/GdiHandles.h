// Owners of the GDI and Uniscribe objects the text engine creates, so that
// each is given back to the system however the code that made it ends.
#pragma once

#include <usp10.h>
#include <windows.h>

#include <memory>
#include <type_traits>

namespace text {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};

using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using DcHandle = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Uniscribe's per-font cache of glyph tables; a null cache is filled on first use.
class ScriptCache {
 public:
  ScriptCache() = default;
  ScriptCache(const ScriptCache&) = delete;
  ScriptCache& operator=(const ScriptCache&) = delete;
  ~ScriptCache() { ScriptFreeCache(&cache_); }
  SCRIPT_CACHE* Get() { return &cache_; }

 private:
  SCRIPT_CACHE cache_ = nullptr;
};

// Keeps an object selected into a DC for one scope and puts back what was there.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace text
