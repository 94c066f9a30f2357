// What other programs and the system send the clock, for the end-to-end
// tests: "close" posts WM_CLOSE to its application window (as the taskbar's
// Close does); "settings" broadcasts WM_SETTINGCHANGE (as the control panel
// does once the regional settings changed).
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "close") == 0) {
    HWND application = FindWindowW(L"ClockApplication", nullptr);
    return application != nullptr && PostMessageW(application, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  if (std::strcmp(argv[1], "settings") == 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
  }
  return 2;
}
