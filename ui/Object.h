// The root of the component classes: what an event's `Sender` points to.
#pragma once

class TObject {
 public:
  virtual ~TObject() = default;
};
