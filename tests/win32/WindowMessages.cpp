// What other programs and the system send the clock, for the end-to-end
// tests: "close", "minimize" and "restore" post to its application window
// what the taskbar entry's menu posts; "settings" broadcasts
// WM_SETTINGCHANGE (as the control panel does once the regional settings
// changed).
#include <windows.h>

#include <cstring>

namespace {

struct Posted {
  const char* name;
  UINT message;
  WPARAM wParam;
};

constexpr Posted kToTheApplication[] = {
    {"close", WM_CLOSE, 0},
    {"minimize", WM_SYSCOMMAND, SC_MINIMIZE},
    {"restore", WM_SYSCOMMAND, SC_RESTORE},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  for (const Posted& posted : kToTheApplication) {
    if (std::strcmp(argv[1], posted.name) != 0) continue;
    HWND application = FindWindowW(L"ClockApplication", nullptr);
    return application != nullptr && PostMessageW(application, posted.message, posted.wParam, 0) ? 0 : 1;
  }
  if (std::strcmp(argv[1], "settings") == 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
  }
  return 2;
}
