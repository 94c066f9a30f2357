// The process-wide font cache behind GetFont, declared with Font.

#include <map>
#include <mutex>

#include "ui/text/Font.h"
#include "ui/text/FontMatch.h"

namespace text {

std::shared_ptr<const Font> GetFont(const FontSpec& spec) {
  static std::mutex mutex;
  static std::map<FontSpec, std::shared_ptr<const Font>> fonts;
  std::lock_guard lock(mutex);
  auto found = fonts.find(spec);
  if (found == fonts.end()) {
    auto font = std::make_shared<const Font>(FreeTypeLibrary::Shared(), MatchFontFile(spec), spec.height);
    found = fonts.emplace(spec, std::move(font)).first;
  }
  return found->second;
}

}  // namespace text
