#pragma once
// Effect files may carry their picture inline: base64 text of the image bytes,
// usually gzip'd (sometimes zlib-wrapped or plain). These helpers undo that.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Texture;

// Standard base64 (whitespace ignored, padding optional); nullopt on a bad character.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text);
// gzip or zlib streams inflated; any other bytes are returned unchanged.
// nullopt when a compressed stream is broken or inflates past `maxBytes`.
std::optional<std::vector<uint8_t>> inflateIfCompressed(const std::vector<uint8_t>& bytes,
                                                        size_t maxBytes = 16u << 20);
// The texture from an inline picture; nullptr (and a log line naming `what`) when
// the text does not hold an image.
Texture* textureFromEmbeddedImage(const std::string& base64, const std::string& what);

}  // namespace engine
