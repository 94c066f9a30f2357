// A backend's windows by their ids, each record holding the window
// system's handle of its window.
#pragma once

#include <map>

#include "backend/Backend.h"

namespace backend {

template <class Record>
using WindowTable = std::map<WindowId, Record>;

// The record of a window; null when there is no such window (any more).
template <class Record>
Record* FindRecord(WindowTable<Record>& windows, WindowId window) {
  const auto found = windows.find(window);
  return found == windows.end() ? nullptr : &found->second;
}

// The id of the window with that handle; 0 when it is none of ours.
template <class Record, class Handle>
WindowId IdOfHandle(const WindowTable<Record>& windows, Handle handle) {
  for (const auto& [id, record] : windows)
    if (record.handle == handle) return id;
  return 0;
}

}  // namespace backend
