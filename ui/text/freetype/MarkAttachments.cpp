#include "ui/text/freetype/MarkAttachments.h"

#include <hb.h>

#include <cstdint>
#include <optional>

namespace text {

namespace {

// The big-endian fields of an OpenType table, each read only when it lies
// inside the table, so that a damaged font costs the shortcut and no more.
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

constexpr std::uint32_t kMarkToBase = 4, kMarkToLigature = 5, kMarkToMark = 6, kExtension = 9;

// Adds the glyphs of the coverage table at `at`.
bool AddCoverage(const TableBytes& table, std::size_t at, hb_set_t* glyphs) {
  const auto format = table.U16(at), count = table.U16(at + 2);
  if (!format || !count) return false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    if (*format == 1) {
      const auto glyph = table.U16(at + 4 + 2 * i);
      if (!glyph) return false;
      hb_set_add(glyphs, *glyph);
    } else if (*format == 2) {
      const auto first = table.U16(at + 4 + 6 * i), last = table.U16(at + 6 + 6 * i);
      if (!first || !last) return false;
      hb_set_add_range(glyphs, *first, *last);
    } else {
      return false;
    }
  }
  return true;
}

// Adds the marks of one mark attachment subtable; all three kinds begin
// with their format and the offset of the marks' coverage.
bool AddMarks(const TableBytes& table, std::size_t subtable, hb_set_t* marks) {
  const auto format = table.U16(subtable), coverage = table.U16(subtable + 2);
  return format == 1u && coverage && AddCoverage(table, subtable + *coverage, marks);
}

// Adds the marks of the lookup at `at`; false when it attaches no marks or
// cannot be read.
bool AddLookupMarks(const TableBytes& table, std::size_t at, hb_set_t* marks) {
  const auto type = table.U16(at), count = table.U16(at + 4);
  if (!type || !count || *count == 0) return false;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto offset = table.U16(at + 6 + 2 * i);
    if (!offset) return false;
    std::size_t subtable = at + *offset;
    std::optional<std::uint32_t> subtableType = type;
    if (*type == kExtension) {
      subtableType = table.U16(subtable + 2);
      const auto extended = table.U32(subtable + 4);
      if (!extended) return false;
      subtable += *extended;
    }
    if (subtableType != kMarkToBase && subtableType != kMarkToLigature && subtableType != kMarkToMark)
      return false;
    if (!AddMarks(table, subtable, marks)) return false;
  }
  return true;
}

}  // namespace

void CollectMarkAttachments(std::span<const unsigned char> gpos, hb_set_t* lookups, hb_set_t* marks) {
  const TableBytes table(gpos);
  const auto list = table.U16(8);
  const auto count = list ? table.U16(*list) : std::nullopt;
  if (!count) return;
  hb_set_t* found = hb_set_create();
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto offset = table.U16(*list + 2 + 2 * i);
    hb_set_clear(found);
    if (offset && AddLookupMarks(table, *list + *offset, found)) {
      hb_set_add(lookups, i);
      hb_set_union(marks, found);
    }
  }
  hb_set_destroy(found);
}

}  // namespace text
