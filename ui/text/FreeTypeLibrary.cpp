#include "ui/text/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include "ui/Exceptions.h"

namespace text {

FreeTypeLibrary::FreeTypeLibrary(unsigned interpreterVersion) {
  if (FT_Init_FreeType(&library_) != 0) throw Exception("The font engine (FreeType) could not be started.");
  // Must be set before any face is loaded. Every FreeType build has both
  // interpreters, so a refusal only leaves the default in place.
  FT_UInt version = interpreterVersion;
  FT_Property_Set(library_, "truetype", "interpreter-version", &version);
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(library_); }

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Shared() {
  static const auto library = std::make_shared<FreeTypeLibrary>(kClassicInterpreter);
  return library;
}

FT_FaceRec_* FreeTypeLibrary::OpenFace(const FontFile& file) {
  std::lock_guard lock(mutex_);
  FT_Face face = nullptr;
  if (FT_New_Face(library_, file.path.c_str(), file.index, &face) != 0) {
    throw Exception("The font file \"" + file.path + "\" could not be read.");
  }
  return face;
}

void FreeTypeLibrary::CloseFace(FT_FaceRec_* face) {
  std::lock_guard lock(mutex_);
  FT_Done_Face(face);
}

}  // namespace text
