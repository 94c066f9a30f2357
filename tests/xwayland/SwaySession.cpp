/*
 * Sets up a throwaway desktop in a temporary folder and observes it through command-line tools.
 * Start brings up sway, opens its X display to this user and then starts wayvnc, in that order,
 * because the later steps need the display name and sockets that sway creates. Child processes get
 * their user and environment from BecomeUser, which looks up the sockets in the folder each time.
 * WindowArea and Screenshot each run a tool to its end and parse what it printed. The destructor
 * stops the two background processes before it deletes the folder.
 */
#include "tests/xwayland/SwaySession.h"

#include <X11/Xlib.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/support/Eventually.h"

namespace xwaylandtest {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Two cores running test processes side by side can make a start slow.
constexpr auto kStartTimeout = 15s;
// A screenshot is 3 bytes a pixel; a tree a few kilobytes.
constexpr std::size_t kMaxOutput = 16u << 20;

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout = kStartTimeout) {
  return testing_support::Eventually(done, timeout, 20ms);
}

// Checked before anything is forked, so a missing tool gives a clear reason to skip instead of a
// child that exits with 127.
bool Installed(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');)
    if (access((directory + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

// Asks with SIGTERM, polls for up to 3 seconds, then kills and waits, so the child is reaped
// either way. The guard matters because kill with -1 would signal every process this user may
// signal; resetting pid to -1 makes a second call do nothing.
void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!Eventually([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 3s)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = -1;
}

// Gives the first line only, and an empty string for a file that does not exist, which StartSway
// takes as "not yet".
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path);
  std::string text;
  std::getline(file, text);
  return text;
}

// The first socket in the folder whose name starts so.
std::string FindSocket(const fs::path& folder, const std::string& prefix) {
  // With an error code, a folder that cannot be read yields no entries instead of an exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename();
    // The type check passes over regular files such as the wayland-1.lock that lies beside the
    // socket wayland-1.
    if (name.starts_with(prefix) && entry.is_socket()) return entry.path();
  }
  return {};
}

// Binds with port 0, so the kernel picks a free port, and reads the choice back with getsockname.
// Returns 0 on failure.
int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

bool Listening(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

// A binary PPM as grim writes it: P6, width, height, 255, then RGB bytes.
Picture ParsePpm(const std::string& data) {
  std::istringstream header(data);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  if (!header || magic != "P6" || maximum != 255 || width <= 0 || height <= 0 || width > 16384 ||
      height > 16384)
    return {};
  // Reading the number stops right after "255". For "P6", "1024 768" and "255", each ended by a
  // newline, that is offset 15, and the pixels start at 16.
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;  // one white space ends the header
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (data.size() < start + size * 3) return {};
  Picture picture{width, height, std::vector<std::uint32_t>(size)};
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data() + start);
  for (std::size_t i = 0; i < size; ++i)
    picture.pixels[i] =
        std::uint32_t{bytes[3 * i]} << 16 | std::uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
  return picture;
}

// Searches depth first and returns the first node with that title. sway keeps floating windows in
// a list of their own, so both lists are walked; a name that is not a string is passed over.
std::optional<Area> FindArea(const nlohmann::json& node, const std::string& title) {
  if (!node.is_object()) return std::nullopt;
  const auto name = node.find("name");
  const auto rect = node.find("rect");
  if (name != node.end() && name->is_string() && *name == title && rect != node.end() && rect->is_object()) {
    Area area{rect->value("x", 0), rect->value("y", 0), rect->value("width", 0), rect->value("height", 0)};
    return area;
  }
  for (const char* children : {"nodes", "floating_nodes"}) {
    const auto list = node.find(children);
    if (list == node.end() || !list->is_array()) continue;
    for (const auto& child : *list)
      if (auto found = FindArea(child, title)) return found;
  }
  return std::nullopt;
}

}  // namespace

SwaySession::~SwaySession() {
  // wayvnc is a client of sway, so it goes first; the folder goes last, since both keep their logs
  // in it.
  Stop(vncPid_);
  Stop(swayPid_);
  if (!folder_.empty()) {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
}

std::string SwaySession::Start() {
  for (const char* program : {"sway", "swaymsg", "Xwayland", "wayvnc", "grim"})
    if (!Installed(program)) return std::string(program) + " is not installed";
  if (std::string error = StartSway(); !error.empty()) return error;
  if (std::string error = OpenDisplayToUs(); !error.empty()) return error;
  return StartVnc();
}

std::string SwaySession::StartSway() {
  uid_ = geteuid();
  gid_ = getegid();
  if (uid_ == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) return "sway refuses root, and there is no user nobody to run it as";
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
  }
  char pattern[] = "/tmp/clock-sway.XXXXXX";
  // mkdtemp writes the final name into the array and makes a folder only its owner may enter, so a
  // run as root must hand it over with chown below.
  if (mkdtemp(pattern) == nullptr) return "cannot make a folder for sway";
  folder_ = pattern;
  const std::string run = folder_ + "/run";
  if (mkdir(run.c_str(), 0700) != 0 || chown(folder_.c_str(), uid_, gid_) != 0 ||
      chown(run.c_str(), uid_, gid_) != 0)
    return "cannot give the folder for sway to its user";
  {
    // The block closes the file, and so flushes it, before sway is started to read it.
    std::ofstream config(folder_ + "/sway.cfg");
    config << "xwayland enable\n"
           << "output * resolution " << kScreenWidth << "x" << kScreenHeight
           << " position 0 0 bg #00aa00 solid_color\n"
           // Keys go where the test clicked last, not where the pointer passes.
           << "focus_follows_mouse no\n"
           << "exec echo \"$DISPLAY\" > " << folder_ << "/display\n";
  }
  swayPid_ = Spawn({"sway", "-c", folder_ + "/sway.cfg"}, true);
  // The display file comes from the exec line in the config, the sockets from sway. BecomeUser
  // needs both sockets to point later children at this session.
  const bool ready = Eventually([&] {
    return !ReadFile(folder_ + "/display").empty() && !FindSocket(run, "sway-ipc.").empty() &&
           !FindSocket(run, "wayland-").empty();
  });
  if (!ready) return "sway did not start (see " + folder_ + "/sway.log)";
  displayName_ = ReadFile(folder_ + "/display");
  return {};
}

