// The font cache behind GetFont, declared with ResolvedFont.

#include <map>

#include "ui/text/ResolvedFont.h"

namespace text {

std::shared_ptr<const ResolvedFont> GetFont(const FontRequest& request) {
  static std::map<FontRequest, std::shared_ptr<const ResolvedFont>> fonts;
  auto found = fonts.find(request);
  if (found == fonts.end()) found = fonts.emplace(request, OpenFont(request)).first;
  return found->second;
}

}  // namespace text
