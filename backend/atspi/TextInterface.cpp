// The Text interface of a node that shows a text: the text itself, its
// characters, words and lines at an offset, and where they are drawn, which
// flat review and say-all ask of every text they pass.
#include <algorithm>
#include <cstdint>

#include "backend/atspi/AccessibleObjects.h"
#include "backend/atspi/NodeFacts.h"
#include "backend/atspi/TextSegments.h"
#include "base/Utf8.h"

namespace atspi {

namespace {

// The offsets are in characters and the slice is in bytes. For "é5" and the segment 1 to 2, bytes
// 2 to 3 are cut out, giving "5", while 1 and 2 are what is sent.
void WriteSegment(Writer& out, std::string_view text, TextSegment segment) {
  const std::size_t from = ByteOffset(text, segment.start), to = ByteOffset(text, segment.end);
  out.String(text.substr(from, to - from));
  out.Int32(segment.start);
  out.Int32(segment.end);
}

void WriteBox(Writer& out, const backend::Rect& box) {
  for (int number : {box.x, box.y, box.width, box.height}) out.Int32(number);
}

// An empty dictionary still has to be opened and closed, so that the reply has the argument a
// client expects.
void WriteNoAttributes(Writer& out) {
  Writer attributes = out.Open(DBUS_TYPE_ARRAY, "{ss}");
  out.Close(attributes);
}

}  // namespace

// The smallest rectangle around the characters from `start` up to but not including `end`. It is
// empty when there is no model, when there are no boxes, or when nothing is left of the range
// after clamping. It refills boxes_.
backend::Rect AccessibleObjects::TextExtents(const ObjectRef& object, const backend::AccessibleNode& node,
                                             std::int32_t start, std::int32_t end, std::uint32_t coordType) {
  backend::AccessibleModel* model = host_.Model();
  if (!model || !model->CharacterBoxes(object.window, object.node, boxes_) || boxes_.empty()) return {};
  const auto count = static_cast<std::int32_t>(boxes_.size());
  // `start` is clamped first because it is the lower bound for `end`; a reversed range thus
  // becomes empty. The offset -1 asks for -1 to 0, which clamps to 0 to 0 and gives no box.
  start = std::clamp(start, 0, count);
  end = std::clamp(end, start, count);
  if (start == end) return {};
  // Seeded from the first box rather than from zero, which would stretch the union to the screen's
  // corner.
  int left = boxes_[start].x, top = boxes_[start].y, right = left, bottom = top;
  for (std::int32_t index = start; index < end; ++index) {
    const backend::Rect& box = boxes_[index];
    left = std::min(left, box.x);
    top = std::min(top, box.y);
    right = std::max(right, box.x + box.width);
    bottom = std::max(bottom, box.y + box.height);
  }
  // The boxes are on the screen; the node's own extents say where its origin is.
  const backend::Rect own = Extents(object, node, coordType);
  // With the node at screen x 500, its window at 400 and the text's left edge at 510, window
  // coordinates give 510 - 500 + 100 = 110.
  return {left - node.extents.x + own.x, top - node.extents.y + own.y, right - left, bottom - top};
}

bool AccessibleObjects::AnswerText(const ObjectRef& object, const backend::AccessibleNode& node,
                                   std::string_view member, Reader& in, Writer& out) {
  // Made valid once, before any offset is counted, so that all members count the same characters
  // and libdbus, which takes only valid UTF-8, can send the pieces.
  const std::string text = ValidUtf8(node.text);
  if (member == "GetText") {
    const std::int32_t start = in.Int32().value_or(0), end = in.Int32().value_or(-1);
    // A negative start means the beginning, but ByteOffset would take it for the end, hence the
    // max. A negative end does mean the end of the text.
    const std::size_t from = ByteOffset(text, std::max(start, 0));
    // An end before the start gives an empty string; the unsigned subtraction below would
    // otherwise wrap.
    const std::size_t to = std::max(from, ByteOffset(text, end));
    out.String(std::string_view(text).substr(from, to - from));
  } else if (member == "GetStringAtOffset") {
    // Read in a statement of its own: the order in which function arguments are evaluated is not
    // fixed, and the offset comes before the granularity in the message.
    const std::int32_t offset = in.Int32().value_or(0);
    WriteSegment(out, text, SegmentAt(text, UnitOfGranularity(in.UInt32().value_or(0)), offset));
  } else if (member == "GetTextAtOffset" || member == "GetTextBeforeOffset" || member == "GetTextAfterOffset") {
    const std::int32_t offset = in.Int32().value_or(0);
    const TextUnit unit = UnitOfBoundary(in.UInt32().value_or(0));
    WriteSegment(out, text,
                 member == "GetTextAtOffset"       ? SegmentAt(text, unit, offset)
                 : member == "GetTextBeforeOffset" ? SegmentBefore(text, unit, offset)
                                                   : SegmentAfter(text, unit, offset));
  } else if (member == "GetCharacterAtOffset") {
    const std::size_t at = ByteOffset(text, std::max(in.Int32().value_or(0), 0));
    // NextCodePoint moves the position it is given, so it gets a copy. At or past the end there is
    // no character and the answer is 0.
    std::size_t pos = at;
    out.Int32(at < text.size() ? static_cast<std::int32_t>(base::NextCodePoint(text, pos)) : 0);
  } else if (member == "GetCharacterExtents") {
    const std::int32_t offset = in.Int32().value_or(-1);
    // Adding one to INT32_MAX would overflow; the range is left empty instead.
    const std::int32_t end = offset < INT32_MAX ? offset + 1 : offset;
    WriteBox(out, TextExtents(object, node, offset, end, in.UInt32().value_or(0)));
  } else if (member == "GetRangeExtents") {
    const std::int32_t start = in.Int32().value_or(0), end = in.Int32().value_or(0);
    WriteBox(out, TextExtents(object, node, start, end, in.UInt32().value_or(0)));
  } else if (member == "GetOffsetAtPoint") {
    const auto [screenX, screenY] = ScreenPoint(object, node, in);
    std::int32_t found = -1;
    backend::AccessibleModel* model = host_.Model();
    if (model && model->CharacterBoxes(object.window, object.node, boxes_)) {
      const auto hit = std::ranges::find_if(
          boxes_, [&](const backend::Rect& box) { return box.Contains(screenX, screenY); });
      // The boxes are in character order, so the index of the one hit is the offset; -1 stays when
      // the point is on none.
      if (hit != boxes_.end()) found = static_cast<std::int32_t>(hit - boxes_.begin());
    }
    out.Int32(found);
  } else if (member == "GetNSelections") {
    out.Int32(0);  // a label's text is only read
  } else if (member == "GetSelection") {
    out.Int32(0);
    out.Int32(0);
  } else if (member == "GetAttributes" || member == "GetAttributeRun") {
    // One run, the whole text, in the label's one font.
    WriteNoAttributes(out);
    out.Int32(0);
    out.Int32(CharacterCount(text));
  } else if (member == "GetDefaultAttributes" || member == "GetDefaultAttributeSet") {
    WriteNoAttributes(out);
  } else if (member == "GetAttributeValue") {
    out.String("");
  } else {
    return false;
  }
  return true;
}

}  // namespace atspi
