#include "clock/Unit1.h"

#include "clock/TimeSource.h"
#include "clock/TimeText.h"

TForm1* Form1 = nullptr;

// The drag state: one set for the one clock window.
bool IsDragging = false;
std::int32_t GrabX = 0;
std::int32_t GrabY = 0;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { LoadDescription("TForm1"); }

const TPublished& TForm1::Published() const {
  static const TPublished table = TPublished()
                                      .Field("Button1", &TForm1::Button1)
                                      .Field("Image1", &TForm1::Image1)
                                      .Field("Label1", &TForm1::Label1)
                                      .Field("Timer1", &TForm1::Timer1)
                                      .Method("Button1Click", &TForm1::Button1Click)
                                      .Method("Image1MouseDown", &TForm1::Image1MouseDown)
                                      .Method("Image1MouseMove", &TForm1::Image1MouseMove)
                                      .Method("Image1MouseUp", &TForm1::Image1MouseUp)
                                      .Method("Timer1Timer", &TForm1::Timer1Timer);
  return table;
}

void TForm1::Button1Click(TObject*) { Close(); }

// A press on the picture starts a drag; the pressed point then stays under
// the pointer until a release ends it.
void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  IsDragging = true;
  GrabX = X;
  GrabY = Y;
}

// A move with no button held means the release went elsewhere (the clock
// was minimised meanwhile, or a drag without capture was released off the
// picture): the drag is over, and the bare pointer never moves the window.
void TForm1::Image1MouseMove(TObject*, TShiftState Shift, int X, int Y) {
  if (!IsDragging) return;
  if (!(Shift & (ssLeft | ssRight | ssMiddle))) {
    IsDragging = false;
    return;
  }
  // Horizontal first, then the vertical move from the top read again.
  Form1->SetLeft(Form1->Left() + (X - GrabX));
  Form1->SetTop(Form1->Top() + (Y - GrabY));
}

void TForm1::Image1MouseUp(TObject*, TMouseButton, TShiftState, int, int) { IsDragging = false; }

// Each tick shows the local time of day in the user's format. The label
// ignores a text equal to the one it shows, so a tick within the same second
// costs no measuring and no repaint.
void TForm1::Timer1Timer(TObject*) {
  const os::LocalTime now = ReadTimeOfDay();
  Label1->SetCaption(FormatTimeOfDay(now.hour, now.minute, now.second));
}
