// A clock that runs all day must not allocate once it has settled: every
// tick after the first minutes, with its clock read, composed text, label
// measuring, repaint, mask and present, allocates nothing. The test counts
// every operator new of this program while the clock runs on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "app/Program.h"
#include "clock/Unit1.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VirtualWallClock.h"

namespace {

bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return operator new(size, nothrow);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

using backend::HeadlessBackend;
using testing_support::TimeOfDay;
using namespace std::chrono_literals;

// The headless backend keeps a copy of every new mask for the tests to read;
// that copy is the test's, not the clock's, so it is not counted.
class UncountedShapes : public HeadlessBackend {
 public:
  void SetShape(backend::WindowId window, const backend::Shape& shape) override {
    const bool wasCounting = counting;
    counting = false;
    HeadlessBackend::SetShape(window, shape);
    counting = wasCounting;
  }
};

struct AllocationCase {
  const char* locale;
  std::string textAtEnd;
};

void PrintTo(const AllocationCase& c, std::ostream* out) { *out << c.locale; }

class TimeDisplayAllocation : public testing::TestWithParam<AllocationCase> {};

TEST_P(TimeDisplayAllocation, ASteadyStateTickAllocatesNothing) {
  UncountedShapes backend;
  testing_support::Script script(backend);
  testing_support::ScopedEnvironment environment;
  environment.Set("LC_ALL", GetParam().locale);
  testing_support::VirtualWallClock clock(backend, TimeOfDay(11, 58, 30, 500));
  UseTimeSource useClock(clock);
  int presents = 0;
  // Two minutes to settle: every digit has been drawn by then.
  script.WaitFor(120s);
  script.Then([&](HeadlessBackend& b) {
    presents = b.Window(Form1->Handle().BackendId())->presents;
    allocations = 0;
    counting = true;
  });
  // Five minutes through noon, where the marker changes too.
  script.WaitFor(300s);
  script.Then([&](HeadlessBackend& b) {
    counting = false;
    // Every one of them a changed tick: measured, repainted, masked and presented.
    EXPECT_EQ(b.Window(Form1->Handle().BackendId())->presents - presents, 300);
    EXPECT_EQ(Form1->Label1->Caption(), GetParam().textAtEnd);
  });
  RunProgram(backend, testing_support::kProgramPath, ClockResources());
  EXPECT_EQ(allocations, 0);
}

TEST(TimeDisplayAllocationCounter, CountsEveryOperatorNew) {
  volatile std::size_t size = 64;
  allocations = 0;
  counting = true;
  char* memory = new char[size];
  counting = false;
  memory[0] = 1;
  delete[] memory;
  EXPECT_EQ(allocations, 1);
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeDisplayAllocation,
                         testing::Values(AllocationCase{"C", "12:05:30"},
                                         AllocationCase{"en_US.UTF-8", "12:05:30 PM"},
                                         AllocationCase{"ta_IN.UTF-8", "மாலை 12:05:30"}),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.locale;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
