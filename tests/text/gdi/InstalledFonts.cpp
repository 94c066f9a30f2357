#include "tests/text/gdi/InstalledFonts.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Utf8.h"

namespace text {

bool SomeFontHas(std::string_view utf8) {
  std::wstring wide;
  for (std::size_t pos = 0; pos < utf8.size();)
    wide.push_back(static_cast<wchar_t>(base::NextCodePoint(utf8, pos)));
  std::vector<std::wstring> families;
  const HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(
      dc, &all,
      [](const LOGFONTW* logFont, const TEXTMETRICW*, DWORD type, LPARAM list) {
        if ((type & TRUETYPE_FONTTYPE) != 0)
          reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(logFont->lfFaceName);
        return 1;
      },
      reinterpret_cast<LPARAM>(&families), 0);
  bool found = false;
  for (const std::wstring& family : families) {
    const HFONT font =
        CreateFontW(-19, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, family.c_str());
    const HGDIOBJ previous = SelectObject(dc, font);
    std::vector<WORD> glyphs(wide.size());
    GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    found = found || std::find(glyphs.begin(), glyphs.end(), 0xFFFF) == glyphs.end();
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  DeleteDC(dc);
  return found;
}

}  // namespace text
