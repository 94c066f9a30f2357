// The process-wide font cache behind GetFont, declared with ResolvedFont.

#include <map>
#include <mutex>

#include "ui/text/FontMatch.h"
#include "ui/text/ResolvedFont.h"

namespace text {

std::shared_ptr<const ResolvedFont> GetFont(const FontRequest& request) {
  static std::mutex mutex;
  static std::map<FontRequest, std::shared_ptr<const ResolvedFont>> fonts;
  std::lock_guard lock(mutex);
  auto found = fonts.find(request);
  if (found == fonts.end()) {
    auto font = std::make_shared<const ResolvedFont>(FreeTypeLibrary::Shared(), MatchFontFile(request),
                                                     request.height);
    found = fonts.emplace(request, std::move(font)).first;
  }
  return found->second;
}

}  // namespace text
