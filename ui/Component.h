// Components: named objects with an owner that destroys them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Events.h"
#include "ui/Object.h"

namespace ui {
class Host;
class PropertyReader;
}  // namespace ui

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }
  // The application at the root of the ownership tree; null when there is none.
  virtual ui::Host* Host() { return owner_ ? owner_->Host() : nullptr; }
  // True while a stored description is being read into the component.
  bool Loading() const { return loading_; }

  // Applies one stored property; false when the component has no such property.
  virtual bool ReadProperty(std::string_view name, ui::PropertyReader& reader);
  // Called once all of the description has been read.
  virtual void Loaded() { loading_ = false; }
  void BeginLoading() { loading_ = true; }

 protected:
  // Hands the failure being handled to the application's failure display; a
  // component without an application lets it go on. Call only from inside a
  // catch block.
  void ReportFailure();
  // Destroys the owned components, newest first; derived destructors call it
  // so that components go while their owner is still whole.
  void DestroyComponents();

 private:
  std::string name_;
  TComponent* owner_;
  std::vector<TComponent*> components_;
  bool loading_ = false;
};
