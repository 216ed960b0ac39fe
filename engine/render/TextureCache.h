#pragma once
// Textures loaded from image files (PNG, JPEG), kept by full path so each file is
// decoded once. A missing or undecodable file logs one line and gives nullptr.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& instance();

    // The texture for an image path (searched in the resource paths); cached.
    Texture* addImage(const std::string& path);
    // Keeps `texture` under `key` (replacing what was there).
    void addTexture(const std::string& key, Texture* texture);
    // Only what is cached already; never loads.
    Texture* getTextureForKey(const std::string& path) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    // Drops the textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return m_textures.size(); }

  private:
    std::string keyFor(const std::string& path) const;
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
};

}  // namespace engine
