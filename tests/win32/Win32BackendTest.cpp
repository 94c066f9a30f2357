// The Windows backend's translation of what windows are sent, and its loop:
// real windows, messages sent to them as the system would, events read back
// from Pump.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backend/win32/KeyTranslation.h"
#include "backend/win32/OpenWin32Backend.h"
#include "backend/win32/WinHeaders.h"

namespace {

using namespace std::chrono_literals;
using backend::Event;

class Recorder final : public backend::EventSink {
 public:
  void OnEvent(const Event& event) override { events.push_back(event); }
  std::vector<Event::Type> Types() const {
    std::vector<Event::Type> types;
    for (const Event& event : events) types.push_back(event.type);
    return types;
  }
  std::vector<Event> events;
};

constexpr LPARAM kFirstPress = 0x00390001;                // repeat count 1, scan code of Space
constexpr LPARAM kRepeat = kFirstPress | (1 << 30);       // the key was down before
constexpr LPARAM kRelease = kRepeat | (LPARAM{1} << 31);  // going up

class Win32BackendTest : public testing::Test {
 protected:
  void SetUp() override {
    backend_ = backend::OpenWin32Backend();
    backend_->SetSink(&recorder_);
    backend::WindowRequest request;
    request.bounds = {204, 204, 225, 232};
    request.title = "Clock";
    window_ = backend_->CreateWindow(request);
    ASSERT_NE(window_, 0u);
    handle_ = FindWindowW(L"ClockWindow", L"Clock");
    application_ = FindWindowW(L"ClockApplication", L"Clock");
    ASSERT_NE(handle_, nullptr);
    ASSERT_NE(application_, nullptr);
  }

  // Delivers what the messages sent so far queued.
  std::vector<Event::Type> Delivered() {
    recorder_.events.clear();
    backend_->Pump(backend_->Now());
    return recorder_.Types();
  }

