// The Windows backend's bridge to screen readers, in-process: a window of a
// stand-in model asked through oleacc as a reader asks, an action that
// reaches the library only from Pump, and a window that is gone.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "backend/Accessibility.h"
#include "backend/win32/AccessibilityLibraries.h"
#include "backend/win32/OpenWin32Backend.h"

namespace {

using backend::AccessibleId;
using backend::AccessibleNode;
using backend::AccessibleRole;
using backend::Event;

constexpr unsigned kShown =
    backend::kAccessibleShowing | backend::kAccessibleVisible | backend::kAccessibleEnabled;
// Numbers of the library's choice, which the bridge turns into MSAA's child numbers 1 and 2.
constexpr AccessibleId kLabel = 7, kButton = 9;

// A window with a label and a button, as the clock has them.
class StandInModel final : public backend::AccessibleModel {
 public:
  std::string ApplicationName() override { return "clock"; }
  bool Describe(backend::WindowId window, AccessibleId id, AccessibleNode& node) override {
    ++questions;
    const auto found = nodes.find(id);
    if (window != exposed || found == nodes.end()) return false;
    node = found->second;
    return true;
  }
  bool CharacterBoxes(backend::WindowId, AccessibleId, std::vector<backend::Rect>&) override { return false; }

  backend::WindowId exposed = 0;
  int questions = 0;
  std::map<AccessibleId, AccessibleNode> nodes{
      {backend::kWindowNode,
       {.role = AccessibleRole::Frame,
        .name = "Clock",
        .states = kShown | backend::kAccessibleActive,
        .extents = {204, 204, 225, 232},
        .children = {kLabel, kButton}}},
      {kLabel,
       {.role = AccessibleRole::Label,
        .name = "12:05:07",
        .hasText = true,
        .text = "12:05:07",
        .states = kShown,
        .extents = {252, 268, 46, 22}}},
      {kButton,
       {.role = AccessibleRole::PushButton,
        .name = "Close",
        .states = kShown | backend::kAccessibleFocusable | backend::kAccessibleFocused,
        .extents = {316, 332, 65, 41},
        .actions = {backend::AccessibleAction::Press},
        .keyBinding = "C"}},
  };
};

class Recorder final : public backend::EventSink {
 public:
  void OnEvent(const Event& event) override { events.push_back(event); }
  std::vector<Event> events;
};

// What the hook below heard of the client areas: the event and the child's number.
std::vector<std::pair<DWORD, LONG>> heard;
void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
  if (object == OBJID_CLIENT) heard.emplace_back(event, child);
}

// Through the library the bridge loaded: importing oleaut32 would make this
// program one that does not start with Windows' DLLs alone (CheckSystemImports).
void FreeText(BSTR text) {
  using Free = void(WINAPI*)(BSTR);
  static const auto free = reinterpret_cast<Free>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "SysFreeString")));
  free(text);
}

VARIANT Child(LONG number) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = number;
  return child;
}

class Win32AccessibilityTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libraries_.Load());
    backend_ = backend::OpenWin32Backend();
    backend_->SetSink(&recorder_);
    backend_->SetAccessibleModel(&model_);
    backend::WindowRequest request;
    request.bounds = {204, 204, 225, 232};
    request.title = "Clock";
    model_.exposed = window_ = backend_->CreateWindow(request);
    ASSERT_NE(window_, 0u);
    handle_ = FindWindowW(L"ClockWindow", L"Clock");
    ASSERT_NE(handle_, nullptr);
  }
  void TearDown() override {
    if (object_ != nullptr) object_->Release();
  }

  IAccessible* Object() {
    if (object_ == nullptr)
      libraries_.objectFromWindow(handle_, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                  reinterpret_cast<void**>(&object_));
    return object_;
  }
  std::wstring Name(LONG child) {
    BSTR name = nullptr;
    if (Object()->get_accName(Child(child), &name) != S_OK || name == nullptr) return L"-";
    std::wstring text(name);
    FreeText(name);
    return text;
  }
  LONG Long(HRESULT (STDMETHODCALLTYPE IAccessible::*getter)(VARIANT, VARIANT*), LONG child) {
    VARIANT value{};
    return (Object()->*getter)(Child(child), &value) == S_OK && value.vt == VT_I4 ? value.lVal : -1;
  }

  backend::AccessibilityLibraries libraries_;
  StandInModel model_;
  Recorder recorder_;
  std::unique_ptr<backend::Backend> backend_;
  backend::WindowId window_ = 0;
  HWND handle_ = nullptr;
  IAccessible* object_ = nullptr;
};

