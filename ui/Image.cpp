#include "ui/Image.h"

#include "ui/PropertyReader.h"

TImage::TImage(TComponent* Owner) : TGraphicControl(Owner) {
  picture_.OnChange = [this] { PictureChanged(); };
  SetBounds(0, 0, 105, 105);
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TImage::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  if (TGraphic* graphic = picture_.Graphic()) graphic->SetTransparent(transparent_);
  Invalidate();
}

void TImage::PictureChanged() {
  if (TGraphic* graphic = picture_.Graphic()) graphic->SetTransparent(transparent_);
  AdjustSize();
  Invalidate();
}

void TImage::AdjustSize() {
  if (autoSize_ && picture_.Graphic()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

bool TImage::Opaque() const {
  return !transparent_ && picture_.Width() >= Width() && picture_.Height() >= Height();
}

void TImage::Paint(core::Canvas& canvas) {
  if (TGraphic* graphic = picture_.Graphic()) graphic->Draw(canvas, 0, 0);
}

void TImage::ChangeScale(int m, int d) {
  // A picture is never scaled: a control that takes its picture's size keeps it.
  if (autoSize_) {
    SetBounds(MulDiv(Left(), m, d), MulDiv(Top(), m, d), Width(), Height());
    return;
  }
  TGraphicControl::ChangeScale(m, d);
}

bool TImage::ReadProperty(std::string_view name, ui::PropertyReader& reader) {
  if (name == "AutoSize") {
    SetAutoSize(reader.Boolean());
  } else if (name == "Transparent") {
    SetTransparent(reader.Boolean());
  } else if (name == "Picture.Data") {
    // An unreadable picture fails the loading with its own message.
    picture_.ReadData(reader.Binary());
  } else {
    return TGraphicControl::ReadProperty(name, reader);
  }
  return true;
}
