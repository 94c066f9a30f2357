// One GDI font at one size, with the metrics the line needs and the glyph
// tables Uniscribe keeps for it.
#pragma once

#include <string>

#include "ui/text/gdi/GdiHandles.h"

namespace text {

class GdiFace {
 public:
  // Throws Exception when GDI cannot make the font.
  explicit GdiFace(const LOGFONTW& logFont);
  GdiFace(const GdiFace&) = delete;
  GdiFace& operator=(const GdiFace&) = delete;

  HFONT Font() const { return font_.get(); }
  // Uniscribe fills it as it shapes; it belongs to this font alone.
  SCRIPT_CACHE* Cache() const { return cache_.Get(); }
  const TEXTMETRICW& Metrics() const { return metrics_; }
  // The family GDI actually chose for the name asked for.
  const std::wstring& FaceName() const { return faceName_; }

  // Whether the font has a glyph for the one character in `units` (one
  // UTF-16 unit, or a surrogate pair). `dc` has this font selected.
  bool Has(HDC dc, const wchar_t* units, int count) const;

 private:
  FontHandle font_;
  mutable ScriptCache cache_;
  TEXTMETRICW metrics_{};
  std::wstring faceName_;
  WORD missingGlyph_ = 0;
};

}  // namespace text
