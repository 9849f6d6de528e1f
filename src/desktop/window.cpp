/*
 * Opens a GLFW window with an OpenGL 3.3 context and an ImGui context, and runs the app's frames
 * in it. run_native() alternates wait() and draw(): it draws a short burst after each wake-up,
 * then sleeps until an event, a timed request or a repaint request. Other threads reach the loop
 * through the shared handle, whose request_repaint() ends the sleep. At the end the order matters:
 * the handle is closed, the app is destroyed while both contexts still exist, the workers are
 * waited for, and then the window goes.
 */
#include "desktop/window.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "desktop/worker.h"

namespace tarnek {

// Frames drawn after anything happened: the toolkit settles hover and focus
// changes over a couple of frames.
constexpr int kFramesAfterEvent = 3;
// The longest sleep between two frames of a burst; an event ends it sooner.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Keeps repaint requests in two forms: a flag that threads may set, and a due time for the UI
// thread. Being shared, the handle can outlive the window; after close() it no longer calls GLFW.
class GlfwWindowHandle final : public WindowHandle {
 public:
  // The flag is set before the event is posted, so the woken loop finds it. Posting under the lock
  // makes close() wait for a post in progress and keeps later ones from reaching GLFW after it has
  // been terminated.
  void request_repaint() override {
    requested_.store(true);
    std::lock_guard lock(mutex_);
    if (open_) glfwPostEmptyEvent();
  }
  // Posts no event, so it does not end a sleep. It suits calls made during a frame, since render()
  // takes the flag at the end of that frame.
  void request_next_frame() override { requested_.store(true); }
  void request_frame_in(double seconds) override {
    const double at = glfwGetTime() + std::max(0.0, seconds);
    // Only the earliest time is kept: requests for 2 s and then 0.5 s leave 0.5 s. The later one
    // is forgotten, so whoever still needs it must ask again.
    if (!timed_ || at < timed_at_) timed_at_ = at;
    timed_ = true;
  }
  // Reads and clears in one atomic step, so a request arriving at the same moment is either
  // returned now or kept for the next call.
  bool take_request() { return requested_.exchange(false); }
  // The seconds until a frame asked for at a time is due (0 when it is), or
  // nothing; a due request is taken.
  std::optional<double> take_timed() {
    if (!timed_) return std::nullopt;
    const double left = timed_at_ - glfwGetTime();
    // A time not yet due stays stored, so waking early for input does not lose it.
    if (left > 0.0) return left;
    timed_ = false;
    return 0.0;
  }
  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }

 private:
  std::atomic<bool> requested_{false};
  // UI thread only.
  bool timed_ = false;
  double timed_at_ = 0.0;
  std::mutex mutex_;
  bool open_ = true;
};

namespace {

std::string& last_glfw_error() {
  static std::string text;
  return text;
}

void on_glfw_error(int, const char* description) { last_glfw_error() = description != nullptr ? description : ""; }

GLFWwindow* glfw(void* window) { return static_cast<GLFWwindow*>(window); }

}  // namespace

// The final 4 asks stb for RGBA whatever the file holds; channels receives the file's own count. A
// 16 x 16 icon gives 16 * 16 * 4 = 1024 bytes, copied so that stb's buffer can be freed here.
std::optional<IconPixels> decode_png(std::string_view png) {
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                static_cast<int>(png.size()), &width, &height, &channels, 4);
  if (pixels == nullptr) return std::nullopt;
  IconPixels icon;
  icon.width = width;
  icon.height = height;
  icon.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return icon;
}

std::expected<std::unique_ptr<NativeWindow>, std::string> NativeWindow::open(const WindowOptions& options) {
  // GLFW accepts the callback before initialisation, which lets a failing glfwInit() leave its
  // message too.
  glfwSetErrorCallback(on_glfw_error);
  if (glfwInit() == GLFW_FALSE) return std::unexpected(last_glfw_error());
  // Hints affect only windows created after them. The 3.3 core context matches the "#version 330"
  // given to ImGui's renderer below.
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());
  GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
  if (window == nullptr) {
    std::string error = last_glfw_error();
    glfwTerminate();
    return std::unexpected(error.empty() ? std::string("no window could be made") : error);
  }
  glfwSetWindowSizeLimits(window, options.min_width, options.min_height, GLFW_DONT_CARE, GLFW_DONT_CARE);
  if (options.icon) {
    // GLFW copies the icon and does not write to it, so the const_cast only satisfies the field's
    // type.
    GLFWimage image{options.icon->width, options.icon->height, const_cast<unsigned char*>(options.icon->rgba.data())};
    glfwSetWindowIcon(window, 1, &image);
  }
  // The swap interval and the setup of ImGui's renderer both act on the current context.
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  std::unique_ptr<NativeWindow> out(new NativeWindow);
  out->window_ = window;
  out->context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(out->context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no settings file
  io.LogFilename = nullptr;
  // With true, the backend installs its own input callbacks on the window and chains to those set
  // earlier.
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 330");
  out->handle_ = std::make_shared<GlfwWindowHandle>();
  return out;
}

