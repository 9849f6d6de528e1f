#pragma once
// The native window: one GLFW window with an OpenGL 3.3 context and the
// toolkit on it, running an application object until the window closes. A
// frame is drawn when something happened (input, a worker's repaint request,
// an animation asking for the next frame), never continuously.
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ImGuiContext;

namespace tarnek {

// Decoded RGBA pixels of the window icon.
struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// Nothing when the PNG cannot be decoded.
std::optional<IconPixels> decode_png(std::string_view png);

struct WindowOptions {
  std::string title;
  std::string app_id;
  int width = 1320;
  int height = 860;
  int min_width = 760;
  int min_height = 520;
  std::optional<IconPixels> icon;
};

// What the application can ask of the window from any thread.
class WindowHandle {
 public:
  virtual ~WindowHandle() = default;
  // Draw another frame soon (thread-safe; wakes the event wait).
  virtual void request_repaint() = 0;
};

class WindowApp {
 public:
  virtual ~WindowApp() = default;
  virtual void update(ImGuiContext* context) = 0;
};

// Called once on the UI thread when the window, its context and the toolkit
// exist.
using AppCreator = std::function<std::unique_ptr<WindowApp>(ImGuiContext* context, std::shared_ptr<WindowHandle>)>;

// Runs until the window is closed; the error text when no window or no
// rendering context could be made. Before it returns, every worker thread
// the program started has ended.
std::expected<void, std::string> run_native(const WindowOptions& options, const AppCreator& create);

}  // namespace tarnek
