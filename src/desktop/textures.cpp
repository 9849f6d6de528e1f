/*
 * Puts rendered figure images into textures and ties each texture's life to shared ownership.
 * upload_figure_textures() uploads through a TextureStore and wraps the returned id in a Texture,
 * whose destructor hands the id back to the same store. With the OpenGL store, the context must be
 * current both for the upload and when the last holder lets go.
 */
#include "desktop/textures.h"

#include <GL/gl.h>

namespace tarnek {

namespace {

class OpenGlTextures final : public TextureStore {
 public:
  std::uintptr_t upload(const std::string&, const RgbaImage& image) override {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // OpenGL's default minifying filter reads mipmaps; with only level 0 uploaded, the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unpack settings belong to the context, so values left by other drawing code would skew the
    // rows; these describe tightly packed ones.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return id;
  }
  void release(std::uintptr_t id) override {
    const auto texture = static_cast<GLuint>(id);
    glDeleteTextures(1, &texture);
  }
};

}  // namespace

Texture::Texture(std::shared_ptr<TextureStore> store, std::uintptr_t id, std::string name, std::uint32_t width,
                 std::uint32_t height)
    : store_(std::move(store)), id_(id), name_(std::move(name)), width_(width), height_(height) {}

Texture::~Texture() {
  // The Texture shares ownership of the store, so the store still exists here.
  if (store_ != nullptr) store_->release(id_);
}

std::vector<FigureTexture> upload_figure_textures(const std::shared_ptr<TextureStore>& store,
                                                  std::vector<FigureImage> images) {
  std::vector<FigureTexture> out;
  out.reserve(images.size());
  for (FigureImage& image : images) {
    FigureTexture record;
    if (image.image != nullptr && store != nullptr) {
      std::string name = "fig-" + image.slug;
      const std::uintptr_t id = store->upload(name, *image.image);
      record.texture = std::make_shared<Texture>(store, id, std::move(name), image.image->width, image.image->height);
    }
    // Moved last, because the upload and the Texture's size read from image above.
    record.figure = std::move(image);
    out.push_back(std::move(record));
  }
  return out;
}

std::shared_ptr<TextureStore> opengl_texture_store() { return std::make_shared<OpenGlTextures>(); }

}  // namespace tarnek
