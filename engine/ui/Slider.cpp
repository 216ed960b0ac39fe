/*
 * Turns touches on the bar into a whole percent and draws that percent as a progress picture with
 * a ball on it. A touch accepted by the base Widget handler reaches setPercentFromWorld, which
 * stores the new percent and tells the listener. setPercent stores a value without telling anyone.
 * Drawing and hit testing both place the ball from m_percent and the content size, so it is picked
 * up where it is drawn.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/input/Touch.h"

namespace engine {
namespace {

void loadOrClear(ImageRenderer& r, const std::string& name, ImageSource source) {
    if (name.empty()) {
        r.clear();
    } else {
        r.load(ImageRef{name, source});
    }
}

}  // namespace

Slider* Slider::create() {
    return createAutoreleased<Slider>();
}

bool Slider::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& name, ImageSource source) {
    loadOrClear(m_bar, name, source);
    // Only the bar picture sets the widget's size; with no bar picture loaded the size stays as it
    // was.
    if (m_ignoreSize && m_bar.hasImage()) setContentSize(m_bar.originalSize());
}

void Slider::loadProgressBarTexture(const std::string& name, ImageSource source) {
    loadOrClear(m_progress, name, source);
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, ImageSource source) {
    loadOrClear(m_ball, normal, source);
    loadOrClear(m_ballPressed, pressed, source);
    loadOrClear(m_ballDisabled, disabled, source);
}

void Slider::setScale9Enabled(bool on) {
    m_bar.setScale9Enabled(on);
    m_progress.setScale9Enabled(on);
    // A stretched bar needs a size of its own, so later bar loads must not resize the widget.
    // Turning scale9 off does not bring the automatic size back.
    if (on) m_ignoreSize = false;
}

void Slider::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, 100);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) return true;
    // The ball may stand out of the bar.
    Size ball = m_ball.originalSize();
    Vec2 p = convertToNodeSpace(worldPoint);
    // On a bar 200 wide at 25 percent the ball's centre is x = 50, so a ball 40 wide is hit from
    // 30 to 70.
    float cx = getContentSize().width * m_percent / 100.0f, cy = getContentSize().height / 2;
    return std::fabs(p.x - cx) <= ball.width / 2 && std::fabs(p.y - cy) <= ball.height / 2;
}

void Slider::setPercentFromWorld(const Vec2& worldPoint) {
    float w = getContentSize().width;
    // A widget without a width has no scale to divide by, so the percent stays.
    if (w <= 0) return;
    Vec2 p = convertToNodeSpace(worldPoint);
    // Points beyond either end clamp to 0 or 100. On a bar 200 wide, x = 51.2 gives 25.6, which
    // rounds to 26.
    int percent = int(std::lround(std::clamp(p.x / w, 0.0f, 1.0f) * 100));
    if (percent == m_percent) return;
    // Stored before the call, so the listener already reads the new value from getPercent.
    m_percent = percent;
    if (m_eventCallback) m_eventCallback(this, EventType::PercentChanged);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    setPercentFromWorld(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    // The listener may drop the last other reference to the slider; this one keeps it alive for
    // the calls that follow.
    RefPtr<Widget> self(this);
    setPercentFromWorld(touch->getLocation());
    Widget::onTouchMoved(touch, event);
    // Dragging the ball off the bar still counts as holding it.
    setHighlighted(true);
}

void Slider::draw(Renderer& renderer, const AffineTransform& t) {
    const Size& s = getContentSize();
    Color4B color = widgetDrawColor(this);
    m_bar.draw(renderer, t, s, color);
    float f = m_percent / 100.0f;
    // A scale9 progress picture is resized to the filled width, while a plain one keeps the full
    // size and gets the filled part as a rectangle. At 25 percent of 200 that is a width of 50
    // against Rect(0, 0, 0.25, 1).
    if (m_progress.isScale9Enabled()) {
        m_progress.draw(renderer, t, Size(s.width * f, s.height), color);
    } else {
        m_progress.draw(renderer, t, s, color, Rect(0, 0, f, 1));
    }
    const ImageRenderer* ball = &m_ball;
    // The disabled look wins over the pressed one, and a picture that is not loaded falls through
    // to the next choice.
    bool disabled = !m_enabled || !m_bright;
    if (disabled && m_ballDisabled.hasImage())
        ball = &m_ballDisabled;
    else if (m_highlighted && m_ballPressed.hasImage())
        ball = &m_ballPressed;
    Size bs = ball->originalSize();
    // The ball is centred on the end of the filled part, so at 0 and 100 percent half of it stands
    // outside the bar.
    AffineTransform at =
        t * AffineTransform::translation(s.width * f - bs.width / 2, s.height / 2 - bs.height / 2);
    ball->draw(renderer, at, bs, color);
}

Widget* Slider::createCloneInstance() const {
    return Slider::create();
}

void Slider::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Slider*>(model);
    if (!m) return;
    m_bar = m->m_bar;
    m_progress = m->m_progress;
    m_ball = m->m_ball;
    m_ballPressed = m->m_ballPressed;
    m_ballDisabled = m->m_ballDisabled;
    m_percent = m->m_percent;
    m_eventCallback = m->m_eventCallback;
}

}  // namespace engine
