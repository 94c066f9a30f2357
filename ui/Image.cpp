#include "ui/Image.h"

#include "ui/FormReader.h"

TImage::TImage(TComponent* Owner) : TGraphicControl(Owner) { SetBounds(0, 0, 105, 105); }

void TImage::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

void TImage::ChangeScale(int m, int d) {
  // A picture is never scaled: a control that takes its picture's size keeps it.
  if (autoSize_) {
    SetBounds(MulDiv(Left(), m, d), MulDiv(Top(), m, d), Width(), Height());
    return;
  }
  TGraphicControl::ChangeScale(m, d);
}

bool TImage::ReadProperty(std::string_view name, description::PropertyReader& reader) {
  if (name == "AutoSize") {
    autoSize_ = reader.Boolean();
  } else if (name == "Transparent") {
    SetTransparent(reader.Boolean());
  } else {
    return TGraphicControl::ReadProperty(name, reader);
  }
  return true;
}
