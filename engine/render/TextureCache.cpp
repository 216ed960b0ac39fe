/*
 * Keeps one shared texture per image, filed under its full path. Adding, finding and removing by
 * path go through keyFor(), so spellings that resolve to the same file meet at one entry. The map
 * holds a reference to each texture until it is removed.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

// A path that does not resolve serves as its own key, which lets addTexture() file pictures under
// names that are not files.
std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::instance().fullPathFor(path);
    return full.empty() ? path : full;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string key = keyFor(path);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second.get();
    auto bytes = FileUtils::instance().readBytes(path);
    // Failures are not remembered, so a later call tries the file again.
    if (!bytes) {
        log("TextureCache: image not found: %s", path.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithImageData(*bytes, path);
    if (!texture) return nullptr;  // createWithImageData logged the reason
    texture->setPath(key);
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    m_textures[keyFor(key)] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = m_textures.find(keyFor(path));
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    // The whole map is searched because one texture may be filed under several keys.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.get() == texture)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    m_textures.erase(keyFor(path));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means this entry is the sole holder; a sprite frame using the texture
        // raises it.
        if (it->second->referenceCount() == 1)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

}  // namespace engine
