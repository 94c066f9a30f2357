#include "ui/Application.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Exceptions.h"
#include "os/FailureOrigin.h"
#include "os/Memory.h"
#include "ui/FailureText.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/graphics/IconResource.h"
#include "ui/text/ResolvedFont.h"

TApplication* Application = nullptr;

namespace {

// Where the program says what it cannot show: one line, "<title>: <text>".
void WriteToStandardError(std::string_view title, std::string_view text) {
  std::string line(title);
  line.append(": ").append(text);
  std::ranges::replace(line, '\r', ' ');
  std::ranges::replace(line, '\n', ' ');
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

TApplication::TApplication(backend::Backend& backend, std::string_view programPath,
                           const ui::ResourceTable& resources)
    : TComponent(nullptr),
      system_(backend),
      title_(ApplicationTitleFromPath(programPath)),
      resources_(resources) {
  if (Application) throw Exception("There is an application object already");
  Application = this;
  // An icon that cannot be read costs the program only its icon: the window
  // system shows its default one, as for a program that has none.
  try {
    icon_ = ui::LoadIconResource(resources_, "MAINICON");
  } catch (const Exception& failure) {
    WriteToStandardError(title_, FailureBoxText(failure.Message()));
  }
  backend.SetAccessibleModel(&accessibleTree_);
}

TApplication::~TApplication() {
  // The main form leaves the screen before anything is destroyed.
  if (mainForm_) mainForm_->Hide();
  // Assistive technologies learn nothing more of forms on their way out.
  system_.Backend().SetAccessibleModel(nullptr);
  DestroyComponents();
  Application = nullptr;
}

int TApplication::ScreenDpi() const {
  constexpr int kLeast = 48, kMost = 480, kUsual = 96;
  const int dpi = system_.Backend().ScreenDpi();
  return dpi >= kLeast && dpi <= kMost ? dpi : kUsual;
}

void TApplication::FormCreated(TForm& form) {
  if (mainForm_) return;
  form.HandleNeeded();
  mainForm_ = &form;
}

void TApplication::RemoveForm(TForm& form) {
  std::erase(forms_, &form);
  if (mainForm_ == &form) mainForm_ = nullptr;
}

void TApplication::Run() {
  if (!mainForm_) return;
  // The main form's fonts are chosen: the font database is let go until a
  // character needs a fallback font.
  text::ReleaseFontLookup();
  os::ReturnFreeMemory();
  switch (system_.Backend().StartupShowState()) {
    case backend::ShowState::Maximized:
      mainForm_->SetWindowState(wsMaximized);
      break;
    case backend::ShowState::Minimized:
      mainForm_->SetWindowState(wsMinimized);
      break;
    case backend::ShowState::Normal:
      break;
  }
  if (mainForm_->WindowState() == wsMinimized) {
    Minimize();
  } else {
    mainForm_->Show();
  }
  do {
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  } while (!terminated_);
}

void TApplication::HandleMessage() {
  if (!ProcessMessage()) system_.WaitMessage();
}

bool TApplication::ProcessMessage() {
  core::Message message;
  if (!system_.PeekMessage(message)) return false;
  switch (message.type) {
    case core::MessageType::Quit:
    case core::MessageType::EndSession:
      terminated_ = true;
      break;
    case core::MessageType::SettingsChanged:
      if (OnSettingsChange) OnSettingsChange();
      break;
    default:
      if (!IsDialogKey(message)) system_.DispatchMessage(message);
      break;
  }
  return true;
}

bool TApplication::IsDialogKey(const core::Message& message) {
  if (message.type != core::MessageType::KeyDown) return false;
  TWinControl* control = TWinControl::FromHandle(message.window);
  if (!control) return false;
  try {
    return control->DialogKey(message);
  } catch (...) {
    HandleException(control);
    return true;
  }
}

void TApplication::Minimize() {
  if (!mainForm_) return;
  mainForm_->SetVisible(true);
  mainForm_->Handle().Show(backend::ShowState::Minimized);
}

void TApplication::HandleException(TObject*) {
  // A press or drag in progress ends before anything is shown.
  if (core::Window* capture = system_.Capture()) {
    core::WindowSystem::SendMessage(*capture, {.type = core::MessageType::CancelMode});
  }
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& failure) {
    ShowException(failure);
  } catch (...) {
    MessageBox(ApplicationErrorText(os::CurrentFailureOrigin()), "Application Error", false);
  }
}

void TApplication::ShowException(const Exception& failure) {
  MessageBox(FailureBoxText(failure.Message()), title_);
}

void TApplication::MessageBox(const std::string& text, const std::string& caption, bool ownedByMainForm) {
  // The box is modal for the whole program: every window that takes input now
  // takes none until the box is dismissed.
  std::vector<core::Window*> disabled;
  for (TForm* form : forms_) {
    if (!form->HandleAllocated() || !form->Visible() || !form->Handle().Enabled()) continue;
    form->Handle().SetEnabled(false);
    disabled.push_back(&form->Handle());
  }
  core::Window* previouslyActive = system_.ActiveWindow();
  std::optional<TMessageBox> box;
  if (system_.Backend().HasMessageBox()) {
    // The system's own box runs its own loop; one it cannot show is as dismissed.
    const bool owned = ownedByMainForm && mainForm_ && mainForm_->HandleAllocated() && mainForm_->Visible();
    system_.Backend().ShowMessageBox(text, caption, owned ? mainForm_->Handle().BackendId() : 0);
  } else {
    try {
      box.emplace(this, text, caption, ownedByMainForm ? mainForm_ : nullptr);
      box->Show();
    } catch (...) {
      // A box that cannot be built or shown (no font at all, say) is said on
      // standard error instead, and the program goes on as if it was dismissed.
      box.reset();
      WriteToStandardError(caption, text);
    }
  }
  while (box && box->Visible() && !terminated_) {
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
  box.reset();
  for (TForm* form : forms_) {
    if (form->HandleAllocated() && std::ranges::find(disabled, &form->Handle()) != disabled.end()) {
      form->Handle().SetEnabled(true);
      if (&form->Handle() == previouslyActive) system_.Activate(*previouslyActive);
    }
  }
}
