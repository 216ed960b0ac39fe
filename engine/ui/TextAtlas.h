#pragma once
// Text drawn from a char-map picture of fixed cells (numbers on the status bar,
// prices). The widget takes the size of its text.
#include "engine/base/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextAtlas : public Widget {
  public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startChar);
    bool init() override;

    // startChar: the character of the first cell (its first byte).
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const;
    const std::string& getCharMapFile() const { return m_file; }
    Label* getVirtualRenderer() const { return m_label.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "TextAtlas"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void syncSize();

    RefPtr<Label> m_label;
    std::string m_text, m_file, m_startChar;
    int m_itemWidth = 0, m_itemHeight = 0;
};

}  // namespace engine
