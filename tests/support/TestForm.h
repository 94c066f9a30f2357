// A small form for tests of the library: a picture, a button and a timer,
// whose handlers do what each test asks.
#pragma once

#include <functional>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Resources.h"
#include "ui/Timer.h"

namespace testing_support {

inline constexpr char kTestFormText[] = R"(object TestForm: TTestForm
  Left = 100
  Top = 50
  BorderStyle = bsNone
  ClientWidth = 120
  ClientHeight = 90
  Color = clWhite
  object Image1: TImage
    Width = 120
    Height = 40
    OnMouseDown = Image1MouseDown
    OnMouseMove = Image1MouseMove
    OnMouseUp = Image1MouseUp
  end
  object Button1: TButton
    Left = 10
    Top = 50
    Width = 60
    Height = 30
    Caption = 'Go'
    TabOrder = 0
    OnClick = Button1Click
  end
  object Timer1: TTimer
    OnTimer = Timer1Timer
  end
end
)";

class TTestForm : public TForm {
 public:
  TImage* Image1 = nullptr;
  TButton* Button1 = nullptr;
  TTimer* Timer1 = nullptr;

  // What the handlers do; each test sets the ones it needs.
  static inline std::function<void()> onClick;
  static inline std::function<void()> onTimer;
  static inline std::function<void(std::string event, int x, int y)> onMouse;

  void Button1Click(TObject*) {
    if (onClick) onClick();
  }
  void Timer1Timer(TObject*) {
    if (onTimer) onTimer();
  }
  void Image1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) { Mouse("down", X, Y); }
  void Image1MouseMove(TObject*, TShiftState, int X, int Y) { Mouse("move", X, Y); }
  void Image1MouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) { Mouse("up", X, Y); }

  explicit TTestForm(TComponent* Owner) : TForm(Owner) { LoadDescription("TTestForm"); }

  const TPublished& Published() const override {
    static const TPublished table = TPublished()
                                        .Field("Image1", &TTestForm::Image1)
                                        .Field("Button1", &TTestForm::Button1)
                                        .Field("Timer1", &TTestForm::Timer1)
                                        .Method("Button1Click", &TTestForm::Button1Click)
                                        .Method("Timer1Timer", &TTestForm::Timer1Timer)
                                        .Method("Image1MouseDown", &TTestForm::Image1MouseDown)
                                        .Method("Image1MouseMove", &TTestForm::Image1MouseMove)
                                        .Method("Image1MouseUp", &TTestForm::Image1MouseUp);
    return table;
  }

  static void ResetHandlers() {
    onClick = nullptr;
    onTimer = nullptr;
    onMouse = nullptr;
  }

 private:
  void Mouse(const std::string& event, int x, int y) {
    if (onMouse) onMouse(event, x, y);
  }
};

inline ui::ResourceTable TestFormResources(std::string_view text = kTestFormText) {
  return {{"TTESTFORM", {reinterpret_cast<const std::byte*>(text.data()), text.size()}}};
}

}  // namespace testing_support
