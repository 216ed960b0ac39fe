/*
 * Hands all picture work to one ImageRenderer and decides when the widget's content size follows
 * the picture. Loading a picture or changing the ignore flag ends in adaptSize, which copies the
 * picture's original size as long as m_ignoreSize is set. With the flag off, the content size
 * stays as it was and is passed to the renderer at draw time.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView* ImageView::create() {
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& name, ImageSource source) {
    ImageView* view = create();
    if (view) view->loadTexture(name, source);
    return view;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    m_ignoreSize = true;
    return true;
}

void ImageView::adaptSize() {
    if (m_ignoreSize && m_image.hasImage()) setContentSize(m_image.originalSize());
}

void ImageView::loadTexture(const std::string& name, ImageSource source) {
    if (name.empty()) {
        // An empty name drops the picture but leaves the content size untouched.
        m_image.clear();
        return;
    }
    m_image.load(ImageRef{name, source});
    adaptSize();
}

void ImageView::setScale9Enabled(bool on) {
    m_image.setScale9Enabled(on);
    // Later loads must not overwrite a size chosen for the stretched picture. Passing false does
    // not set the flag again.
    if (on) m_ignoreSize = false;
}

void ImageView::setCapInsets(const Rect& insets) {
    m_image.setCapInsets(insets.origin.x, insets.origin.y, insets.size.width, insets.size.height);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void ImageView::draw(Renderer& renderer, const AffineTransform& t) {
    m_image.setFlipped(m_flipX, m_flipY);
    m_image.draw(renderer, t, getContentSize(), widgetDrawColor(this));
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const ImageView*>(model)) m_image = m->m_image;
}

}  // namespace engine
