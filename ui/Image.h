// The picture control: a drawn control that shows a picture at its own size
// from its top-left corner.
#pragma once

#include "ui/Control.h"

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* Owner);

  bool AutoSize() const { return autoSize_; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // A picture drawn with its transparent colour left out covers nothing whole.
  bool Opaque() const override { return !transparent_; }
  void ChangeScale(int m, int d) override;
  bool ReadProperty(std::string_view name, description::PropertyReader& reader) override;

 private:
  bool autoSize_ = false;
  bool transparent_ = false;
};
