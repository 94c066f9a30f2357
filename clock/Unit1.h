// The clock window: a frameless form shaped by its picture, with the time
// in a label and a Close button.
#pragma once

#include <cstdint>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Resources.h"
#include "ui/Timer.h"

class TForm1 : public TForm {
 public:
  TButton* Button1 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TTimer* Timer1 = nullptr;
  void Button1Click(TObject* Sender);
  void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Timer1Timer(TObject* Sender);

  explicit TForm1(TComponent* Owner);
  const TPublished& Published() const override;
};

extern TForm1* Form1;

// Whether a drag of the window is in progress, and where on the picture it
// was grabbed.
extern bool IsDragging;
extern std::int32_t GrabX;
extern std::int32_t GrabY;

// The resources built into the clock: its stored description among them.
const ui::ResourceTable& ClockResources();
