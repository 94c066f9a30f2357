// Writes the clock window as the clock draws it with each argument as the
// time in its label, for the end-to-end tests to compare with the screen
// and with the window's shape. The clock's form is made as the clock makes
// it, on the headless backend at the density the clock reads from the
// system, so that the layout and fonts are those the form's scaling to
// this system's window font gives them. For each argument a line
// "WIDTH HEIGHT", then HEIGHT lines of a character a pixel: '#' pure red
// (the time's fully covered pixels), '.' white (the colour key), '+' any
// other colour.
#include <iostream>
#include <string>

#include "app/Program.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/win32/OpenWin32Backend.h"
#include "clock/Unit1.h"
#include "tests/support/Script.h"

namespace {

char Kind(std::uint32_t pixel) {
  if (pixel == clRed) return '#';
  return pixel == clWhite ? '.' : '+';
}

void WriteFrame(const backend::HeadlessBackend::WindowState& window) {
  const int width = window.bounds.width, height = window.bounds.height;
  std::cout << width << " " << height << "\n";
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += Kind(window.pixels[static_cast<std::size_t>(y * width + x)]);
    std::cout << row << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  backend::HeadlessBackend backend(backend::OpenWin32Backend()->ScreenDpi());
  testing_support::Script script(backend);
  for (int i = 1; i < argc; ++i) {
    // Each step runs once the clock has painted what the one before did.
    script.Then(
        [text = std::string(argv[i])](backend::HeadlessBackend&) { Form1->Label1->SetCaption(text); });
    script.Then(
        [](backend::HeadlessBackend& shown) { WriteFrame(*shown.Window(Form1->Handle().BackendId())); });
  }
  return RunProgram(backend, "CLOCK.EXE", ClockResources());
}
