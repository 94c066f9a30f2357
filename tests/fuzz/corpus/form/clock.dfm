object Form1: TForm1
  Left = 204
  Top = 204
  BorderStyle = bsNone
  AutoSize = True
  ClientWidth = 225
  ClientHeight = 232
  Caption = 'Taking Free-Shape form'
  Color = clWhite
  TransparentColor = True
  TransparentColorValue = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 225
    Height = 232
    AutoSize = True
    Transparent = True
    OnMouseDown = Image1MouseDown
    OnMouseMove = Image1MouseMove
    OnMouseUp = Image1MouseUp
  end
  object Label1: TLabel
    Left = 48
    Top = 64
    Width = 46
    Height = 22
    Caption = 'Time'
    Font.Charset = ANSI_CHARSET
    Font.Color = clRed
    Font.Height = -19
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Button1: TButton
    Left = 112
    Top = 128
    Width = 65
    Height = 41
    Caption = 'Close'
    TabOrder = 0
    OnClick = Button1Click
  end
  object Timer1: TTimer
    OnTimer = Timer1Timer
    Left = 192
    Top = 8
  end
end
