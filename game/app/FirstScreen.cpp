#include "game/app/FirstScreen.h"

#include "engine/base/Log.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZUILayer.h"

namespace {

// Until the loading screen exists the game opens on the sample layout, built by
// the frame: its "@" widgets squash when pressed and say so in the log.
class FrameSampleLayer : public PZUILayer {
public:
    PZ_CREATE_FUNC(FrameSampleLayer)

    void onCreate() override {
        PZFormNode* form = loadFormFile("CCB/Sample.csb", true);
        if (!form) return;
        for (const auto& control : form->getControls()) m_buttonActions[control.first] = kPressSquash;
    }

    void onUIEvent(engine::Ref*, const std::string& name, UITouchType type) override {
        if (type != UITouchType::Ended) return;
        PZAudioHelp::PlayEffect("Sound/Base_Button.ogg", false);
        engine::log("pressed %s", name.c_str());
    }
};

}  // namespace

engine::Node* createFirstScreen() { return FrameSampleLayer::create(); }
