# Sourced by the benchmark scripts.
# Starts Xvfb on a display number it picks itself; sets DISPLAY and server_pid.
source tools/lib.sh
start_server() {
  start_xvfb -screen 0 1024x768x24
  server_pid=$xvfb_pid
}
