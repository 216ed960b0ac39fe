#pragma once
// The plain notice: one message of the message table in a small panel with an OK
// button ("locked", "not enough gems", "no video right now"...). Openers create it,
// show it on the overlay and then pick the message with resetMsg; without one it
// shows the game's thank-you line (message 16). The host's own answers (where a
// shared picture went) are texts of their own, set with resetText.
#include <cstddef>
#include <string>

#include "game/frame/PZUILayer.h"

class NormalTipDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(NormalTipDialog)

    // The message shown when nobody picks one.
    static constexpr int kDefaultMessage = 16;

    void onCreate() override;
    void onBackKeyClick() override;
    void onDialogBackKey() override;
    // Shows the default message.
    void initTipList();
    // Shows message id of the message table; an id the table lacks shows no text.
    void resetMsg(int id);
    void resetText(const std::string& text);
    const std::string& getText() const { return m_Text; }

    // Builds a notice with message id and shows it over everything; nullptr when it
    // could not be built or shown.
    static NormalTipDialog* ShowMessage(int id);
    static NormalTipDialog* ShowText(const std::string& text);

  private:
    static constexpr size_t kLongText = 70;

    void close();

    std::string m_Text;
    float m_FontSize = 0;  // the layout's
    bool m_Closing = false;
};
