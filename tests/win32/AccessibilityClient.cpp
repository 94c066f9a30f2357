// An assistive technology's view of the clock, for the end-to-end tests:
// what a screen reader asks through Microsoft Active Accessibility, from
// another process, printed one tab-separated line a fact.
//   tree [X,Y...]   the client area's object and its children, with
//                   navigation, focus, parent and hit tests at screen points
//   press N         does child N's default action
//   events MS       prints for MS milliseconds the events of the clock's
//                   client area, read again through AccessibleObjectFromEvent
//   dialog          the message box's window and the controls in it, as the
//                   system's own objects describe them
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND clockWindow = nullptr;

std::string Utf8(const wchar_t* wide) {
  if (wide == nullptr) return "";
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

VARIANT Child(LONG number) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = number;
  return child;
}

std::string Child(const VARIANT& child) { return child.vt == VT_I4 ? std::to_string(child.lVal) : "none"; }

// Each property of a node that a reader asks for; "-" where there is none.
std::string Describe(IAccessible* object, LONG number) {
  const VARIANT child = Child(number);
  std::string line = "\trole=";
  VARIANT value{};
  if (object->get_accRole(child, &value) == S_OK && value.vt == VT_I4) line += std::to_string(value.lVal);
  line += "\tstate=";
  if (object->get_accState(child, &value) == S_OK && value.vt == VT_I4) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(value.lVal));
    line += hex;
  }
  using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
  const std::pair<const char*, Getter> texts[] = {{"name", &IAccessible::get_accName},
                                                  {"action", &IAccessible::get_accDefaultAction},
                                                  {"shortcut", &IAccessible::get_accKeyboardShortcut}};
  for (const auto& [label, getter] : texts) {
    BSTR text = nullptr;
    line += std::string("\t") + label + "=" + ((object->*getter)(child, &text) == S_OK ? Utf8(text) : "-");
    SysFreeString(text);
  }
  long x = 0, y = 0, width = 0, height = 0;
  line += "\tlocation=";
  if (object->accLocation(&x, &y, &width, &height, child) == S_OK)
    line += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," +
            std::to_string(height);
  return line;
}

std::string Navigate(IAccessible* object, long direction, LONG from) {
  VARIANT end{};
  return object->accNavigate(direction, Child(from), &end) == S_OK ? Child(end) : "none";
}