// Takes things down in reverse order: the ImGui backends need their ImGui context and the live
// OpenGL context, and the window must go before GLFW terminates.
NativeWindow::~NativeWindow() {
  hide();
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext(context_);
  glfwDestroyWindow(glfw(window_));
  glfwTerminate();
}

std::shared_ptr<WindowHandle> NativeWindow::handle() const { return handle_; }

bool NativeWindow::close_requested() const { return glfwWindowShouldClose(glfw(window_)) == GLFW_TRUE; }

// Sleeps at most 1/60 s while frames are pending, else until the timed request, else without
// limit. With 0.25 s left and nothing pending it sleeps up to 0.25 s. A due request is taken even
// when frames are pending, as the coming frame serves it.
void NativeWindow::wait(bool frames_pending) {
  const std::optional<double> timed = handle_->take_timed();
  if (frames_pending)
    glfwWaitEventsTimeout(kFrameSeconds);
  else if (timed)
    glfwWaitEventsTimeout(std::max(*timed, 0.001));
  else
    glfwWaitEvents();
}

bool NativeWindow::draw(WindowApp& app) {
  int width = 0;
  int height = 0;
  return render(app, nullptr, width, height);
}

bool NativeWindow::draw_and_capture(WindowApp& app, std::vector<unsigned char>& pixels, int& width, int& height) {
  return render(app, &pixels, width, height);
}

bool NativeWindow::render(WindowApp& app, std::vector<unsigned char>* pixels, int& width, int& height) {
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  app.update(context_);
  ImGui::Render();
  // The framebuffer is measured in pixels, which can differ from the window's size on scaled
  // displays.
  glfwGetFramebufferSize(glfw(window_), &width, &height);
  glViewport(0, 0, width, height);
  const ImVec4 clear = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  glClearColor(clear.x, clear.y, clear.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (pixels != nullptr) {
    // Read before the swap, after which the back buffer's content is undefined.
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL counts rows from the bottom.
    pixels->resize(rows.size());
    // Copies the rows in reverse, so the result starts at the top: with height 3, output row 0
    // comes from row 2.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
      std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                  pixels->data() + static_cast<std::size_t>(y) * stride);
  }
  glfwSwapBuffers(glfw(window_));
  // Taken after update(), so requests the app made while building this frame count towards the
  // next.
  return handle_->take_request();
}

// May run twice, from run_native() and again from the destructor; the second call changes nothing.
void NativeWindow::hide() {
  glfwHideWindow(glfw(window_));
  handle_->close();
}

std::expected<void, std::string> run_native(const WindowOptions& options, const AppCreator& create) {
  auto window = NativeWindow::open(options);
  if (!window) return std::unexpected(window.error());
  {
    std::unique_ptr<WindowApp> app = create((*window)->context(), (*window)->handle());
    // Counts the frames still to draw before an unlimited sleep: starting at 3, it falls to 0
    // after three frames unless one of them asks for more.
    int frames_left = kFramesAfterEvent;
    while (!(*window)->close_requested()) {
      if (frames_left <= 0) {
        (*window)->wait(false);
        // The decrement below counts the frame drawn right after waking, so a wake-up gives that
        // frame and two more.
        frames_left = kFramesAfterEvent;
      } else {
        (*window)->wait(true);
      }
      --frames_left;
      // A request made by the last frame of a burst lifts the count from 0 back to 3.
      if ((*window)->draw(*app)) frames_left = std::max(frames_left, kFramesAfterEvent);
    }
    (*window)->hide();
    // The App goes before the toolkit: it releases its textures there.
    app.reset();
  }
  // Workers may still be computing; they end by themselves, and nothing of
  // the process is torn down under them.
  wait_for_detached_workers();
  // Explicit, so that the toolkit and GLFW go only after the wait above.
  window->reset();
  return {};
}

}  // namespace tarnek
