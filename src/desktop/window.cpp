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

namespace {

// Frames drawn after anything happened: the toolkit settles hover and focus
// changes over a couple of frames.
constexpr int kFramesAfterEvent = 3;
constexpr double kFrameSeconds = 1.0 / 60.0;

std::string& last_glfw_error() {
  static std::string text;
  return text;
}

void on_glfw_error(int, const char* description) { last_glfw_error() = description != nullptr ? description : ""; }

class GlfwWindowHandle final : public WindowHandle {
 public:
  void request_repaint() override {
    requested_.store(true);
    std::lock_guard lock(mutex_);
    if (open_) glfwPostEmptyEvent();
  }
  bool take_request() { return requested_.exchange(false); }
  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }

 private:
  std::atomic<bool> requested_{false};
  std::mutex mutex_;
  bool open_ = true;
};

}  // namespace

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

std::expected<void, std::string> run_native(const WindowOptions& options, const AppCreator& create) {
  glfwSetErrorCallback(on_glfw_error);
  if (glfwInit() == GLFW_FALSE) return std::unexpected(last_glfw_error());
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
    GLFWimage image{options.icon->width, options.icon->height, const_cast<unsigned char*>(options.icon->rgba.data())};
    glfwSetWindowIcon(window, 1, &image);
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  IMGUI_CHECKVERSION();
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 330");

  auto handle = std::make_shared<GlfwWindowHandle>();
  {
    std::unique_ptr<WindowApp> app = create(context, handle);
    int frames_left = kFramesAfterEvent;
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
      if (frames_left > 0) {
        glfwWaitEventsTimeout(kFrameSeconds);
      } else {
        glfwWaitEvents();
        frames_left = kFramesAfterEvent;
      }
      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplGlfw_NewFrame();
      ImGui::NewFrame();
      if (app != nullptr) app->update(context);
      ImGui::Render();
      int width = 0;
      int height = 0;
      glfwGetFramebufferSize(window, &width, &height);
      glViewport(0, 0, width, height);
      const ImVec4 clear = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
      glClearColor(clear.x, clear.y, clear.z, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
      glfwSwapBuffers(window);
      --frames_left;
      if (handle->take_request()) frames_left = std::max(frames_left, kFramesAfterEvent);
    }
    glfwHideWindow(window);
    handle->close();
    // The App goes before the toolkit: it releases its textures there.
    app.reset();
  }
  // Workers may still be computing; they end by themselves, and nothing of
  // the process is torn down under them.
  wait_for_detached_workers();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext(context);
  glfwDestroyWindow(window);
  glfwTerminate();
  return {};
}

}  // namespace tarnek
