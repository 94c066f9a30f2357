object TestForm: TTestForm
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
