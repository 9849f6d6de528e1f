#include "desktop/app.h"

#include "desktop/fonts.h"

namespace tarnek {

namespace {

class App final : public WindowApp {
 public:
  void update(ImGuiContext*) override {}
};

}  // namespace

std::unique_ptr<WindowApp> create_app(ImGuiContext* context, std::shared_ptr<WindowHandle>, StartOptions) {
  install_fonts(context);
  return std::make_unique<App>();
}

}  // namespace tarnek
