// The process-wide font cache behind GetFont, declared with Font.

#include <map>
#include <mutex>

#include "ui/text/Font.h"
#include "ui/text/FontMatch.h"

namespace text {

std::shared_ptr<const Font> GetFont(const FontSpec& request) {
  static std::mutex mutex;
  static std::map<FontSpec, std::shared_ptr<const Font>> fonts;
  std::lock_guard lock(mutex);
  auto found = fonts.find(request);
  if (found == fonts.end()) {
    auto font =
        std::make_shared<const Font>(FreeTypeLibrary::Shared(), MatchFontFile(request), request.height);
    found = fonts.emplace(request, std::move(font)).first;
  }
  return found->second;
}

}  // namespace text
