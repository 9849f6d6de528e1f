#pragma once
// Figure textures: the images that workers rendered, handed to the toolkit
// on the UI thread, and kept by the capability page until the next result or
// theme change replaces them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/figures_bridge.h"

namespace tarnek {

// Where textures live: the window's OpenGL context, or a stand-in.
class TextureStore {
 public:
  virtual ~TextureStore() = default;
  // The toolkit's id of a new texture from straight RGBA pixels.
  virtual std::uintptr_t upload(const std::string& name, const RgbaImage& image) = 0;
  virtual void release(std::uintptr_t id) = 0;
};

// A texture that is released with its last holder.
class Texture {
 public:
  Texture(std::shared_ptr<TextureStore> store, std::uintptr_t id, std::string name, std::uint32_t width,
          std::uint32_t height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::uintptr_t id() const { return id_; }
  const std::string& name() const { return name_; }
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }

 private:
  std::shared_ptr<TextureStore> store_;
  std::uintptr_t id_;
  std::string name_;
  std::uint32_t width_;
  std::uint32_t height_;
};

struct FigureTexture {
  std::shared_ptr<const Texture> texture;  // null when the figure was not drawn
  FigureImage figure;
};

// One record per image, in order; a figure without an image gets no
// texture. Textures are named "fig-" and the slug.
std::vector<FigureTexture> upload_figure_textures(const std::shared_ptr<TextureStore>& store,
                                                  std::vector<FigureImage> images);

// Textures of the current OpenGL context: linear filtering, clamped edges,
// no mipmaps. Call on the UI thread only.
std::shared_ptr<TextureStore> opengl_texture_store();

}  // namespace tarnek