std::string SwaySession::OpenDisplayToUs() {
  // XWayland lets in only its own user; that user lets this one in too.
  const passwd* us = getpwuid(getuid());
  std::string name = us != nullptr ? us->pw_name : "";
  // A child does this because giving up root cannot be undone in this process. Its exit status
  // brings back the outcome: 0 once the user is added, 1 if the display never opened.
  const pid_t child = fork();
  if (child == 0) {
    BecomeUser();
    Display* display = nullptr;
    Eventually([&] { return (display = XOpenDisplay(displayName_.c_str())) != nullptr; });
    if (display == nullptr) _exit(1);
    char type[] = "localuser";
    // Lengths leave out the closing zero: sizeof type is 10, so 9 is passed for "localuser".
    XServerInterpretedAddress user{static_cast<int>(sizeof type - 1), static_cast<int>(name.size()), type,
                                   name.data()};
    XHostAddress host{FamilyServerInterpreted, static_cast<int>(sizeof user), reinterpret_cast<char*>(&user)};
    XAddHost(display, &host);
    // XAddHost only queues the request; XSync waits until the server has handled it.
    XSync(display, False);
    XCloseDisplay(display);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "XWayland did not start on " + displayName_;
  // Opening the display as this process proves that the new access entry works.
  Display* display = XOpenDisplay(displayName_.c_str());
  if (display == nullptr) return "XWayland on " + displayName_ + " does not let this user in";
  XCloseDisplay(display);
  return {};
}

std::string SwaySession::StartVnc() {
  vncPort_ = FreeLoopbackPort();
  if (vncPort_ == 0) return "no free port on the loopback address";
  vncPid_ = Spawn({"wayvnc", "127.0.0.1", std::to_string(vncPort_)}, true);
  if (!Eventually([&] { return Listening(vncPort_); })) return "wayvnc did not start";
  return {};
}

// Changes user and environment for good, so it is called only in forked children.
void SwaySession::BecomeUser() const {
  if (geteuid() == 0 && uid_ != 0) {
    // Groups go before the user: after setuid the process would no longer have the right to change
    // them.
    if (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0) _exit(126);
  }
  const std::string run = folder_ + "/run";
  setenv("HOME", folder_.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  setenv("WLR_BACKENDS", "headless", 1);
  setenv("WLR_LIBINPUT_NO_DEVICES", "1", 1);
  setenv("WLR_RENDERER", "pixman", 1);
  // sway itself must not take a compositor that runs this test for its parent.
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("DISPLAY");
  // When sway itself is launched, neither socket exists yet and nothing is set here. Programs
  // started later find both: WAYLAND_DISPLAY takes a name within XDG_RUNTIME_DIR, SWAYSOCK a full
  // path.
  if (const std::string socket = FindSocket(run, "wayland-"); !socket.empty())
    setenv("WAYLAND_DISPLAY", fs::path(socket).filename().c_str(), 1);
  if (const std::string socket = FindSocket(run, "sway-ipc."); !socket.empty())
    setenv("SWAYSOCK", socket.c_str(), 1);
}

// Returns at once with the child's pid. A program that cannot be run shows only as exit status 127
// in the child, so callers poll for signs of life.
pid_t SwaySession::Spawn(const std::vector<std::string>& command, bool quiet) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  BecomeUser();
  if (quiet) {
    const std::string log = folder_ + "/" + command.front() + ".log";
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
  }
  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  execvp(arguments.front(), arguments.data());
  _exit(127);
}

std::optional<std::string> SwaySession::Output(const std::vector<std::string>& command) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    // dup2 clears the close-on-exec flag on the copy, so the program keeps its standard output but
    // neither original pipe end.
    dup2(fds[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    BecomeUser();
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments.front(), arguments.data());
    _exit(127);
  }
  // Without this the parent would hold a write end itself, and read would never report the end.
  close(fds[1]);
  std::string output;
  char buffer[65536];
  ssize_t count = 0;
  // Output is drained before waitpid, since a child blocked on a full pipe would never exit.
  while ((count = read(fds[0], buffer, sizeof buffer)) > 0 && output.size() < kMaxOutput)
    output.append(buffer, static_cast<std::size_t>(count));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

std::optional<Area> SwaySession::WindowArea(const std::string& title) {
  const auto tree = Output({"swaymsg", "-r", "-t", "get_tree"});
  if (!tree) return std::nullopt;
  // The last argument turns exceptions off; bad JSON gives a discarded value instead.
  const nlohmann::json root = nlohmann::json::parse(*tree, nullptr, false);
  if (root.is_discarded()) return std::nullopt;
  return FindArea(root, title);
}

Picture SwaySession::Screenshot() {
  const auto data = Output({"grim", "-t", "ppm", "-"});
  // The empty picture contains no point, so callers ask Contains before At.
  return data ? ParsePpm(*data) : Picture{};
}

}  // namespace xwaylandtest
