// The push button's own pixels, whole frame by whole frame: at rest, focused
// (the stronger frame and the dotted rectangle) and pushed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/Frame.h"
#include "tests/support/Script.h"
#include "tests/support/TestForm.h"
#include "ui/Application.h"

using backend::HeadlessBackend;
using testing_support::Frame;
using testing_support::TTestForm;

namespace {

// A button without a caption and one white pixel around it. It is no tab
// stop, so nothing focuses it before the test does. The form keeps its
// pixel sizes whatever the window font measures.
constexpr char kButtonForm[] = R"(object TestForm: TTestForm
  Left = 100
  Top = 50
  BorderStyle = bsNone
  Scaled = False
  ClientWidth = 17
  ClientHeight = 14
  Color = clWhite
  object Button1: TButton
    Left = 1
    Top = 1
    Width = 15
    Height = 12
    Caption = ''
    TabStop = False
  end
end
)";

// One letter a pixel: white around, the grey or blue frame, the face at rest
// or pushed, and the focus dots.
const std::map<char, TColor> kLetterColours{{'.', RgbColor(255, 255, 255)}, {'g', RgbColor(173, 173, 173)},
                                            {'B', RgbColor(0, 120, 215)},   {'f', RgbColor(225, 225, 225)},
                                            {'p', RgbColor(204, 228, 247)}, {'k', RgbColor(16, 16, 16)}};

Frame FrameOf(const std::vector<std::string>& rows) {
  Frame frame{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}, std::nullopt};
  for (const std::string& row : rows) {
    for (char letter : row) frame.pixels.push_back(kLetterColours.at(letter));
  }
  return frame;
}

// clang-format off
const std::vector<std::string> kAtRest{
    ".................",
    ".ggggggggggggggg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".gfffffffffffffg.",
    ".ggggggggggggggg.",
    ".................",
};

const std::vector<std::string> kFocused{
    ".................",
    ".BBBBBBBBBBBBBBB.",
    ".BBBBBBBBBBBBBBB.",
    ".BBfffffffffffBB.",
    ".BBfffffffffffBB.",
    ".BBffkfkfkfkffBB.",
    ".BBfffffffffffBB.",
    ".BBffkfffffkffBB.",
    ".BBffkfkfkfkffBB.",
    ".BBfffffffffffBB.",
    ".BBfffffffffffBB.",
    ".BBBBBBBBBBBBBBB.",
    ".BBBBBBBBBBBBBBB.",
    ".................",
};
// clang-format on

TEST(ButtonFrame, AtRestFocusedAndPushed) {
  TTestForm::ResetHandlers();
  HeadlessBackend backend;
  testing_support::Script script(backend);
  const ui::ResourceTable resources = testing_support::TestFormResources(kButtonForm);
  TApplication app(backend, "/usr/bin/clock", resources);
  TTestForm* form = nullptr;
  app.CreateForm(form);
  const auto expectFrame = [&](HeadlessBackend& b, const std::vector<std::string>& rows,
                               const std::string& state) {
    EXPECT_TRUE(testing_support::SameFrame(Frame::Of(*b.Window(form->Handle().BackendId())), FrameOf(rows),
                                           "ButtonFrame-" + state));
  };
  script.Then([&](HeadlessBackend& b) {
    expectFrame(b, kAtRest, "rest");
    form->Button1->SetFocus();
  });
  script.Then([&](HeadlessBackend& b) {
    expectFrame(b, kFocused, "focused");
    b.Press(108, 56);  // the middle of the button
  });
  script.Then([&](HeadlessBackend& b) {
    // Pushed: the focused frame on the pushed face.
    std::vector<std::string> pushed = kFocused;
    for (std::string& row : pushed) std::ranges::replace(row, 'f', 'p');
    expectFrame(b, pushed, "pushed");
    b.Release(200, 200);  // off the button: no click
  });
  app.Run();
}

}  // namespace
