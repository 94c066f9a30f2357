#include "backend/x11/Atoms.h"

#include <array>

namespace backend {
namespace {

struct AtomName {
  const char* name;
  Atom Atoms::*field;
};

constexpr std::array kAtomNames = {
    AtomName{"WM_PROTOCOLS", &Atoms::wmProtocols},
    AtomName{"WM_DELETE_WINDOW", &Atoms::wmDeleteWindow},
    AtomName{"WM_STATE", &Atoms::wmState},
    AtomName{"WM_CLIENT_LEADER", &Atoms::wmClientLeader},
    AtomName{"_MOTIF_WM_HINTS", &Atoms::motifWmHints},
    AtomName{"UTF8_STRING", &Atoms::utf8String},
    AtomName{"_NET_WM_NAME", &Atoms::netWmName},
    AtomName{"_NET_WM_ICON", &Atoms::netWmIcon},
    AtomName{"_NET_WM_PID", &Atoms::netWmPid},
    AtomName{"_NET_WM_WINDOW_TYPE", &Atoms::netWmWindowType},
    AtomName{"_NET_WM_WINDOW_TYPE_NORMAL", &Atoms::netWmWindowTypeNormal},
    AtomName{"_NET_WM_WINDOW_TYPE_DIALOG", &Atoms::netWmWindowTypeDialog},
    AtomName{"_NET_WM_STATE", &Atoms::netWmState},
    AtomName{"_NET_WM_STATE_MAXIMIZED_VERT", &Atoms::netWmStateMaximizedVert},
    AtomName{"_NET_WM_STATE_MAXIMIZED_HORZ", &Atoms::netWmStateMaximizedHorz},
    AtomName{"_NET_ACTIVE_WINDOW", &Atoms::netActiveWindow},
    AtomName{"_NET_SUPPORTING_WM_CHECK", &Atoms::netSupportingWmCheck},
    AtomName{"_NET_SUPPORTED", &Atoms::netSupported},
    AtomName{"_NET_WM_MOVERESIZE", &Atoms::netWmMoveResize},
    AtomName{"_CLOCK_FINAL_EXCHANGE", &Atoms::finalExchange},
};

}  // namespace

Atoms Atoms::Intern(Display* display) {
  std::array<char*, kAtomNames.size()> names{};
  for (std::size_t i = 0; i < kAtomNames.size(); ++i) names[i] = const_cast<char*>(kAtomNames[i].name);
  std::array<Atom, kAtomNames.size()> values{};
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, values.data());
  Atoms atoms;
  for (std::size_t i = 0; i < kAtomNames.size(); ++i) atoms.*(kAtomNames[i].field) = values[i];
  return atoms;
}

}  // namespace backend
