// The description of a borderless, shaped window used by several tests.
#pragma once

#include <string_view>

namespace description {

inline constexpr std::string_view kExample =
    "object Form1: TForm1\n"
    "  Left = 204\n"
    "  Caption = 'Taking Free-Shape form'\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  BorderStyle = bsNone\n"
    "  TransparentColor = True\n"
    "  OnClick = Button1Click\n"
    "  object Label1: TLabel\n"
    "    Font.Style = [fsBold]\n"
    "    Caption = 'It''s'#13#10'ok'\n"
    "  end\n"
    "  object Image1: TImage\n"
    "    Picture.Data = {\n"
    "      0754426974\n"
    "      6D6170}\n"
    "  end\n"
    "end\n";

}  // namespace description
