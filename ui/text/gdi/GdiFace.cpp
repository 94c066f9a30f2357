#include "ui/text/gdi/GdiFace.h"

#include "base/Exceptions.h"
#include "os/win32/WideText.h"
#include "ui/text/gdi/TextSurface.h"

namespace text {

GdiFace::GdiFace(const LOGFONTW& logFont) : font_(CreateFontIndirectW(&logFont)) {
  if (!font_) {
    throw Exception("The font \"" + os::Utf8FromWide(logFont.lfFaceName) + "\" of " +
                    std::to_string(logFont.lfHeight) + " pixels cannot be created.");
  }
  const HDC dc = TextSurface::Shared().Dc();
  const Selection selection(dc, font_.get());
  wchar_t name[LF_FACESIZE] = {};
  const int length = GetTextFaceW(dc, LF_FACESIZE, name);
  faceName_.assign(name, length > 0 ? static_cast<std::size_t>(length - 1) : 0);
  SCRIPT_FONTPROPERTIES properties{};
  properties.cBytes = sizeof(properties);
  if (!GetTextMetricsW(dc, &metrics_) || ScriptGetFontProperties(dc, Cache(), &properties) != S_OK) {
    throw Exception("The font \"" + os::Utf8FromWide(logFont.lfFaceName) + "\" of " +
                    std::to_string(logFont.lfHeight) + " pixels cannot be used.");
  }
  missingGlyph_ = properties.wgDefault;
}

bool GdiFace::Has(HDC dc, const wchar_t* units, int count) const {
  WORD glyphs[2] = {};
  const HRESULT result = ScriptGetCMap(dc, Cache(), units, count, 0, glyphs);
  return result == S_OK && glyphs[0] != missingGlyph_;
}

}  // namespace text
