/*
 * Lays text out when something changes and replays the stored result on draw. TrueType text is
 * rasterized whole into one texture, while bitmap fonts and char maps become a list of textured
 * quads. The init functions store the style and load the font, then call relayout, which picks the
 * path by m_kind; setters that affect the layout call it again. Both paths set the content size,
 * and draw relies on the texture, pages and quads they leave behind.
 */
#include "engine/ui/Label.h"

#include <cmath>
#include <map>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/BMFont.h"

namespace engine {

// Results are kept in a function-level map for the rest of the run, keyed by the path exactly as
// given. Failures are kept too, as null pointers.
std::shared_ptr<const BMFontData> loadBMFont(const std::string& fntFile) {
    static std::map<std::string, std::shared_ptr<const BMFontData>> cache;
    auto it = cache.find(fntFile);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const BMFontData> result;
    auto text = FileUtils::instance().readText(fntFile);
    if (!text) {
        log("text: bitmap font %s is missing", fntFile.c_str());
    } else if (auto font = parseBMFont(*text)) {
        result = std::make_shared<BMFontData>(std::move(*font));
    } else {
        log("text: bitmap font %s is malformed", fntFile.c_str());
    }
    // Storing a null result means a missing or malformed font is read and logged once, not again
    // for each label that asks for it.
    cache[fntFile] = result;
    return result;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    Label* label = new (std::nothrow) Label();
    if (!label) return nullptr;
    // Until autorelease is called the label belongs to this function alone, so a failed init
    // deletes it directly.
    if (!label->initWithTTF(text, fontName, fontSize, dimensions, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlign hAlign) {
    Label* label = new (std::nothrow) Label();
    if (!label) return nullptr;
    if (!label->initWithBMFont(fntFile, text, hAlign)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithCharMap(const std::string& pngFile, int itemWidth, int itemHeight,
                                int startChar) {
    Label* label = new (std::nothrow) Label();
    if (!label) return nullptr;
    if (!label->initWithCharMap(pngFile, itemWidth, itemHeight, startChar)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    if (!Node::init()) return false;
    m_kind = Kind::TTF;
    m_text = text;
    m_style.fontName = fontName;
    m_style.fontSize = fontSize;
    m_style.hAlign = hAlign;
    m_style.vAlign = vAlign;
    m_dimensions = dimensions;
    setCascadeOpacityEnabled(true);
    relayout();
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlign hAlign) {
    if (!Node::init()) return false;
    m_kind = Kind::BMFont;
    m_text = text;
    m_fontFile = fntFile;
    m_style.hAlign = hAlign;
    setCascadeOpacityEnabled(true);
    // A missing font does not fail the init: the label still exists, with m_fontOk false and an
    // empty layout.
    m_bmfont = fntFile.empty() ? nullptr : loadBMFont(fntFile);
    if (m_bmfont) {
        // The page names in the font data are joined to the folder of the .fnt file.
        std::string dir = FileUtils::directoryOf(fntFile);
        bool pagesOk = true;
        for (const auto& page : m_bmfont->pages) {
            Texture* t = TextureCache::instance().addImage(dir + page);
            // One missing page makes the whole font unusable. The layout and draw code therefore
            // use page textures without a null check.
            pagesOk = pagesOk && t;
            // Pushed even when null, so that an index into m_pages stays equal to the glyph's page
            // number.
            m_pages.emplace_back(t);
        }
        m_fontOk = pagesOk;
    }
    relayout();
    return true;
}

bool Label::initWithCharMap(const std::string& pngFile, int itemWidth, int itemHeight,
                            int startChar) {
    if (!Node::init()) return false;
    m_kind = Kind::CharMap;
    m_fontFile = pngFile;
    // Negative cell sizes become 0 and then fail the check below.
    m_itemWidth = std::max(0, itemWidth);
    m_itemHeight = std::max(0, itemHeight);
    m_startChar = startChar;
    setCascadeOpacityEnabled(true);
    // m_fontOk can become true only with both cell sizes above 0, which layoutBitmap needs because
    // it divides by them.
    if (!pngFile.empty() && m_itemWidth > 0 && m_itemHeight > 0) {
        m_texture = TextureCache::instance().addImage(pngFile);
        m_fontOk = m_texture != nullptr;
    } else if (!pngFile.empty()) {
        log("text: char map %s has no cell size", pngFile.c_str());
    }
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == m_style.color) return;
    m_style.color = color;
    // For TrueType the colour is part of the rasterized pixels, so the text has to be rendered
    // again. The other kinds just remember the value.
    if (m_kind == Kind::TTF) relayout();
}

void Label::enableOutline(const Color4B& color, int size) {
    m_style.outlineColor = color;
    // The outline is limited to 0 to 64, and 0 means no outline.
    m_style.outlineSize = std::clamp(size, 0, 64);
    if (m_kind == Kind::TTF) relayout();
}

void Label::disableOutline() {
    // Passes the current colour back in, so it is still stored when an outline is enabled later.
    enableOutline(m_style.outlineColor, 0);
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == m_style.fontName) return;
    m_style.fontName = fontName;
    if (m_kind == Kind::TTF) relayout();
}

void Label::setFontSize(float size) {
    if (size == m_style.fontSize) return;
    m_style.fontSize = size;
    if (m_kind == Kind::TTF) relayout();
}

void Label::setHorizontalAlignment(TextHAlign align) {
    if (align == m_style.hAlign) return;
    m_style.hAlign = align;
    relayout();
}

void Label::setVerticalAlignment(TextVAlign align) {
    if (align == m_style.vAlign) return;
    m_style.vAlign = align;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, which means no limit on that axis.
    Size d(std::max(0.0f, width), std::max(0.0f, height));
    if (d == m_dimensions) return;
    m_dimensions = d;
    relayout();
}

void Label::relayout() {
    // Quads from the previous text must go first, since layoutBitmap appends and can return early.
    m_glyphs.clear();
    if (m_kind == Kind::TTF) {
        layoutTTF();
    } else {
        layoutBitmap();
    }
}

void Label::layoutTTF() {
    m_style.wrapWidth = m_dimensions.width;
    // A fixed box needs both dimensions. With 200 x 0 the box stays empty and 200 serves only as
    // the wrap width.
    m_style.boxSize = (m_dimensions.width > 0 && m_dimensions.height > 0) ? m_dimensions : Size();
    float scale = textPixelScale();
    TextBitmap bitmap;
    m_fontOk = rasterizeText(m_text, m_style, scale, bitmap);
    if (!m_fontOk || bitmap.width <= 0 || bitmap.height <= 0) {
        m_texture = nullptr;
        // With nothing to show, a label with a fixed box still keeps that box as its size.
        Size box = m_style.boxSize;
        setContentSize(box);
        return;
    }
    // The texture is updated in place only when this label holds the sole reference. If something
    // else holds it too, a new one is created so that the other holder's picture does not change.
    if (m_texture && m_texture->referenceCount() == 1) {
        m_texture->updatePixels(bitmap.width, bitmap.height, bitmap.rgba.data());
    } else {
        m_texture = Texture::createWithPixels(bitmap.width, bitmap.height, bitmap.rgba.data());
    }
    if (m_style.boxSize.width > 0) {
        setContentSize(m_style.boxSize);
    } else {
        // The bitmap is in pixels and the node in layout units: 300 pixels at scale 2 give a width
        // of 150.
        setContentSize(Size(bitmap.width / scale, bitmap.height / scale));
    }
}

void Label::layoutBitmap() {
    std::vector<uint32_t> codes = decodeUtf8(m_text);
    if (m_kind == Kind::CharMap) {
        if (!m_fontOk) {
            setContentSize(Size());
            return;
        }
        int tw = m_texture->pixelsWide(), th = m_texture->pixelsHigh();
        int cols = std::max(1, tw / m_itemWidth), rows = std::max(1, th / m_itemHeight);
        float x = 0;
        for (uint32_t code : codes) {
            // Signed arithmetic lets codes below m_startChar come out negative and be skipped,
            // where unsigned values would wrap round.
            long idx = long(code) - m_startChar;
            if (idx >= 0 && idx < long(cols) * rows) {
                // Cells are numbered row by row from the top left. With m_startChar 48, 4 columns
                // and code 53, idx is 5, which is column 1 of row 1.
                int cx = int(idx % cols) * m_itemWidth, cy = int(idx / cols) * m_itemHeight;
                GlyphQuad g;
                g.dst = Rect(x, 0, float(m_itemWidth), float(m_itemHeight));
                // Dividing by the float conversion of cx keeps the fraction; integer division
                // would give 0 for nearly every cell.
                float u0 = float(cx) / tw, u1 = float(cx + m_itemWidth) / tw;
                float v0 = float(cy) / th, v1 = float(cy + m_itemHeight) / th;
                // v grows downwards in the picture while y grows upwards in the node, so the
                // bottom corners take v1.
                g.uv[0] = {u0, v1};
                g.uv[1] = {u1, v1};
                g.uv[2] = {u0, v0};
                g.uv[3] = {u1, v0};
                m_glyphs.push_back(g);
            }
            // Characters outside the picture also advance, leaving a blank cell. A line break is
            // no exception: char-map text is a single row.
            x += float(m_itemWidth);
        }
        setContentSize(codes.empty() ? Size() : Size(x, float(m_itemHeight)));
        return;
    }

    if (!m_fontOk || !m_bmfont) {
        setContentSize(Size());
        return;
    }
    const BMFontData& font = *m_bmfont;
    // Lines first, to know the widths for alignment.
    std::vector<std::vector<uint32_t>> lines(1);
    // The list starts with one empty line, so text without a break still yields a line. Carriage
    // returns are dropped, which makes "\r\n" count as one break.
    for (uint32_t c : codes) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back().push_back(c);
        }
    }
    std::vector<float> widths;
    float maxW = 0;
    for (const auto& line : lines) {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (const BMFontGlyph* g = font.glyph(line[i])) w += g->xadvance;
            // Kerning belongs to a pair, so the last character of a line gets none.
            if (i + 1 < line.size()) w += font.kerning(line[i], line[i + 1]);
        }
        widths.push_back(w);
        maxW = std::max(maxW, w);
    }
    // Empty text has height 0 although the list holds one line.
    float height = codes.empty() ? 0 : float(lines.size() * font.lineHeight);
    for (size_t li = 0; li < lines.size(); ++li) {
        float x = 0;
        if (m_style.hAlign == TextHAlign::Center) x = (maxW - widths[li]) / 2;
        if (m_style.hAlign == TextHAlign::Right) x = maxW - widths[li];
        float top = float(li * font.lineHeight);
        const auto& line = lines[li];
        for (size_t i = 0; i < line.size(); ++i) {
            const BMFontGlyph* g = font.glyph(line[i]);
            if (!g) continue;
            // Glyphs without a picture area, such as a typical space, add no quad but still
            // advance x below. The page check keeps the index inside m_pages, here and later in
            // draw.
            if (g->width > 0 && g->height > 0 && g->page >= 0 && size_t(g->page) < m_pages.size()) {
                Texture* tex = m_pages[g->page].get();
                float tw = float(tex->pixelsWide()), th = float(tex->pixelsHigh());
                GlyphQuad q;
                q.page = g->page;
                // Font offsets run down from the top of the line, while node y runs up from the
                // bottom. With height 40, top 20, yoffset 3 and glyph height 12, the quad's lower
                // edge is at 40 - 35 = 5.
                q.dst = Rect(x + g->xoffset, height - (top + g->yoffset + g->height),
                             float(g->width), float(g->height));
                float u0 = g->x / tw, u1 = (g->x + g->width) / tw;
                float v0 = g->y / th, v1 = (g->y + g->height) / th;
                q.uv[0] = {u0, v1};
                q.uv[1] = {u1, v1};
                q.uv[2] = {u0, v0};
                q.uv[3] = {u1, v0};
                m_glyphs.push_back(q);
            }
            x += g->xadvance;
            if (i + 1 < line.size()) x += font.kerning(line[i], line[i + 1]);
        }
    }
    setContentSize(codes.empty() ? Size() : Size(maxW, height));
}

void Label::draw(Renderer& renderer, const AffineTransform& t) {
    Color3B c = getDisplayedColor();
    // The node's tint and opacity go into every vertex, so changing them needs no new layout.
    Color4B color(c.r, c.g, c.b, getDisplayedOpacity());
    if (color.a == 0) return;
    if (m_kind == Kind::TTF) {
        if (!m_texture) return;
        Size s = getContentSize();
        float scale = textPixelScale();
        // Undoes the pixel scale used when the text was rasterized, so the quad is measured in
        // node units.
        float w = m_texture->pixelsWide() / scale, h = m_texture->pixelsHigh() / scale;
        // A fixed box is the bitmap's size; otherwise the bitmap is the content.
        float y0 = s.height - h;
        // The first bitmap row is the top of the text, hence v = 1 at the lower corners and 0 at
        // the upper ones.
        Vertex quad[4] = {{t.apply({0, y0}), {0, 1}, color},
                          {t.apply({w, y0}), {1, 1}, color},
                          {t.apply({0, y0 + h}), {0, 0}, color},
                          {t.apply({w, y0 + h}), {1, 0}, color}};
        renderer.drawQuad(m_texture.get(), BlendMode::Normal, quad);
        return;
    }
    for (const auto& g : m_glyphs) {
        // A char map has a single picture, whereas each bitmap-font glyph names its own page.
        Texture* tex = m_kind == Kind::CharMap ? m_texture.get() : m_pages[g.page].get();
        Vertex quad[4] = {{t.apply({g.dst.minX(), g.dst.minY()}), g.uv[0], color},
                          {t.apply({g.dst.maxX(), g.dst.minY()}), g.uv[1], color},
                          {t.apply({g.dst.minX(), g.dst.maxY()}), g.uv[2], color},
                          {t.apply({g.dst.maxX(), g.dst.maxY()}), g.uv[3], color}};
        renderer.drawQuad(tex, BlendMode::Normal, quad);
    }
}

}  // namespace engine
