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
  // Draw the next frame at the frame rate (UI thread only; for animations).
  virtual void request_next_frame() = 0;
  // Draw a frame once `seconds` have passed, unless one comes sooner (UI
  // thread only; for a blink that changes twice a second).
  virtual void request_frame_in(double seconds) = 0;
};

class WindowApp {
 public:
  virtual ~WindowApp() = default;
  virtual void update(ImGuiContext* context) = 0;
};

// Called once on the UI thread when the window, its context and the toolkit
// exist.
using AppCreator = std::function<std::unique_ptr<WindowApp>(ImGuiContext* context, std::shared_ptr<WindowHandle>)>;

// One open window with its OpenGL context and toolkit context.
class NativeWindow {
 public:
  // The error text when no window or no rendering context could be made.
  static std::expected<std::unique_ptr<NativeWindow>, std::string> open(const WindowOptions& options);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  ImGuiContext* context() const { return context_; }
  std::shared_ptr<WindowHandle> handle() const;
  bool close_requested() const;
  // Waits for input or a repaint request; with frames pending, for at most
  // one frame's time, and else at most until a frame asked for at a time.
  void wait(bool frames_pending);
  // Draws one frame of `app`; true when a repaint was requested meanwhile.
  bool draw(WindowApp& app);
  // The same, keeping the frame's pixels (RGBA rows from top to bottom).
  bool draw_and_capture(WindowApp& app, std::vector<unsigned char>& pixels, int& width, int& height);
  // Hides the window, and marks repaint requests as no longer deliverable.
  void hide();

 private:
  NativeWindow() = default;
  bool render(WindowApp& app, std::vector<unsigned char>* pixels, int& width, int& height);
  void* window_ = nullptr;
  ImGuiContext* context_ = nullptr;
  std::shared_ptr<class GlfwWindowHandle> handle_;
};

// Runs until the window is closed; the error text when no window or no
// rendering context could be made. Before it returns, every worker thread
// the program started has ended.
std::expected<void, std::string> run_native(const WindowOptions& options, const AppCreator& create);

}  // namespace tarnek
