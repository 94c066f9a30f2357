// The FreeType library that faces are opened through.
#pragma once

#include <memory>

#include "ui/text/freetype/FontMatch.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace text {

class FreeTypeLibrary {
 public:
  // The classic TrueType hinting: its hinted advances are the widths that
  // the clock's layouts were measured with (e.g. Liberation Sans Bold at
  // 19 px makes "Time" 46 px wide where the newer interpreter gives 45).
  static constexpr unsigned kClassicInterpreter = 35;

  explicit FreeTypeLibrary(unsigned interpreterVersion);
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  // The process-wide library with the classic interpreter, created on first use.
  static std::shared_ptr<FreeTypeLibrary> Shared();

  // Throws Exception when the file cannot be read as a font.
  FT_FaceRec_* OpenFace(const FontFile& file);
  void CloseFace(FT_FaceRec_* face);

 private:
  FT_LibraryRec_* library_ = nullptr;
};

}  // namespace text
