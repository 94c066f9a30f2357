#include "ui/MessageBox.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/text/ResolvedFont.h"

namespace {
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kTextLeft = kMargin + kIconSize + 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr TColor kIconRed = RgbColor(200, 16, 32);

// Lines of the text; a carriage return before a line feed belongs to the break.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

void PaintErrorIcon(core::Canvas& canvas, int left, int top) {
  constexpr int r = kIconSize / 2;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      int dx = 2 * x + 1 - kIconSize, dy = 2 * y + 1 - kIconSize;
      if (dx * dx + dy * dy > 4 * r * r) continue;
      bool cross = std::abs(dx - dy) <= 3 || std::abs(dx + dy) <= 3;
      bool inner = std::abs(dx) < kIconSize / 2 && std::abs(dy) < kIconSize / 2;
      canvas.SetPixel(left + x, top + y, cross && inner ? clWhite : kIconRed);
    }
  }
}
}  // namespace

TMessageBox::TMessageBox(TComponent* Owner, const std::string& text, const std::string& caption,
                         TForm* ownerWindow)
    : TForm(Owner),
      lines_(SplitLines(text)),
      message_(new TLabel(this)),
      ok_(new TButton(this)),
      ownerWindow_(ownerWindow) {
  SetBorderStyle(bsDialog);
  SetCaption(caption);
  const text::ResolvedFont& font = Font().Resolved();
  int textWidth = 0;
  for (const std::string& line : lines_) textWidth = std::max(textWidth, font.Measure(line).width);
  int textHeight = static_cast<int>(lines_.size()) * font.LineHeight();
  int width = std::max(kTextLeft + textWidth + kMargin * 2, kButtonWidth + 2 * kMargin + 100);
  int bodyHeight = std::max(kIconSize, textHeight);
  int height = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
  SetBounds(0, 0, width, height);
  message_->SetParent(this);
  message_->SetTransparent(true);
  message_->SetShowAccelChar(false);  // the message is shown as it is, "&" and all
  std::string shown;
  for (const std::string& line : lines_) shown += (shown.empty() ? "" : "\n") + line;
  message_->SetCaption(shown);
  message_->SetBounds(kTextLeft, kMargin + std::max(0, (kIconSize - textHeight) / 2), 0, 0);
  message_->SetAutoSize(true);
  ok_->SetParent(this);
  ok_->SetCaption("OK");
  ok_->SetCancel(true);  // Esc dismisses the box like OK
  ok_->SetBounds((width - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
  ok_->OnClick = [this](TObject*) { Close(); };
  SetActiveControl(ok_);
}

core::WindowParams TMessageBox::CreateParams() {
  core::WindowParams params = TForm::CreateParams();
  params.title = Caption();
  params.owner = ownerWindow_ && ownerWindow_->HandleAllocated() ? &ownerWindow_->Handle() : nullptr;
  return params;
}

void TMessageBox::DescribeAccessible(backend::AccessibleNode& node) const {
  TForm::DescribeAccessible(node);
  node.name = Caption();  // as its window is titled
}

void TMessageBox::PaintWindow(core::Canvas& canvas) { PaintErrorIcon(canvas, kMargin, kMargin); }
