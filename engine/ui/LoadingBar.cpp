/*
 * Draws a fraction of one image as a progress bar. Loading an image can also set the widget's
 * size, as long as m_ignoreSize is on. The percent and direction are plain state that draw turns
 * into geometry, either by cutting the image or, with nine-slicing, by drawing it narrower.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar* LoadingBar::create() {
    return createAutoreleased<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& name, float percent, ImageSource source) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(name, source);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    // The bar takes the image's size until nine-slicing or ignoreContentAdaptWithSize(false) ends
    // that.
    m_ignoreSize = true;
    return true;
}

void LoadingBar::loadTexture(const std::string& name, ImageSource source) {
    if (name.empty()) {
        // An empty name drops the image but leaves the content size as it was.
        m_image.clear();
        return;
    }
    m_image.load(ImageRef{name, source});
    if (m_ignoreSize && m_image.hasImage()) setContentSize(m_image.originalSize());
}

void LoadingBar::setPercent(float percent) {
    // clamp would let NaN through, so non-finite input becomes 0 first.
    if (!std::isfinite(percent)) percent = 0;
    m_percent = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setScale9Enabled(bool on) {
    m_image.setScale9Enabled(on);
    // A stretched bar needs a size of its own. Turning nine-slicing off does not bring the image's
    // size back.
    if (on) m_ignoreSize = false;
}

void LoadingBar::setCapInsets(const Rect& insets) {
    m_image.setCapInsets(insets.origin.x, insets.origin.y, insets.size.width, insets.size.height);
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore && m_image.hasImage()) setContentSize(m_image.originalSize());
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& t) {
    float f = m_percent / 100.0f;
    if (f <= 0) return;
    const Size& s = getContentSize();
    Color4B color = widgetDrawColor(this);
    if (m_image.isScale9Enabled()) {
        // A nine-sliced bar keeps its round ends: it is drawn shorter, not cut.
        float w = s.width * f;
        // A bar growing from the right keeps its right edge fixed: at 30 percent of width 200 it
        // is 60 wide and shifted by 140.
        AffineTransform shifted =
            m_direction == Direction::Left ? t : t * AffineTransform::translation(s.width - w, 0);
        m_image.draw(renderer, shifted, Size(w, s.height), color);
        return;
    }
    // The kept part is given in fractions of the image: 30 percent from the right is x 0.7, width
    // 0.3.
    Rect keep = m_direction == Direction::Left ? Rect(0, 0, f, 1) : Rect(1 - f, 0, f, 1);
    m_image.draw(renderer, t, s, color, keep);
}

Widget* LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const LoadingBar*>(model)) {
        m_image = m->m_image;
        m_percent = m->m_percent;
        m_direction = m->m_direction;
    }
}

}  // namespace engine
