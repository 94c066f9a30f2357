/*
 * Runs the launcher once with all the times as arguments, reads its whole output and parses it
 * into frames, giving all of them or none.
 */
#include "tests/wine/ClockFrames.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace winetest {

std::vector<ClockFrame> DrawClockFrames(const std::vector<std::string>& times,
                                        const std::string& displayName) {
  const char* launcher = std::getenv("CLOCK_FRAMES_LAUNCHER");
  if (launcher == nullptr) return {};
  std::string command = "DISPLAY='" + displayName + "' '" + launcher + "'";
  // Quoted, since a time such as 1:02:03 PM has a space and must stay one argument.
  for (const std::string& time : times) command += " '" + time + "'";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, count);
    pclose(pipe);
  }
  std::istringstream lines(output);
  std::vector<ClockFrame> frames;
  for (ClockFrame frame; lines >> frame.width >> frame.height; frame = {}) {
    // The size is tested before the read, so the next frame's width is not taken for a row: a 2 by
    // 2 frame stops at 4 characters.
    for (std::string row; static_cast<int>(frame.pixels.size()) < frame.width * frame.height && lines >> row;)
      frame.pixels += row;
    if (static_cast<int>(frame.pixels.size()) != frame.width * frame.height) return {};
    frames.push_back(frame);
  }
  // Callers find a frame by its time's index, so the counts must agree.
  return frames.size() == times.size() ? frames : std::vector<ClockFrame>{};
}

}  // namespace winetest
