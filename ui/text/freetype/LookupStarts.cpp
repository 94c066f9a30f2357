#include "ui/text/freetype/LookupStarts.h"

#include <algorithm>
#include <optional>

namespace text {

namespace {

// The big-endian fields of an OpenType table, each read only when it lies
// inside the table.
class TableBytes {
 public:
  explicit TableBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> U16(std::size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
    return std::uint32_t{bytes_[at]} << 8 | bytes_[at + 1];
  }
  std::optional<std::uint32_t> U32(std::size_t at) const {
    const auto high = U16(at), low = U16(at + 2);
    if (!high || !low) return std::nullopt;
    return *high << 16 | *low;
  }

 private:
  std::span<const unsigned char> bytes_;
};

// The lookup types that the two tables number differently.
struct LookupTypes {
  std::uint32_t context, chainContext, extension, last;
};
constexpr LookupTypes kSubstitutionTypes{5, 6, 7, 8}, kPositioningTypes{7, 8, 9, 9};

bool MarkCoverage(const TableBytes& table, std::size_t at, std::vector<bool>& starts) {
  const auto format = table.U16(at), count = table.U16(at + 2);
  if (!format || !count) return false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    if (*format == 1) {
      const auto glyph = table.U16(at + 4 + 2 * std::size_t{i});
      if (!glyph) return false;
      starts[*glyph] = true;
    } else if (*format == 2) {
      const auto first = table.U16(at + 4 + 6 * std::size_t{i}),
                 last = table.U16(at + 6 + 6 * std::size_t{i});
      if (!first || !last || *first > *last) return false;
      std::fill(starts.begin() + *first, starts.begin() + *last + 1, true);
    } else {
      return false;
    }
  }
  return true;
}

// The offset, from the subtable, of the coverage of the glyphs it starts at:
// the first field after the format, but for the third format of contexts,
// which lists a coverage for each glyph (after the backtrack's, in a chain).
std::optional<std::uint32_t> StartCoverage(const TableBytes& table, std::size_t subtable,
                                           const LookupTypes& types, std::uint32_t type) {
  const auto format = table.U16(subtable);
  if (!format || type < 1 || type > types.last || type == types.extension) return std::nullopt;
  if (type != types.context && type != types.chainContext) return table.U16(subtable + 2);
  if (*format == 1 || *format == 2) return table.U16(subtable + 2);
  if (*format != 3) return std::nullopt;
  if (type == types.context) return table.U16(subtable + 6);
  const auto backtrack = table.U16(subtable + 2);
  if (!backtrack) return std::nullopt;
  const std::size_t input = subtable + 4 + 2 * std::size_t{*backtrack};
  const auto inputCount = table.U16(input);
  if (!inputCount || *inputCount == 0) return std::nullopt;
  return table.U16(input + 2);
}

bool MarkLookup(const TableBytes& table, std::size_t lookup, const LookupTypes& types,
                std::vector<bool>& starts) {
  const auto type = table.U16(lookup), count = table.U16(lookup + 4);
  if (!type || !count) return false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto offset = table.U16(lookup + 6 + 2 * std::size_t{i});
    if (!offset) return false;
    std::size_t subtable = lookup + *offset;
    std::optional<std::uint32_t> subtableType = type;
    if (*type == types.extension) {
      subtableType = table.U16(subtable + 2);
      const auto extended = table.U32(subtable + 4);
      if (!subtableType || !extended) return false;
      subtable += *extended;
    }
    const auto coverage = StartCoverage(table, subtable, types, *subtableType);
    if (!coverage || !MarkCoverage(table, subtable + *coverage, starts)) return false;
  }
  return true;
}

}  // namespace

bool MarkLookupStarts(std::span<const unsigned char> bytes, LayoutTable kind,
                      std::span<const std::uint32_t> features, std::vector<bool>& starts) {
  if (bytes.empty()) return true;
  const TableBytes table(bytes);
  const LookupTypes& types = kind == LayoutTable::kSubstitution ? kSubstitutionTypes : kPositioningTypes;
  const auto major = table.U16(0), minor = table.U16(2);
  const auto featureList = table.U16(6), lookupList = table.U16(8);
  if (major != 1u || !minor || !featureList || !lookupList) return false;
  if (*minor >= 1 && table.U32(10) != 0u) return false;
  const auto featureCount = table.U16(*featureList), lookupCount = table.U16(*lookupList);
  if (!featureCount || !lookupCount) return false;
  // Each lookup of the features, whatever script or language lists them.
  std::vector<bool> wanted(*lookupCount);
  for (std::uint32_t i = 0; i < *featureCount; ++i) {
    const std::size_t record = *featureList + 2 + 6 * std::size_t{i};
    const auto tag = table.U32(record), offset = table.U16(record + 4);
    if (!tag || !offset) return false;
    if (std::ranges::find(features, *tag) == features.end()) continue;
    const std::size_t feature = *featureList + *offset;
    const auto indexCount = table.U16(feature + 2);
    if (!indexCount) return false;
    for (std::uint32_t k = 0; k < *indexCount; ++k) {
      const auto index = table.U16(feature + 4 + 2 * std::size_t{k});
      if (!index || *index >= *lookupCount) return false;
      wanted[*index] = true;
    }
  }
  for (std::uint32_t index = 0; index < *lookupCount; ++index) {
    if (!wanted[index]) continue;
    const auto offset = table.U16(*lookupList + 2 + 2 * std::size_t{index});
    if (!offset || !MarkLookup(table, *lookupList + *offset, types, starts)) return false;
  }
  return true;
}

}  // namespace text
