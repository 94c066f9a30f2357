#include "ui/text/gdi/FaceChooser.h"

#include <algorithm>
#include <cwchar>

#include "base/Exceptions.h"

namespace text {

namespace {

int CALLBACK AddFamily(const LOGFONTW* logFont, const TEXTMETRICW*, DWORD fontType, LPARAM families) {
  auto& names = *reinterpret_cast<std::vector<std::wstring>*>(families);
  // Raster fonts are not antialiased; "@" names are the vertical forms of
  // East Asian fonts, rotated for vertical writing.
  if ((fontType & TRUETYPE_FONTTYPE) == 0 || logFont->lfFaceName[0] == L'@') return 1;
  std::wstring name(logFont->lfFaceName);
  // Each family is listed once for every character set it has.
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  return 1;
}

}  // namespace

FaceChooser::FaceChooser(const LOGFONTW& request)
    : request_(request), primary_(std::make_unique<GdiFace>(request)) {}

const GdiFace& FaceChooser::For(HDC dc, const wchar_t* units, int count, const GdiFace* previous) {
  auto has = [&](const GdiFace& face) {
    const Selection selection(dc, face.Font());
    return face.Has(dc, units, count);
  };
  if (previous != nullptr && has(*previous)) return *previous;
  if (previous != primary_.get() && has(*primary_)) return *primary_;
  for (const auto& fallback : fallbacks_) {
    if (fallback.get() != previous && has(*fallback)) return *fallback;
  }
  const GdiFace* found = FindFallback(dc, units, count);
  return found != nullptr ? *found : *primary_;
}

const GdiFace* FaceChooser::FindFallback(HDC dc, const wchar_t* units, int count) {
  const std::wstring character(units, static_cast<std::size_t>(count));
  if (std::find(missing_.begin(), missing_.end(), character) != missing_.end()) return nullptr;
  std::vector<std::wstring> families;
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &all, AddFamily, reinterpret_cast<LPARAM>(&families), 0);
  for (const std::wstring& family : families) {
    if (IsOpen(family)) continue;
    LOGFONTW logFont = request_;
    wcsncpy(logFont.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    std::unique_ptr<GdiFace> face;
    try {
      face = std::make_unique<GdiFace>(logFont);
    } catch (const Exception&) {
      continue;  // a family that cannot be opened has nothing to offer
    }
    const Selection selection(dc, face->Font());
    if (face->Has(dc, units, count)) return fallbacks_.emplace_back(std::move(face)).get();
  }
  missing_.push_back(character);
  return nullptr;
}

bool FaceChooser::IsOpen(const std::wstring& family) const {
  return family == primary_->FaceName() ||
         std::any_of(fallbacks_.begin(), fallbacks_.end(),
                     [&](const auto& fallback) { return fallback->FaceName() == family; });
}

}  // namespace text
