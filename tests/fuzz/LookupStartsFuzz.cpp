// Feeds arbitrary bytes to the layout-table reader, as a GSUB and as a GPOS:
// it answers or says it cannot tell, never reading outside the bytes given.
// Its work is bounded by the table's size, so an input that takes long (more
// than the seconds in layout.timeout) is a finding too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/text/freetype/LookupStarts.h"

namespace {

constexpr std::uint32_t Tag(const char (&name)[5]) {
  return std::uint32_t(name[0]) << 24 | std::uint32_t(name[1]) << 16 | std::uint32_t(name[2]) << 8 |
         std::uint32_t(name[3]);
}

// The features of the seeds' tables, so that their lookups are all read.
constexpr std::uint32_t kFeatures[] = {Tag("ccmp"), Tag("locl"), Tag("mark"), Tag("mkmk"), Tag("kern"),
                                       Tag("liga"), Tag("calt"), Tag("clig"), Tag("dlig"), Tag("rlig"),
                                       Tag("curs"), Tag("dist"), Tag("sups"), Tag("subs"), Tag("frac"),
                                       Tag("init"), Tag("medi"), Tag("fina"), Tag("isol"), Tag("case")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> table(data, size);
  for (const text::LayoutTable kind : {text::LayoutTable::kSubstitution, text::LayoutTable::kPositioning}) {
    std::vector<bool> starts(65536);
    text::MarkLookupStarts(table, kind, kFeatures, starts);
  }
  return 0;
}
