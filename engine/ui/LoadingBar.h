/*
 * Holds an image, a percent and a growth side, and combines them in draw, so the setters for
 * percent and side only store a value for the next draw to read.
 */
#pragma once
// A bar that shows a percent (0 to 100) of its picture, growing from the left
// or from the right.
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {

class LoadingBar : public Widget {
  public:
    // Names the side that stays fixed while the bar grows.
    enum class Direction { Left, Right };

    static LoadingBar* create();
    // Starts empty by default, unlike create() without arguments, which leaves the bar full.
    static LoadingBar* create(const std::string& name, float percent = 0,
                              ImageSource source = ImageSource::Frame);
    bool init() override;

    void loadTexture(const std::string& name, ImageSource source = ImageSource::Frame);
    const ImageRef& getRenderFile() const { return m_image.ref(); }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return m_image.isScale9Enabled(); }
    void setCapInsets(const Rect& insets);
    // Turning this on with an image loaded resizes the bar to that image at once.
    void ignoreContentAdaptWithSize(bool ignore) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "LoadingBar"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    ImageRenderer m_image;
    float m_percent = 100;
    Direction m_direction = Direction::Left;
};

}  // namespace engine
