// The library's side of the bridge to assistive technologies: the answers a
// backend asks for (backend/Accessibility.h), read from the live forms and
// controls each time, so that nothing is built or kept while nobody asks.
//
// A form is its window's node; its controls that have an accessible role
// are nodes below it, in creation order, seen through controls that have
// none (the picture, a panel); each keeps the number it was first given.
#pragma once

#include <string>
#include <vector>

#include "backend/Accessibility.h"

class TControl;
class TForm;
class TWinControl;

namespace ui {

class AccessibleTree final : public backend::AccessibleModel {
 public:
  // The application's title and its forms, both kept up to date by the application.
  AccessibleTree(const std::string& title, const std::vector<TForm*>& forms) : title_(title), forms_(forms) {}

  std::string ApplicationName() override { return title_; }
  bool Describe(backend::WindowId window, backend::AccessibleId id, backend::AccessibleNode& node) override;
  bool CharacterBoxes(backend::WindowId window, backend::AccessibleId id,
                      std::vector<backend::Rect>& boxes) override;

 private:
  TForm* FormOf(backend::WindowId window) const;
  TControl* Find(backend::WindowId window, backend::AccessibleId id) const;

  const std::string& title_;
  const std::vector<TForm*>& forms_;
};

// The control under `root` that assistive technologies know by `id`; null when none.
TControl* FindAccessible(TWinControl& root, backend::AccessibleId id);

}  // namespace ui
