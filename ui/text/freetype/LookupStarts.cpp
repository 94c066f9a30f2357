#include "ui/text/freetype/LookupStarts.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

namespace text {

namespace {

// The big-endian fields of an OpenType table, each read only when it lies
// inside the table, and only so many of them in all: a table's offsets may
// lead to the same bytes again and again, and a font that makes the reader
// go round its bytes more often than a laid-out table ever needs is answered
// with "cannot tell" (then every text is shaped) instead of a stalled start.
class TableBytes {
 public:
  // A table whose parts lie side by side has each field read about once,
  // half a read per byte at most; the installed fonts need 0.3 at most.
  static constexpr std::size_t kReadsPerByte = 2;

  explicit TableBytes(std::span<const unsigned char> bytes)
      : bytes_(bytes), readsLeft_(kReadsPerByte * bytes.size()) {}

  std::optional<std::uint32_t> U16(std::size_t at) {
    if (readsLeft_ == 0 || at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
    --readsLeft_;
    return std::uint32_t{bytes_[at]} << 8 | bytes_[at + 1];
  }
  std::optional<std::uint32_t> U32(std::size_t at) {
    const auto high = U16(at), low = U16(at + 2);
    if (!high || !low) return std::nullopt;
    return *high << 16 | *low;
  }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t readsLeft_;
};

// The lookup types that the two tables number differently.
struct LookupTypes {
  std::uint32_t context, chainContext, extension, last;
};
constexpr LookupTypes kSubstitutionTypes{5, 6, 7, 8}, kPositioningTypes{7, 8, 9, 9};

// Places in the table already read: each feature, lookup, subtable and
// coverage is read once, however many times the table names it, since
// marking a glyph again changes nothing. A laid-out table names a few
// hundred of them, a few thousand in the largest fonts, so they are kept by
// place rather than as a flag for every byte; a table that names more than
// kMostPlaces is answered with "cannot tell", which bounds the memory.
class Visited {
 public:
  static constexpr std::size_t kMostPlaces = 1 << 16;

  // True the first time; false again, once too many places were seen.
  bool First(std::size_t place) {
    if (seen_.size() == kMostPlaces) {
      overflowed_ = true;
      return false;
    }
    return seen_.insert(place).second;
  }
  bool Overflowed() const { return overflowed_; }

 private:
  std::unordered_set<std::size_t> seen_;
  bool overflowed_ = false;
};

// The glyphs of the coverages: single glyphs are marked as they come, ranges
// joined at the end, since they may overlap or repeat and filling each one
// as it comes would cost the glyphs it spans every time. Joined ranges that
// do not touch number 32768 at most, so joining whenever twice that many are
// kept bounds the memory.
class CoveredGlyphs {
 public:
  explicit CoveredGlyphs(std::vector<bool>& starts) : starts_(starts) {}

  void Add(std::uint32_t glyph) { starts_[glyph] = true; }
  void Add(std::uint32_t first, std::uint32_t last) {
    if (ranges_.size() == kMostKept) Join();
    ranges_.emplace_back(first, last);
  }
  void Mark() {
    Join();
    for (const auto& [first, last] : ranges_)
      std::fill(starts_.begin() + first, starts_.begin() + last + 1, true);
  }

 private:
  static constexpr std::size_t kMostKept = 65536;

  void Join() {
    std::ranges::sort(ranges_);
    std::size_t kept = 0;
    for (const auto& [first, last] : ranges_) {
      if (kept > 0 && first <= ranges_[kept - 1].second + 1) {
        ranges_[kept - 1].second = std::max(ranges_[kept - 1].second, last);
      } else {
        ranges_[kept++] = {first, last};
      }
    }
    ranges_.resize(kept);
  }

  std::vector<bool>& starts_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges_;
};

// One reading of a table: the places read and the glyphs found.
class StartsReader {
 public:
  StartsReader(std::span<const unsigned char> bytes, const LookupTypes& types, std::vector<bool>& starts)
      : table_(bytes), types_(types), glyphs_(starts) {}

  TableBytes& Table() { return table_; }
  CoveredGlyphs& Glyphs() { return glyphs_; }
  bool TooManyPlaces() const {
    return lookups_.Overflowed() || subtables_.Overflowed() || coverages_.Overflowed();
  }

  bool ReadLookup(std::size_t lookup) {
    if (!lookups_.First(lookup)) return true;
    const auto type = table_.U16(lookup), count = table_.U16(lookup + 4);
    if (!type || !count) return false;
    for (std::uint32_t i = 0; i < *count; ++i) {
      const auto offset = table_.U16(lookup + 6 + 2 * std::size_t{i});
      if (!offset || !ReadSubtable(lookup + *offset, *type)) return false;
    }
    return true;
  }