TEST_F(Win32AccessibilityTest, TheClientAreaAndItsChildrenAreReadFromTheModel) {
  ASSERT_NE(Object(), nullptr);
  long count = 0;
  ASSERT_EQ(Object()->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Name(CHILDID_SELF), L"Clock");
  EXPECT_EQ(Name(1), L"12:05:07");
  EXPECT_EQ(Name(2), L"Close");
  EXPECT_EQ(Long(&IAccessible::get_accRole, CHILDID_SELF), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(Long(&IAccessible::get_accRole, 1), ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(Long(&IAccessible::get_accRole, 2), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(Long(&IAccessible::get_accState, 1), STATE_SYSTEM_READONLY);
  EXPECT_EQ(Long(&IAccessible::get_accState, 2), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
  BSTR text = nullptr;
  ASSERT_EQ(Object()->get_accKeyboardShortcut(Child(2), &text), S_OK);
  EXPECT_STREQ(text, L"Alt+C");
  FreeText(text);
  ASSERT_EQ(Object()->get_accDefaultAction(Child(2), &text), S_OK);
  EXPECT_STREQ(text, L"Press");
  FreeText(text);
  EXPECT_EQ(Object()->get_accDefaultAction(Child(1), &text), S_FALSE);
  long x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(Object()->accLocation(&x, &y, &width, &height, Child(2)), S_OK);
  EXPECT_EQ(std::vector<long>({x, y, width, height}), std::vector<long>({316, 332, 65, 41}));
  VARIANT hit{};
  ASSERT_EQ(Object()->accHitTest(320, 340, &hit), S_OK);
  EXPECT_EQ(hit.lVal, 2);
  ASSERT_EQ(Object()->accHitTest(210, 420, &hit), S_OK);
  EXPECT_EQ(hit.lVal, CHILDID_SELF);
  EXPECT_EQ(Object()->accHitTest(10, 10, &hit), S_FALSE);
  EXPECT_EQ(Object()->get_accName(Child(3), &text), E_INVALIDARG);
}

TEST_F(Win32AccessibilityTest, ActionsAndFocusRequestsReachTheLibraryFromPumpAlone) {
  ASSERT_NE(Object(), nullptr);
  ASSERT_EQ(Object()->accDoDefaultAction(Child(2)), S_OK);
  ASSERT_EQ(Object()->accSelect(SELFLAG_TAKEFOCUS, Child(2)), S_OK);
  EXPECT_EQ(Object()->accDoDefaultAction(Child(1)), DISP_E_MEMBERNOTFOUND);
  EXPECT_TRUE(recorder_.events.empty());
  backend_->Pump(backend_->Now());
  ASSERT_EQ(recorder_.events.size(), 2u);
  EXPECT_EQ(recorder_.events[0].type, Event::Type::AccessibleAction);
  EXPECT_EQ(recorder_.events[0].node, kButton);
  EXPECT_EQ(recorder_.events[0].window, window_);
  EXPECT_EQ(recorder_.events[1].type, Event::Type::AccessibleFocus);
  EXPECT_EQ(recorder_.events[1].node, kButton);
}

TEST_F(Win32AccessibilityTest, ADisabledOrHiddenButtonIsNotPressed) {
  struct Case {
    unsigned without;
    LONG state;
  };
  const Case cases[] = {
      {backend::kAccessibleEnabled, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_UNAVAILABLE},
      {backend::kAccessibleShowing, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_INVISIBLE},
  };
  ASSERT_NE(Object(), nullptr);
  for (const Case& c : cases) {
    model_.nodes[kButton].states = kShown | backend::kAccessibleFocusable | backend::kAccessibleFocused;
    model_.nodes[kButton].states &= ~c.without;
    EXPECT_EQ(Long(&IAccessible::get_accState, 2), c.state);
    EXPECT_EQ(Object()->accDoDefaultAction(Child(2)), S_FALSE);
  }
  backend_->Pump(backend_->Now());
  EXPECT_TRUE(recorder_.events.empty());
}

TEST_F(Win32AccessibilityTest, AnObjectHeldPastItsWindowAnswersNoMore) {
  ASSERT_NE(Object(), nullptr);
  backend_->DestroyWindow(window_);
  const int asked = model_.questions;
  EXPECT_EQ(Name(CHILDID_SELF), L"-");
  EXPECT_EQ(Object()->accDoDefaultAction(Child(2)), RPC_E_DISCONNECTED);
  EXPECT_EQ(model_.questions, asked);
}

TEST_F(Win32AccessibilityTest, ChangesAreAnnouncedWithTheChildsNumber) {
  heard.clear();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE, nullptr, Hear,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  using Change = backend::AccessibleChange;
  backend_->AccessibleChanged(window_, kLabel, Change::Name);
  backend_->AccessibleChanged(window_, kButton, Change::Focus);
  // Losing the focus is told by the event of the node that gains it.
  model_.nodes[kButton].states &= ~backend::kAccessibleFocused;
  backend_->AccessibleChanged(window_, kButton, Change::Focus);
  backend_->AccessibleChanged(window_, kButton, Change::Enabled);
  backend_->AccessibleChanged(window_, backend::kWindowNode, Change::Shown);
  model_.nodes[kLabel].states &= ~backend::kAccessibleShowing;
  backend_->AccessibleChanged(window_, kLabel, Change::Shown);
  // An out-of-context hook hears from the thread's messages.
  for (int round = 0; round < 10 && heard.size() < 5; ++round)
    backend_->Pump(backend_->Now() + std::chrono::milliseconds(20));
  UnhookWinEvent(hook);
  const std::vector<std::pair<DWORD, LONG>> expected{{EVENT_OBJECT_NAMECHANGE, 1},
                                                     {EVENT_OBJECT_FOCUS, 2},
                                                     {EVENT_OBJECT_STATECHANGE, 2},
                                                     {EVENT_OBJECT_SHOW, CHILDID_SELF},
                                                     {EVENT_OBJECT_HIDE, 1}};
  EXPECT_EQ(heard, expected);
}

TEST_F(Win32AccessibilityTest, WithoutAModelTheSystemAnswers) {
  backend_->SetAccessibleModel(nullptr);
  ASSERT_NE(Object(), nullptr);
  long count = -1;
  ASSERT_EQ(Object()->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(model_.questions, 0);
}

}  // namespace
