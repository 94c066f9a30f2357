// The picture control: a drawn control that shows a picture at its own size
// from its top-left corner.
#pragma once

#include "ui/Control.h"
#include "ui/graphics/Picture.h"

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* Owner);

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  // With AutoSize the control takes its picture's size.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // Leaves the picture's transparent colour out, so the window shows there.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // Only a picture drawn whole over the whole control covers what is beneath.
  bool Opaque() const override;
  void Paint(core::Canvas& canvas) override;
  void ChangeScale(int m, int d) override;
  bool ReadProperty(std::string_view name, ui::PropertyReader& reader) override;

 private:
  void PictureChanged();
  void AdjustSize();

  TPicture picture_;
  bool autoSize_ = false;
  bool transparent_ = false;
};