  Recorder recorder_;
  std::unique_ptr<backend::Backend> backend_;
  backend::WindowId window_ = 0;
  HWND handle_ = nullptr;
  HWND application_ = nullptr;
};

TEST(KeyTranslation, TheDialogKeysAreKnownAndOthersAreNot) {
  EXPECT_EQ(backend::KeyOfVirtualKey(VK_RETURN), backend::Key::Return);
  EXPECT_EQ(backend::KeyOfVirtualKey(VK_SPACE), backend::Key::Space);
  EXPECT_EQ(backend::KeyOfVirtualKey(VK_ESCAPE), backend::Key::Escape);
  EXPECT_EQ(backend::KeyOfVirtualKey(VK_TAB), backend::Key::Tab);
  EXPECT_EQ(backend::KeyOfVirtualKey(VK_DOWN), backend::Key::Down);
  EXPECT_EQ(backend::KeyOfVirtualKey('A'), backend::Key::Other);
}

TEST(KeyTranslation, MouseFlagsAreTheButtonsHeldAfterTheChange) {
  EXPECT_EQ(backend::ModifiersOfMouse(MK_LBUTTON | MK_SHIFT, false), backend::kLeftButton | backend::kShift);
  EXPECT_EQ(backend::ModifiersOfMouse(MK_RBUTTON | MK_CONTROL, true),
            backend::kRightButton | backend::kCtrl | backend::kAlt);
  EXPECT_EQ(backend::ModifiersOfMouse(0, false), 0u);
}

TEST_F(Win32BackendTest, AHeldKeyRepeatsItsPressAndGoesUpOnce) {
  SendMessageW(handle_, WM_KEYDOWN, VK_SPACE, kFirstPress);
  SendMessageW(handle_, WM_KEYDOWN, VK_SPACE, kRepeat);
  SendMessageW(handle_, WM_KEYDOWN, VK_SPACE, kRepeat);
  SendMessageW(handle_, WM_KEYUP, VK_SPACE, kRelease);
  EXPECT_EQ(Delivered(), (std::vector{Event::Type::KeyDown, Event::Type::KeyDown, Event::Type::KeyDown,
                                      Event::Type::KeyUp}));
  EXPECT_EQ(recorder_.events.back().key, backend::Key::Space);
}

TEST_F(Win32BackendTest, EventsReachTheSinkOnlyFromThePump) {
  SendMessageW(handle_, WM_KEYDOWN, VK_RETURN, kFirstPress);
  EXPECT_TRUE(recorder_.events.empty());
  EXPECT_EQ(Delivered(), std::vector{Event::Type::KeyDown});
}

TEST_F(Win32BackendTest, ClosingTheApplicationWindowAsksTheMainWindowToClose) {
  SendMessageW(application_, WM_CLOSE, 0, 0);
  EXPECT_EQ(Delivered(), std::vector{Event::Type::CloseRequest});
  EXPECT_EQ(recorder_.events[0].window, window_);
  EXPECT_TRUE(IsWindow(application_));
}

TEST_F(Win32BackendTest, ASettingsBroadcastIsOneSettingsChange) {
  // A broadcast reaches every top-level window: the clock's and the application's.
  SendMessageW(application_, WM_SETTINGCHANGE, 0, 0);
  SendMessageW(handle_, WM_SETTINGCHANGE, 0, 0);
  SendMessageW(application_, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_EQ(Delivered(), (std::vector{Event::Type::SettingsChanged, Event::Type::SettingsChanged}));
}

TEST_F(Win32BackendTest, OnlyAnEndingSessionEndsTheProgram) {
  SendMessageW(application_, WM_ENDSESSION, FALSE, 0);
  EXPECT_TRUE(Delivered().empty());
  SendMessageW(application_, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(Delivered(), std::vector{Event::Type::EndSession});
}

TEST_F(Win32BackendTest, CaptureTakenAwayIsLostButCaptureReleasedIsNot) {
  backend_->GrabPointer(window_);
  backend_->UngrabPointer();
  EXPECT_TRUE(Delivered().empty());
  backend_->GrabPointer(window_);
  SendMessageW(handle_, WM_CANCELMODE, 0, 0);
  SendMessageW(handle_, WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(Delivered(), (std::vector{Event::Type::CancelMode, Event::Type::CaptureLost}));
}

TEST_F(Win32BackendTest, MinimisingTheClockMinimisesTheApplicationAndRestoringBringsItBack) {
  backend_->Show(window_, backend::ShowState::Normal);
  Delivered();
  SendMessageW(handle_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  const std::vector<Event::Type> minimized = Delivered();
  EXPECT_EQ(std::count(minimized.begin(), minimized.end(), Event::Type::Minimized), 1);
  EXPECT_TRUE(IsIconic(application_));
  EXPECT_FALSE(IsWindowVisible(handle_));
  SendMessageW(application_, WM_SYSCOMMAND, SC_RESTORE, 0);
  const std::vector<Event::Type> restored = Delivered();
  EXPECT_EQ(std::count(restored.begin(), restored.end(), Event::Type::Restored), 1);
  EXPECT_FALSE(IsIconic(application_));
  EXPECT_TRUE(IsWindowVisible(handle_));
}

TEST_F(Win32BackendTest, APumpWithNothingToDoReturnsAtItsDeadline) {
  Delivered();  // what creating the window brought
  const auto before = backend_->Now();
  backend_->Pump(before + 100ms);
  const auto waited = backend_->Now() - before;
  EXPECT_GE(waited, 95ms);
  EXPECT_LT(waited, 400ms);
}

TEST_F(Win32BackendTest, APostedMessageEndsTheWaitAtOnce) {
  Delivered();
  PostMessageW(handle_, WM_KEYDOWN, VK_ESCAPE, kFirstPress);
  const auto before = backend_->Now();
  backend_->Pump(before + 5s);
  EXPECT_LT(backend_->Now() - before, 1s);
  EXPECT_EQ(recorder_.Types(), std::vector{Event::Type::KeyDown});
}

}  // namespace
