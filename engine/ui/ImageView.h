#pragma once
// A picture widget: a sprite frame or an image file, at its own size or
// stretched (or nine-sliced) to the widget's size.
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& name, ImageSource source = ImageSource::Frame);
    bool init() override;

    // A missing picture leaves the view empty (the caches log it).
    void loadTexture(const std::string& name, ImageSource source = ImageSource::Frame);
    const ImageRef& getRenderFile() const { return m_image.ref(); }
    bool hasImage() const { return m_image.hasImage(); }
    Size getImageSize() const { return m_image.originalSize(); }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return m_image.isScale9Enabled(); }
    // origin = (left, top) caps, size = (right, bottom) caps.
    void setCapInsets(const Rect& insets);

    // true (the default): the widget takes the picture's size.
    void ignoreContentAdaptWithSize(bool ignore) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "ImageView"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void adaptSize();

    ImageRenderer m_image;
};

}  // namespace engine
