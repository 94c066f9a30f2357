// Which font draws each character: the requested one, or for characters it
// lacks the first installed font that has them, at the same size and style.
// GDI's own font linking covers little beyond Chinese, Japanese and Korean,
// and Wine's none of the fonts a Linux system has, so the engine looks for
// fallbacks itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/text/gdi/GdiFace.h"

namespace text {

class FaceChooser {
 public:
  // Throws Exception when the requested font cannot be made.
  explicit FaceChooser(const LOGFONTW& request);

  const GdiFace& Primary() const { return *primary_; }

  // The face for the character in `units` (one UTF-16 unit or a surrogate
  // pair): the previous character's face when it has it, so that marks stay
  // with their letters, else the primary, else a fallback, else the primary
  // with its missing-glyph box.
  const GdiFace& For(HDC dc, const wchar_t* units, int count, const GdiFace* previous);

 private:
  // Lists the installed families anew for each search: searches are rare
  // (once for each script a font meets) and nothing is kept between them.
  const GdiFace* FindFallback(HDC dc, const wchar_t* units, int count);
  bool IsOpen(const std::wstring& family) const;

  LOGFONTW request_;
  std::unique_ptr<GdiFace> primary_;
  std::vector<std::unique_ptr<GdiFace>> fallbacks_;
  // Characters no installed font has, not searched for again.
  std::vector<std::wstring> missing_;
};

}  // namespace text
