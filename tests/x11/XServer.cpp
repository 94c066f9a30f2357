#include "tests/x11/XServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "tests/support/Eventually.h"

namespace x11test {
namespace {

using namespace std::chrono_literals;

// Two cores running test processes side by side can make a start slow.
constexpr auto kStartTimeout = 10s;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= directories.size()) {
    const std::size_t end = std::min(directories.find(':', start), directories.size());
    const std::string candidate = directories.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

void SilenceOutput() {
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
}

void Stop(pid_t& pid, int signalNumber) {
  if (pid <= 0) return;
  kill(pid, signalNumber);
  if (!testing_support::Eventually([&] { return waitpid(pid, nullptr, WNOHANG) != 0; }, 3s, 5ms)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = -1;
}

bool Exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

// Whether `ready` comes to hold while the child started for it runs; a
// child that ended is forgotten.
bool ReadyWhileRunning(pid_t& child, const std::function<bool()>& ready) {
  bool exited = false;
  const bool readied = testing_support::Eventually(
      [&] {
        exited = Exited(child);
        return exited || ready();
      },
      kStartTimeout);
  if (exited) child = -1;
  return readied && !exited;
}

bool HasProperty(Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, AnyPropertyType,
                         &type, &format, &count, &remaining, &data) == Success &&
      count > 0;
  if (data != nullptr) XFree(data);
  return found;
}

// Openbox announces itself before its startup is over and drops the map
// requests that arrive meanwhile, so it counts as ready only once it has
// managed a probe window.
bool WindowManagerReady(Display* display, Window probe) {
  if (!HasProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK")) return false;
  if (HasProperty(display, probe, "WM_STATE")) return true;
  XMapWindow(display, probe);
  XSync(display, False);
  return false;
}

}  // namespace

XServer::~XServer() {
  Resume();
  Stop(compositorPid_, SIGTERM);
  Stop(windowManagerPid_, SIGTERM);
  Stop(serverPid_, SIGTERM);
}

std::string XServer::Start(bool withWindowManager, int depth, Visuals visuals) {
  const std::string server = FindProgram("Xvfb");
  if (server.empty()) return "Xvfb is not installed";
  if (std::string error = StartServer(server, depth, visuals); !error.empty()) return error;
  if (!withWindowManager) return {};
  const std::string manager = FindProgram("openbox");
  if (manager.empty()) return "openbox is not installed";
  return StartWindowManager(manager);
}

std::string XServer::StartServer(const std::string& path, int depth, Visuals visuals) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "cannot create a pipe for Xvfb";
  serverPid_ = fork();
  if (serverPid_ == 0) {
    // The server writes the display number it picked to this descriptor.
    fcntl(fds[1], F_SETFD, 0);
    SilenceOutput();
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = "1024x768x" + std::to_string(depth);
    // Xvfb's 32-bit visual comes with its Composite extension.
    if (visuals == Visuals::WithoutAlpha)
      execl(path.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
            "tcp", "-extension", "Composite", static_cast<char*>(nullptr));
    else
      execl(path.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
            "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  // Each turn waits for the pipe itself, so it needs no pause of its own.
  testing_support::Eventually(
      [&] {
        pollfd readable{fds[0], POLLIN, 0};
        if (poll(&readable, 1, 100) > 0) {
          char buffer[16];
          const ssize_t count = read(fds[0], buffer, sizeof buffer);
          if (count <= 0) return true;  // the server closed it: there is no number to come
          number.append(buffer, static_cast<std::size_t>(count));
        }
        return number.find('\n') != std::string::npos;
      },
      kStartTimeout, 0ms);
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    Stop(serverPid_, SIGKILL);
    return "Xvfb did not start";
  }
  displayName_ = ":" + number.substr(0, number.find('\n'));
  return {};
}

std::string XServer::StartWindowManager(const std::string& path) {
  windowManagerPid_ = fork();
  if (windowManagerPid_ == 0) {
    setenv("DISPLAY", displayName_.c_str(), 1);
    SilenceOutput();
    execl(path.c_str(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  Display* display = XOpenDisplay(displayName_.c_str());
  if (display == nullptr) return "cannot connect to Xvfb on " + displayName_;
  const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const bool ready = ReadyWhileRunning(windowManagerPid_, [&] { return WindowManagerReady(display, probe); });
  XDestroyWindow(display, probe);
  XCloseDisplay(display);
  if (ready) return {};
  Stop(windowManagerPid_, SIGKILL);
  return "openbox did not start on " + displayName_;
}

std::string XServer::StartCompositor() {
  const std::string path = FindProgram("picom");
  if (path.empty()) return "picom is not installed";
  compositorPid_ = fork();
  if (compositorPid_ == 0) {
    setenv("DISPLAY", displayName_.c_str(), 1);
    SilenceOutput();
    // No configuration file of the machine's: no shadows, fading or blur.
    execl(path.c_str(), "picom", "--backend", "xrender", "--config", "/dev/null",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  Display* display = XOpenDisplay(displayName_.c_str());
  if (display == nullptr) return "cannot connect to Xvfb on " + displayName_;
  // A compositing manager owns this selection while it composites screen 0.
  const Atom selection = XInternAtom(display, "_NET_WM_CM_S0", False);
  const bool ready =
      ReadyWhileRunning(compositorPid_, [&] { return XGetSelectionOwner(display, selection) != None; });
  XCloseDisplay(display);
  if (ready) return {};
  Stop(compositorPid_, SIGKILL);
  return "picom did not start on " + displayName_;
}

void XServer::Kill() { Stop(serverPid_, SIGKILL); }

void XServer::Pause() {
  if (serverPid_ > 0) kill(serverPid_, SIGSTOP);
}

void XServer::Resume() {
  if (serverPid_ > 0) kill(serverPid_, SIGCONT);
}

void XServer::PauseWindowManager() {
  if (windowManagerPid_ > 0) kill(windowManagerPid_, SIGSTOP);
}

void XServer::ResumeWindowManager() {
  if (windowManagerPid_ > 0) kill(windowManagerPid_, SIGCONT);
}

}  // namespace x11test
