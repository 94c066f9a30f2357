/*
 * Keeps the ownership tree: a component joins its owner's list when constructed and leaves it when
 * destroyed, which is what lets DestroyComponents delete the last entry until the list is empty.
 */
#include "ui/Component.h"

#include <algorithm>

#include "ui/Host.h"

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();
}

void TComponent::ReportFailure() {
  ui::Host* host = Host();
  if (!host) throw;
  host->HandleException(this);
}

bool TComponent::ReadProperty(std::string_view, ui::PropertyReader&) { return false; }
