// Feeds arbitrary descriptions to the form reader: building a form from one
// either works or fails with the library's Exception, never anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/headless/HeadlessBackend.h"
#include "base/Exceptions.h"
#include "tests/support/TestForm.h"
#include "ui/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  backend::HeadlessBackend backend;
  ui::ResourceTable resources = testing_support::TestFormResources(text);
  TApplication application(backend, "/usr/bin/clock", resources);
  try {
    // Built without a window, as the reading alone is what is under test.
    delete new testing_support::TTestForm(&application);
  } catch (const Exception&) {
  }
  return 0;
}
