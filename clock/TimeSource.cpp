#include "clock/TimeSource.h"

namespace {

const TimeSource* inPlace = nullptr;

}  // namespace

os::LocalTime ReadTimeOfDay() { return inPlace != nullptr ? inPlace->Read() : os::ReadLocalTime(); }

UseTimeSource::UseTimeSource(const TimeSource& source) : previous_(inPlace) { inPlace = &source; }

UseTimeSource::~UseTimeSource() { inPlace = previous_; }
