#pragma once
// The application object the window runs: builds the App from the start
// options and draws it every frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/app_state.h"
#include "desktop/entry.h"
#include "desktop/window.h"

namespace tarnek {

// The App in its starting state on a window's toolkit context: fonts and
// theme installed, the warm-up thread started, the start options applied.
App build_app(ImGuiContext* context, std::shared_ptr<WindowHandle> window, std::shared_ptr<TextureStore> textures,
              const StartOptions& options);

// Draws an App in the window.
class DesktopApp final : public WindowApp {
 public:
  explicit DesktopApp(App app) : app_(std::move(app)) {}
  void update(ImGuiContext* context) override;
  App& app() { return app_; }

 private:
  App app_;
};

// Called once by the window runner when the window and its context exist.
std::unique_ptr<WindowApp> create_app(ImGuiContext* context, std::shared_ptr<WindowHandle> window,
                                      StartOptions options);

// The dark flag at start: the theme option when it is exactly "dark" or
// "light", else the system's preference (asked only then), else dark.
bool start_dark(const std::optional<std::string>& theme_value,
                const std::function<std::optional<bool>()>& system_prefers_dark);

// Readies the engine in the background: the model static, then the
// question index (a search whose hits are dropped).
void warm_up_engine();

}  // namespace tarnek
