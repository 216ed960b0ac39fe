#pragma once
// A text node: TrueType text rendered into one texture, bitmap-font text (BMFont
// .fnt with its page pictures) or char-map text (a picture of fixed cells).
// A font that cannot be loaded logs a line and leaves an empty label.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

struct BMFontData;

class Label : public Node {
  public:
    enum class Kind { TTF, BMFont, CharMap };

    // fontName: a font file or a fontconfig pattern; "" = the game font.
    // dimensions 0 x 0 fit the text; a width alone wraps at it.
    static Label* createWithTTF(const std::string& text, const std::string& fontName,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlign hAlign = TextHAlign::Left,
                                TextVAlign vAlign = TextVAlign::Top);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlign hAlign = TextHAlign::Left);
    static Label* createWithCharMap(const std::string& pngFile, int itemWidth, int itemHeight,
                                    int startChar);

    bool initWithTTF(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlign hAlign);
    bool initWithCharMap(const std::string& pngFile, int itemWidth, int itemHeight, int startChar);

    Kind getKind() const { return m_kind; }
    // False when the font or picture could not be loaded (the label draws nothing).
    bool hasFont() const { return m_fontOk; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    // TrueType styling (bitmap kinds tint with the node colour instead).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_style.color; }
    void enableOutline(const Color4B& color, int size);
    void disableOutline();
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_style.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setHorizontalAlignment(TextHAlign align);
    void setVerticalAlignment(TextVAlign align);
    TextHAlign getHorizontalAlignment() const { return m_style.hAlign; }
    TextVAlign getVerticalAlignment() const { return m_style.vAlign; }
    // 0 x 0 = fit the text; a width only = wrap at that width.
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    const TextStyle& getStyle() const { return m_style; }

    // The file the bitmap kinds were made from.
    const std::string& getFontFile() const { return m_fontFile; }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }
    int getStartChar() const { return m_startChar; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Quads the last layout produced (for tests): one for TrueType, one per glyph otherwise.
    size_t quadCount() const { return m_kind == Kind::TTF ? (m_texture ? 1 : 0) : m_glyphs.size(); }
    Texture* getTexture() const { return m_texture.get(); }

  private:
    struct GlyphQuad {
        Rect dst;    // in node space
        Vec2 uv[4];  // bl, br, tl, tr
        int page = 0;
    };
    void relayout();
    void layoutTTF();
    void layoutBitmap();

    Kind m_kind = Kind::TTF;
    std::string m_text;
    TextStyle m_style;
    Size m_dimensions;
    bool m_fontOk = false;

    RefPtr<Texture> m_texture;  // TrueType text, or the char-map picture
    std::string m_fontFile;
    std::shared_ptr<const BMFontData> m_bmfont;
    std::vector<RefPtr<Texture>> m_pages;
    int m_itemWidth = 0, m_itemHeight = 0, m_startChar = 0;
    std::vector<GlyphQuad> m_glyphs;
};

// The parsed font for a .fnt path (cached); null (and a log line) when unusable.
std::shared_ptr<const BMFontData> loadBMFont(const std::string& fntFile);

}  // namespace engine
