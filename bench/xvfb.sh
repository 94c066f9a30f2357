# Sourced by the benchmark scripts.
# Starts Xvfb on a display number it picks itself; sets DISPLAY and server_pid.
start_server() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$fifo" 2> /dev/null &
  server_pid=$!
  local number
  read -r number < "$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}
