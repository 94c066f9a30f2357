// Draws each argument as the clock's label would show it, and writes which
// pixels are fully red, for the end-to-end tests to compare with the
// screen. The clock's form is made as the clock makes it, on the headless
// backend at the density the clock reads from the system, so that the
// label has the place and the font that the form's scaling to this
// system's window font gives it.
// Writes the label's place in the window ("LEFT TOP"), then for each
// argument "WIDTH HEIGHT" and HEIGHT lines of '#' (red) and '.'.
#include <iostream>
#include <string>

#include "app/Program.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/win32/OpenWin32Backend.h"
#include "clock/Unit1.h"
#include "tests/support/Script.h"
#include "ui/text/ResolvedFont.h"

namespace {

void WriteRed(const text::ResolvedFont& font, const std::string& text) {
  const int width = font.Measure(text).width, height = font.LineHeight();
  base::PixelBuffer picture(width, height, clWhite);
  font.Draw(picture, 0, 0, text, clRed, picture.Bounds());
  std::cout << width << " " << height << "\n";
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += picture.Pixel(x, y) == clRed ? '#' : '.';
    std::cout << row << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  backend::HeadlessBackend backend(backend::OpenWin32Backend()->ScreenDpi());
  testing_support::Script script(backend);
  script.Then([&](backend::HeadlessBackend&) {
    const TLabel& label = *Form1->Label1;
    std::cout << label.Left() << " " << label.Top() << "\n";
    for (int i = 1; i < argc; ++i) WriteRed(label.Font().Resolved(), argv[i]);
  });
  return RunProgram(backend, "CLOCK.EXE", ClockResources());
}
