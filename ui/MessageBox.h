// The failure box: a dialog with the error icon, the message and an OK
// button that has the focus. Enter, Space and Esc dismiss it. The message is
// a label, so that a screen reader reads it with the dialog.
#pragma once

#include <string>
#include <vector>

#include "ui/Form.h"

class TButton;
class TLabel;

class TMessageBox : public TForm {
 public:
  // ownerWindow: the form the box stays above, if any.
  TMessageBox(TComponent* Owner, const std::string& text, const std::string& caption, TForm* ownerWindow);

  const std::vector<std::string>& Lines() const { return lines_; }
  TButton& OkButton() const { return *ok_; }
  std::optional<backend::AccessibleRole> AccessibleRole() const override {
    return backend::AccessibleRole::Dialog;
  }
  void DescribeAccessible(backend::AccessibleNode& node) const override;

 protected:
  core::WindowParams CreateParams() override;
  void PaintWindow(core::Canvas& canvas) override;

 private:
  std::vector<std::string> lines_;
  TLabel* message_;
  TButton* ok_;
  TForm* ownerWindow_;
};
