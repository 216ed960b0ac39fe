#pragma once
// Text drawn with a bitmap font (BMFont .fnt and its pages). The widget takes
// the size of its text.
#include "engine/base/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextBMFont : public Widget {
  public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_file; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    Label* getVirtualRenderer() const { return m_label.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "TextBMFont"; }

  protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void syncSize();

    RefPtr<Label> m_label;
    std::string m_text, m_file;
};

}  // namespace engine
