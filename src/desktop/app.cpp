/*
 * Puts the App for a window together and passes each frame's update on to app_update. create_app
 * supplies the OpenGL texture store, and build_app does the rest.
 */
#include "desktop/app.h"

#include <imgui.h>

#include "ask/search.h"
#include "desktop/fonts.h"
#include "desktop/page_ui.h"
#include "desktop/system_theme.h"
#include "desktop/theme.h"
#include "desktop/worker.h"
#include "model/model_static.h"

namespace tarnek {

bool start_dark(const std::optional<std::string>& theme_value,
                const std::function<std::optional<bool>()>& system_prefers_dark) {
  if (theme_value == "dark") return true;
  if (theme_value == "light") return false;
  // With no preference from the system, the window starts dark.
  return system_prefers_dark().value_or(true);
}

void warm_up_engine() {
  model();
  search_hits("energy", 1);
}

void DesktopApp::update(ImGuiContext*) { app_update(app_); }

App build_app(ImGuiContext* context, std::shared_ptr<WindowHandle> window, std::shared_ptr<TextureStore> textures,
              const StartOptions& options) {
  install_fonts(context);
  const bool dark = start_dark(options.theme_value, system_prefers_dark);
  apply_theme(dark);
  App app = new_app(dark, std::move(window), std::move(textures));
  // The index search runs on a thread of its own, so the first frame does not wait for it.
  spawn_detached(warm_up_engine);
  // Comes last because an option can start a job at once, which copies the theme flag, the window
  // handle and the channel's sender out of app.
  apply_start_options(app, options);
  return app;
}

std::unique_ptr<WindowApp> create_app(ImGuiContext* context, std::shared_ptr<WindowHandle> window,
                                      StartOptions options) {
  return std::make_unique<DesktopApp>(build_app(context, std::move(window), opengl_texture_store(), options));
}

}  // namespace tarnek
