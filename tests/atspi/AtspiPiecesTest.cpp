// The parts of the AT-SPI bridge that work on what other processes send:
// which events listeners asked for, object paths, offsets in characters,
// and which bus addresses are taken.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/atspi/BusAddress.h"
#include "backend/atspi/EventListeners.h"
#include "backend/atspi/MessageIo.h"
#include "backend/atspi/NodeFacts.h"
#include "backend/atspi/ObjectPaths.h"
#include "backend/atspi/TextSegments.h"

namespace atspi {
namespace {

TEST(EventListeners, AListenerHearsItsEventAndEveryEventUnderItHoweverTheRegistrySpellsIt) {
  struct Case {
    const char* registered;
    const char* event;
    bool heard;
  };
  const std::vector<Case> cases{
      {"Object:PropertyChange:AccessibleName", "object:property-change:accessible-name", true},
      {"object:property-change:accessible-name", "object:property-change:accessible-name", true},
      {"Object:StateChanged:Focused", "object:state-changed:focused", true},
      {"Object:StateChanged:Focused", "object:state-changed:active", false},
      {"Object:StateChanged:", "object:state-changed:focused", true},
      {"object:state-changed", "object:state-changed:focused", true},
      {"object:", "object:property-change:accessible-name", true},
      {"object:state", "object:state-changed:focused", false},
      {"Window:Activate", "window:activate", true},
      {"Window:Activate", "window:deactivate", false},
      {"Object:TextChanged", "object:property-change:accessible-name", false},
      {"", "window:deactivate", true},
      {"all", "object:bounds-changed", true},
  };
  for (const Case& c : cases) {
    EventListeners listeners;
    listeners.Add(":1.3", c.registered);
    EXPECT_EQ(listeners.Wanted(c.event), c.heard) << c.registered << " / " << c.event;
  }
}

TEST(EventListeners, AListenerThatLeavesIsHeardNoMore) {
  EventListeners listeners;
  EXPECT_TRUE(listeners.Empty());
  listeners.Add(":1.3", "Window:Activate");
  listeners.Add(":1.3", "Window:Activate");
  listeners.Add(":1.4", "Object:StateChanged:Focused");
  listeners.Remove(":1.3", "window:activate");
  EXPECT_TRUE(listeners.Wanted("window:activate"));  // it asked twice
  listeners.Remove(":1.3", "Window:Activate");
  EXPECT_FALSE(listeners.Wanted("window:activate"));
  listeners.RemoveAll(":1.4");
  EXPECT_FALSE(listeners.Wanted("object:state-changed:focused"));
  EXPECT_TRUE(listeners.Empty());
}

TEST(EventListeners, TheTableStaysBoundedWhoeverFillsIt) {
  EventListeners listeners;
  const std::string longest(EventListeners::kMaxNameLength, 'x');
  EXPECT_TRUE(listeners.Add(longest, "object:" + longest.substr(7)));
  EXPECT_FALSE(listeners.Add(longest + "x", "object:"));
  EXPECT_FALSE(listeners.Add(":1.3", "object:" + longest));
  listeners.Clear();
  for (std::size_t i = 0; i < EventListeners::kMaxEntries; ++i)
    EXPECT_TRUE(listeners.Add(":1." + std::to_string(i), "object:state-changed:focused"));
  EXPECT_FALSE(listeners.Add(":2.0", "window:activate"));
  EXPECT_TRUE(listeners.Add(":1.0", "Object:StateChanged:Focused"));  // asked again: the same entry
  EXPECT_EQ(listeners.Size(), EventListeners::kMaxEntries);
  EXPECT_FALSE(listeners.Wanted("window:activate"));
  for (std::size_t i = 0; i < EventListeners::kMaxEntries; ++i) listeners.RemoveAll(":1." + std::to_string(i));
  EXPECT_TRUE(listeners.Empty());
}

TEST(BusAddress, OnlyALocalSocketIsTakenAndNothingAfterIt) {
  struct Case {
    std::string given;
    std::optional<std::string> taken;
  };
  const std::vector<Case> cases{
      {"unix:path=/run/user/1000/at-spi/bus_0,guid=0123", "unix:path=/run/user/1000/at-spi/bus_0,guid=0123"},
      {"unix:abstract=/tmp/dbus-XYZ,guid=42", "unix:abstract=/tmp/dbus-XYZ,guid=42"},
      {"unix:path=/tmp/a%20b", "unix:path=/tmp/a%20b"},
      {"unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=touch%20EXECUTED", std::nullopt},
      {"autolaunch:", std::nullopt},
      {"tcp:host=localhost,port=1234", std::nullopt},
      {"launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET", std::nullopt},
      {"systemd:", std::nullopt},
      {"unix:tmpdir=/tmp", std::nullopt},
      {"unix:runtime=yes", std::nullopt},
      {"unix:path=/a,abstract=/b", std::nullopt},
      {"unix:path=", std::nullopt},
      {"unix:path=/a,argv0=sh", std::nullopt},
      {"unix:", std::nullopt},
      {"", std::nullopt},
      {std::string("unix:path=/a\0b", 14), std::nullopt},
      {"unix:path=/a b", std::nullopt},
      {"autolaunch:;unix:path=/tmp/bus", "unix:path=/tmp/bus"},
      {"unix:path=/tmp/bus;unixexec:path=/bin/sh", "unix:path=/tmp/bus"},
      {"unix:path=/" + std::string(kMaxBusAddress, 'x'), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalSocketAddress(c.given), c.taken) << c.given;
}

TEST(ObjectPaths, APathNamesTheSameNodeBackAndAStrangePathNothing) {
  EXPECT_TRUE(ObjectAt(kRootPath)->root);
  const auto node = ObjectAt(PathOf(3, 17));
  ASSERT_TRUE(node);
  EXPECT_FALSE(node->root);
  EXPECT_EQ(node->window, 3u);
  EXPECT_EQ(node->node, 17u);
  EXPECT_EQ(ObjectAt(PathOf(1, 0))->node, 0u);
  for (const char* path :
       {"/org/a11y/atspi/accessible/", "/org/a11y/atspi/accessible/3", "/org/a11y/atspi/accessible/3_",
        "/org/a11y/atspi/accessible/_4", "/org/a11y/atspi/accessible/0_4", "/org/a11y/atspi/accessible/3_4_5",
        "/org/a11y/atspi/accessible/3_-4", "/org/a11y/atspi/accessible/99999999999_1", "/org/a11y/atspi/null",
        "/", ""}) {
    EXPECT_FALSE(ObjectAt(path)) << path;
  }
}

TEST(NodeFacts, OffsetsAndCountsAreInCharactersNotBytes) {
  const std::string text =
      "12:05 nachm. \xC3\xBC\xE2\x80\xAF"
      "AM";  // ü and a narrow no-break space
  EXPECT_EQ(CharacterCount(text), 17);
  EXPECT_EQ(ByteOffset(text, 0), 0u);
  EXPECT_EQ(ByteOffset(text, 13), 13u);
  EXPECT_EQ(ByteOffset(text, 14), 15u);
  EXPECT_EQ(ByteOffset(text, 15), 18u);
  EXPECT_EQ(ByteOffset(text, 17), text.size());
  EXPECT_EQ(ByteOffset(text, 100), text.size());
  EXPECT_EQ(ByteOffset(text, -1), text.size());
}

TEST(TextSegments, ReviewWalksATimeByCharacterWordAndLine) {
  // "12:05:07 PM" with a narrow no-break space, then a second line.
  const std::string text =
      "12:05:07\xE2\x80\xAF"
      "PM\r\nnext";
  struct Case {
    TextUnit unit;
    std::int32_t offset;
    TextSegment at, before, after;
  };
  const std::vector<Case> cases{
      {TextUnit::Character, 0, {0, 1}, {0, 0}, {1, 2}},
      {TextUnit::Character, 8, {8, 9}, {7, 8}, {9, 10}},
      {TextUnit::Character, 99, {17, 17}, {16, 17}, {17, 17}},
      {TextUnit::Word, 3, {0, 9}, {0, 0}, {9, 11}},
      {TextUnit::Word, 9, {9, 11}, {0, 9}, {11, 12}},
      {TextUnit::Word, 11, {11, 12}, {9, 11}, {12, 13}},
      {TextUnit::Word, 14, {13, 17}, {12, 13}, {17, 17}},
      {TextUnit::Line, 0, {0, 13}, {0, 0}, {13, 17}},
      {TextUnit::Line, 12, {0, 13}, {0, 0}, {13, 17}},
      {TextUnit::Line, 13, {13, 17}, {0, 13}, {17, 17}},
      {TextUnit::Line, 17, {13, 17}, {0, 13}, {17, 17}},
      {TextUnit::Whole, 5, {0, 17}, {0, 0}, {17, 17}},
  };
  const auto same = [](TextSegment a, TextSegment b) { return a.start == b.start && a.end == b.end; };
  for (const Case& c : cases) {
    const TextSegment at = SegmentAt(text, c.unit, c.offset);
    const TextSegment before = SegmentBefore(text, c.unit, c.offset);
    const TextSegment after = SegmentAfter(text, c.unit, c.offset);
    EXPECT_TRUE(same(at, c.at)) << static_cast<int>(c.unit) << " at " << c.offset << ": " << at.start << "-"
                                << at.end;
    EXPECT_TRUE(same(before, c.before))
        << static_cast<int>(c.unit) << " before " << c.offset << ": " << before.start << "-" << before.end;
    EXPECT_TRUE(same(after, c.after))
        << static_cast<int>(c.unit) << " after " << c.offset << ": " << after.start << "-" << after.end;
  }
  EXPECT_TRUE(same(SegmentAt("", TextUnit::Word, 0), {0, 0}));
  EXPECT_EQ(UnitOfGranularity(3), TextUnit::Line);
  EXPECT_EQ(UnitOfBoundary(1), TextUnit::Word);
  EXPECT_EQ(UnitOfBoundary(6), TextUnit::Line);
  EXPECT_EQ(UnitOfBoundary(3), TextUnit::Whole);
}

TEST(MessageIo, TextForTheBusIsValidUtf8WithoutNul) {
  EXPECT_EQ(ValidUtf8("12:05"), "12:05");
  EXPECT_EQ(ValidUtf8("\xC3\xBC"), "\xC3\xBC");
  EXPECT_EQ(ValidUtf8(std::string("a\0b", 3)), "ab");
  EXPECT_EQ(ValidUtf8("a\xFF"
                      "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(ValidUtf8("\xE2\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace atspi
