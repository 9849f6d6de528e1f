#pragma once
// The application object the window runs.
#include <memory>

#include "desktop/entry.h"
#include "desktop/window.h"

namespace tarnek {

std::unique_ptr<WindowApp> create_app(ImGuiContext* context, std::shared_ptr<WindowHandle> window,
                                      StartOptions options);

}  // namespace tarnek