 private:
  // An extension is read as the subtable it leads to.
  bool ReadSubtable(std::size_t subtable, std::uint32_t type) {
    if (type == types_.extension) {
      const auto extendedType = table_.U16(subtable + 2);
      const auto extended = table_.U32(subtable + 4);
      if (!extendedType || !extended) return false;
      subtable += *extended;
      type = *extendedType;
    }
    if (type < 1 || type > types_.last || type == types_.extension) return false;
    if (!subtables_.First(subtable * (types_.last + 1) + type)) return true;
    const auto coverage = StartCoverage(subtable, type);
    return coverage && ReadCoverage(subtable + *coverage);
  }

  // The offset, from the subtable, of the coverage of the glyphs it starts
  // at: the first field after the format, but for the third format of
  // contexts, which lists a coverage for each glyph (after the backtrack's,
  // in a chain).
  std::optional<std::uint32_t> StartCoverage(std::size_t subtable, std::uint32_t type) {
    const auto format = table_.U16(subtable);
    if (!format) return std::nullopt;
    if (type != types_.context && type != types_.chainContext) return table_.U16(subtable + 2);
    if (*format == 1 || *format == 2) return table_.U16(subtable + 2);
    if (*format != 3) return std::nullopt;
    if (type == types_.context) return table_.U16(subtable + 6);
    const auto backtrack = table_.U16(subtable + 2);
    if (!backtrack) return std::nullopt;
    const std::size_t input = subtable + 4 + 2 * std::size_t{*backtrack};
    const auto inputCount = table_.U16(input);
    if (!inputCount || *inputCount == 0) return std::nullopt;
    return table_.U16(input + 2);
  }

  bool ReadCoverage(std::size_t at) {
    if (!coverages_.First(at)) return true;
    const auto format = table_.U16(at), count = table_.U16(at + 2);
    if (!format || !count) return false;
    for (std::uint32_t i = 0; i < *count; ++i) {
      if (*format == 1) {
        const auto glyph = table_.U16(at + 4 + 2 * std::size_t{i});
        if (!glyph) return false;
        glyphs_.Add(*glyph);
      } else if (*format == 2) {
        const auto first = table_.U16(at + 4 + 6 * std::size_t{i}),
                   last = table_.U16(at + 6 + 6 * std::size_t{i});
        if (!first || !last || *first > *last) return false;
        glyphs_.Add(*first, *last);
      } else {
        return false;
      }
    }
    return true;
  }

  TableBytes table_;
  const LookupTypes& types_;
  Visited lookups_, subtables_, coverages_;
  CoveredGlyphs glyphs_;
};

}  // namespace

bool MarkLookupStarts(std::span<const unsigned char> bytes, LayoutTable kind,
                      std::span<const std::uint32_t> features, std::vector<bool>& starts) {
  if (bytes.empty()) return true;
  // Marked on a copy, so that a table that cannot be read leaves `starts` as it was.
  std::vector<bool> marked = starts;
  StartsReader reader(bytes, kind == LayoutTable::kSubstitution ? kSubstitutionTypes : kPositioningTypes,
                      marked);
  TableBytes& table = reader.Table();
  const auto major = table.U16(0), minor = table.U16(2);
  const auto featureList = table.U16(6), lookupList = table.U16(8);
  if (major != 1u || !minor || !featureList || !lookupList) return false;
  if (*minor >= 1 && table.U32(10) != 0u) return false;
  const auto featureCount = table.U16(*featureList), lookupCount = table.U16(*lookupList);
  if (!featureCount || !lookupCount) return false;
  // Each lookup of the features, whatever script or language lists them.
  std::vector<bool> wanted(*lookupCount);
  Visited featureTables;
  for (std::uint32_t i = 0; i < *featureCount; ++i) {
    const std::size_t record = *featureList + 2 + 6 * std::size_t{i};
    const auto tag = table.U32(record), offset = table.U16(record + 4);
    if (!tag || !offset) return false;
    const std::size_t feature = *featureList + *offset;
    if (std::ranges::find(features, *tag) == features.end() || !featureTables.First(feature)) continue;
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
    if (!offset || !reader.ReadLookup(*lookupList + *offset)) return false;
  }
  if (reader.TooManyPlaces() || featureTables.Overflowed()) return false;
  reader.Glyphs().Mark();
  starts = std::move(marked);
  return true;
}

}  // namespace text