int Tree(IAccessible* object, int argc, char** argv) {
  long count = 0;
  if (object->get_accChildCount(&count) != S_OK) return 1;
  std::printf("children\t%ld\n", count);
  for (LONG number = 0; number <= count; ++number) {
    IDispatch* childObject = nullptr;
    const HRESULT simple = number > 0 ? object->get_accChild(Child(number), &childObject) : S_FALSE;
    if (childObject != nullptr) childObject->Release();
    std::printf("node\t%ld%s\tsimple=%s\n", static_cast<long>(number), Describe(object, number).c_str(),
                number == 0         ? "-"
                : simple == S_FALSE ? "yes"
                                    : "no");
  }
  std::printf("navigate\tfirst=%s\tlast=%s\tnext1=%s\tprevious2=%s\tnext2=%s\n",
              Navigate(object, NAVDIR_FIRSTCHILD, CHILDID_SELF).c_str(),
              Navigate(object, NAVDIR_LASTCHILD, CHILDID_SELF).c_str(),
              Navigate(object, NAVDIR_NEXT, 1).c_str(), Navigate(object, NAVDIR_PREVIOUS, 2).c_str(),
              Navigate(object, NAVDIR_NEXT, 2).c_str());
  VARIANT focus{};
  object->get_accFocus(&focus);
  std::printf("focus\t%s\n", Child(focus).c_str());
  // The parent is the system's object of the window; Wine 8 does not
  // answer its role (a stub), Windows answers ROLE_SYSTEM_WINDOW.
  IDispatch* parent = nullptr;
  IAccessible* window = nullptr;
  const HRESULT found = object->get_accParent(&parent);
  HRESULT accessible = E_FAIL;
  if (found == S_OK && parent != nullptr)
    accessible = parent->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&window));
  VARIANT role{};
  if (window != nullptr) window->get_accRole(Child(CHILDID_SELF), &role);
  std::printf("parent\tfound=0x%lx\taccessible=0x%lx\trole=%s\n", static_cast<unsigned long>(found),
              static_cast<unsigned long>(accessible), Child(role).c_str());
  if (window != nullptr) window->Release();
  if (parent != nullptr) parent->Release();
  for (int index = 0; index < argc; ++index) {
    long x = 0, y = 0;
    if (std::sscanf(argv[index], "%ld,%ld", &x, &y) != 2) return 2;
    VARIANT hit{};
    const HRESULT result = object->accHitTest(x, y, &hit);
    std::printf("hit\t%ld,%ld\t%s\n", x, y, result == S_OK ? Child(hit).c_str() : "none");
  }
  return 0;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
  if (window != clockWindow || objectId != OBJID_CLIENT) return;
  IAccessible* object = nullptr;
  VARIANT child{};
  std::string line = "event\ttype=0x" + [&] {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%lx", event);
    return std::string(hex);
  }() + "\tchild=" + std::to_string(childId);
  if (AccessibleObjectFromEvent(window, objectId, childId, &object, &child) == S_OK && object != nullptr) {
    line += Describe(object, child.vt == VT_I4 ? child.lVal : CHILDID_SELF);
    object->Release();
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int Events(DWORD milliseconds) {
  // The window found first may still be an earlier clock's, whose process
  // is gone: a hook on that fails, and the new clock's window is looked for
  // again.
  HWINEVENTHOOK hook = nullptr;
  for (int tries = 0; hook == nullptr; ++tries) {
    DWORD process = 0;
    GetWindowThreadProcessId(clockWindow, &process);
    hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, process, 0,
                           WINEVENT_OUTOFCONTEXT);
    if (hook != nullptr) break;
    if (tries == 50) return 1;
    Sleep(100);
    if (HWND found = FindWindowW(L"ClockWindow", nullptr)) clockWindow = found;
  }
  // A reader looks at the window it listens to. Under Wine that is also
  // how a program learns that a hook now exists: it rereads the hooks with
  // its next message, and an idle clock gets none by itself.
  IAccessible* object = nullptr;
  if (AccessibleObjectFromWindow(clockWindow, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object)) == S_OK)
    object->Release();
  std::printf("ready\n");
  std::fflush(stdout);
  const DWORD end = GetTickCount() + milliseconds;
  for (DWORD now = GetTickCount(); static_cast<LONG>(end - now) > 0; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  UnhookWinEvent(hook);
  return 0;
}

// The message box (a standard dialog) and its controls, which are windows
// of their own: the system describes each.
int Dialog() {
  HWND box = nullptr;
  for (int tries = 0; (box = FindWindowW(L"#32770", nullptr)) == nullptr; ++tries) {
    if (tries == 100) return 3;
    Sleep(100);
  }
  IAccessible* window = nullptr;
  if (AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&window)) != S_OK)
    return 1;
  std::printf("dialog%s\n", Describe(window, CHILDID_SELF).c_str());
  window->Release();
  for (HWND control = GetWindow(box, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object)) != S_OK)
      continue;
    std::printf("control%s\n", Describe(object, CHILDID_SELF).c_str());
    object->Release();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (std::string(argv[1]) == "dialog") {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return Dialog();
  }
  for (int tries = 0; (clockWindow = FindWindowW(L"ClockWindow", nullptr)) == nullptr; ++tries) {
    if (tries == 100) return 3;
    Sleep(100);
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::string command = argv[1];
  if (command == "events" && argc == 3) return Events(static_cast<DWORD>(std::atol(argv[2])));
  IAccessible* object = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(clockWindow, static_cast<DWORD>(OBJID_CLIENT),
                                                   __uuidof(IAccessible), reinterpret_cast<void**>(&object));
  std::printf("object\thr=0x%lx\n", static_cast<unsigned long>(found));
  if (found != S_OK) return 1;
  int status = 2;
  if (command == "tree") {
    status = Tree(object, argc - 2, argv + 2);
  } else if (command == "press" && argc == 3) {
    const HRESULT pressed = object->accDoDefaultAction(Child(std::atol(argv[2])));
    std::printf("press\thr=0x%lx\n", static_cast<unsigned long>(pressed));
    status = 0;
  }
  object->Release();
  return status;
}
