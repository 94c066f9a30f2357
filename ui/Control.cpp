/*
 * Keeps a control's place, look and text, and turns changes to them into repainting, layout
 * notices to the parent and notices to assistive technologies. A drawn control has no surface of
 * its own, so repainting goes through the parent's InvalidateArea and stops while there is no
 * parent or the control is hidden. Colour and font are either the control's own or followed:
 * ParentChanged copies them while the matching flag is set, and setting a colour or changing the
 * font clears it.
 */
#include "ui/Control.h"

#include <cmath>

#include "ui/PropertyReader.h"
#include "ui/WinControl.h"

// Works in double so that value * m cannot overflow int; halves round away from zero, so
// MulDiv(-11, 120, 96) is -13.75 and gives -14. d must not be zero.
int MulDiv(int value, int m, int d) {
  return static_cast<int>(std::lround(static_cast<double>(value) * m / d));
}

TControl::TControl(TComponent* Owner) : TComponent(Owner) {
  // A changed font becomes the control's own. ParentChanged also lands here through Assign and has
  // to set the flag again afterwards.
  font_.OnChange = [this] {
    parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  if (parent_) parent_->RemoveControl(*this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(*this);
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(*this);
    ParentChanged();
    Invalidate();
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  TRect bounds = TRect::FromSize(left, top, width, height);
  if (bounds == bounds_) return;
  // The area the control leaves is erased, so nothing of it stays behind.
  if (parent_ && visible_) parent_->InvalidateArea(bounds_, true);
  bounds_ = bounds;
  // Invalidate reads bounds_, so here it marks the new place; the old one had to be marked before
  // the assignment.
  Invalidate();
  if (parent_) parent_->ControlBoundsChanged(*this);
  AccessibleChanged(backend::AccessibleChange::Bounds);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Hiding has to mark the area while visible_ is still true, because Invalidate below does
  // nothing for a hidden control. When showing, it is the other way round.
  if (parent_ && visible_) parent_->InvalidateArea(bounds_, true);
  visible_ = visible;
  Invalidate();
  if (parent_) parent_->ControlBoundsChanged(*this);
  AccessibleChanged(backend::AccessibleChange::Shown);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
  AccessibleChanged(backend::AccessibleChange::Enabled);
}

void TControl::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_.assign(caption);
  TextChanged();
  AccessibleChanged(backend::AccessibleChange::Name);
}

void TControl::SetColor(TColor color) {
  // Cleared before the comparison: setting the colour the control already shows still stops it
  // following the parent.
  parentColor_ = false;
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
  parentColor_ = parentColor;
  if (parentColor_ && parent_) ParentChanged();
}

void TControl::SetParentFont(bool parentFont) {
  parentFont_ = parentFont;
  if (parentFont_ && parent_) ParentChanged();
}

void TControl::ParentChanged() {
  if (!parent_) return;
  if (parentColor_ && color_ != parent_->Color()) {
    // Written directly, since SetColor would clear parentColor_ and end the following.
    color_ = parent_->Color();
    ColorChanged();
  }
  if (parentFont_ && !(font_ == parent_->Font())) {
    font_.Assign(parent_->Font());
    parentFont_ = true;  // taking the parent's font keeps following it
  }
}

void TControl::Invalidate() {
  if (parent_ && visible_) parent_->InvalidateArea(bounds_, !Opaque());
}

// The part is in the control's own coordinates: with Left at 10, a part from 5 to 8 becomes 15 to
// 18 on the parent, then is clipped to the control.
void TControl::InvalidatePart(const TRect& part) {
  if (parent_ && visible_)
    parent_->InvalidateArea(part.Offset(bounds_.Left, bounds_.Top).Intersect(bounds_), !Opaque());
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

// Scales the edges and derives the size from them, so controls that touch still touch. At 5 / 4 a
// control from 1 to 2 becomes 1 to 3, and a neighbour starting at 2 starts at 3; scaling the width
// 1 by itself would give 1 and leave a gap.
void TControl::ChangeScale(int m, int d) {
  int right = MulDiv(bounds_.Right, m, d);
  int bottom = MulDiv(bounds_.Bottom, m, d);
  int left = MulDiv(bounds_.Left, m, d);
  int top = MulDiv(bounds_.Top, m, d);
  SetBounds(left, top, right - left, bottom - top);
  // A followed font gets its height from the parent, so scaling it here as well would count the
  // change twice.
  if (!parentFont_) font_.SetHeight(MulDiv(font_.Height(), m, d));
}

bool TControl::ReadProperty(std::string_view name, ui::PropertyReader& reader) {
  constexpr int kCoordinate = 1 << 24;  // far beyond any screen, short of overflow
  if (name == "Left") {
    SetLeft(reader.Integer(-kCoordinate, kCoordinate));
  } else if (name == "Top") {
    SetTop(reader.Integer(-kCoordinate, kCoordinate));
  } else if (name == "Width") {
    SetWidth(reader.Integer(0, kCoordinate));
  } else if (name == "Height") {
    SetHeight(reader.Integer(0, kCoordinate));
  } else if (name == "Visible") {
    SetVisible(reader.Boolean());
  } else if (name == "Enabled") {
    SetEnabled(reader.Boolean());
  } else if (name == "Caption") {
    SetCaption(reader.String());
  } else if (name == "Color") {
    SetColor(reader.Color());
  } else if (name == "ParentColor") {
    SetParentColor(reader.Boolean());
  } else if (name == "ParentFont") {
    SetParentFont(reader.Boolean());
  } else if (name == "Font.Name") {
    font_.SetName(reader.String());
  } else if (name == "Font.Height") {
    font_.SetHeight(reader.Integer(-1000, 1000));
  } else if (name == "Font.Color") {
    font_.SetColor(reader.Color());
  } else if (name == "Font.Style") {
    font_.SetStyle(reader.Set({{"fsBold", fsBold},
                               {"fsItalic", fsItalic},
                               {"fsUnderline", fsUnderline},
                               {"fsStrikeOut", fsStrikeOut}}));
  } else if (name == "Font.Charset") {
    // Accepted and ignored: text is Unicode, and the engines choose a face
    // for each character by what the faces cover, never by a character set.
    reader.Enum({{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}});
    // The font setters raise no OnChange for a value equal to the current one, so the charset
    // clears the flag itself.
    parentFont_ = false;
  } else if (name == "OnMouseDown") {
    OnMouseDown = reader.Handler<TMouseEvent>();
  } else if (name == "OnMouseMove") {
    OnMouseMove = reader.Handler<TMouseMoveEvent>();
  } else if (name == "OnMouseUp") {
    OnMouseUp = reader.Handler<TMouseEvent>();
  } else if (name == "OnClick") {
    OnClick = reader.Handler<TNotifyEvent>();
  } else {
    return TComponent::ReadProperty(name, reader);
  }
  return true;
}
