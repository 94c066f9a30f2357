// The program file's path: whole, however long, in any script.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "os/ProgramFile.h"
#include "os/win32/WideText.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
      CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\') + 1); }

// The program's standard output and its exit code, or a failure message.
std::string RunProgram(const std::wstring& program, DWORD& exitCode) {
  SECURITY_ATTRIBUTES inherit{.nLength = sizeof(SECURITY_ATTRIBUTES), .bInheritHandle = TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "no pipe";
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW), .dwFlags = STARTF_USESTDHANDLES};
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(writeEnd);
  std::string output;
  if (started) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  } else {
    output = "cannot start the program: error " + std::to_string(GetLastError());
  }
  CloseHandle(readEnd);
  return output;
}

// Folders made for a test, removed again with all they hold.
class Folders {
 public:
  ~Folders() {
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
      RemoveDirectoryW(folder->c_str());
  }
  bool Make(const std::wstring& folder) {
    if (!CreateDirectoryW(folder.c_str(), nullptr)) return false;
    folders_.push_back(folder);
    return true;
  }
  bool Copy(const std::wstring& from, const std::wstring& to) {
    if (!CopyFileW(from.c_str(), to.c_str(), TRUE)) return false;
    files_.push_back(to);
    return true;
  }

 private:
  std::vector<std::wstring> folders_;
  std::vector<std::wstring> files_;
};

TEST(ProgramFile, IsThisProgramsFullPath) {
  const std::string path = os::ProgramFilePath();
  ASSERT_GT(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  EXPECT_TRUE(path.ends_with("\\win32_tests.exe")) << path;
}

struct NameCase {
  std::string path;
  std::string name;
};

class ProgramFileName : public testing::TestWithParam<NameCase> {};

TEST_P(ProgramFileName, FollowsTheLastBackslashHoweverLongThePath) {
  EXPECT_EQ(os::ProgramFileName(GetParam().path), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramFileName,
                         testing::Values(NameCase{"C:\\Program Files\\CLOCK.EXE", "CLOCK.EXE"},
                                         NameCase{"clock.exe", "clock.exe"}, NameCase{"", ""},
                                         NameCase{"C:\\Tools\\", ""},
                                         NameCase{"C:\\" + std::string(300, 'd') + "\\Uhr.時計.exe", "Uhr.時計.exe"}));

// Wine 8 starts no program from a path beyond MAX_PATH characters, so the
// longest path tried here is the longest that Wine runs: it still outgrows
// the buffer that the reading starts with.
TEST(ProgramFile, IsWholeInAnyScript) {
  const std::wstring probe = FolderOf(Wide(os::ProgramFilePath())) + L"program_file_probe.exe";
  wchar_t temporary[MAX_PATH + 1] = {};
  ASSERT_NE(GetTempPathW(MAX_PATH + 1, temporary), 0u);

  Folders folders;
  std::wstring folder = temporary + std::wstring(L"clock-test-") + std::to_wstring(GetCurrentProcessId());
  ASSERT_TRUE(folders.Make(folder));
  const std::wstring name = L"часы-時計-часы-時計-часы-時計-часы-時計-";
  while (folder.size() + name.size() < MAX_PATH - 20) {
    folder += L"\\" + name;
    ASSERT_TRUE(folders.Make(folder)) << "error " << GetLastError();
  }
  const std::wstring program = folder + L"\\Uhr.時計.exe";
  ASSERT_TRUE(folders.Copy(probe, program)) << "error " << GetLastError();

  DWORD exitCode = 1;
  const std::string output = RunProgram(program, exitCode);
  EXPECT_EQ(output, os::Utf8FromWide(program));
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
