#pragma once
// The minigame hall: five game cards, a close button and the dog popping in to say
// hello. Its static half runs the whole minigame area on the engine's scene stack:
// every minigame screen is a scene of its own pushed over the home scene, which stays
// alive (paused) underneath and learns through "exit_from_smallgame" that the player
// is back.
#include <string>
#include <vector>

#include "game/frame/PZUILayer.h"

namespace engine {
class Scene;
class SkeletonAnimation;
}  // namespace engine

class Game_SelectGame : public PZUILayer {
  public:
    PZ_CREATE_FUNC(Game_SelectGame)

    // --- the area ---
    // Counted scenes on the stack: the hall and running games (loading screens are
    // not counted). 0 outside the area.
    static int SceneNumber;
    // Shows the loading screen, then the hall (SmallGame_Select) or a game. A type
    // without a game answers at once with the coming-soon notice instead; false then
    // (and when nothing could be shown).
    static bool LoadingGame(int smallGameType);
    // Wraps the node in a new scene and pushes it; counted unless `uncounted`.
    static void PushSmallGameScene(engine::Node* node, bool uncounted);
    // Pops the top minigame scene (never a home scene). A counted pop that empties
    // the area posts "exit_from_smallgame" and drops the sound table; otherwise the
    // hall's music plays again.
    static void PopSmallGameScene(bool uncounted);
    // Minigame scenes on the stack, loading screens included.
    static int GetSceneCount() { return static_cast<int>(m_Scenes.size()); }
    static bool IsAreaOpen() { return !m_Scenes.empty(); }
    // The topmost minigame scene (it may not be running until the next frame), or nullptr.
    static engine::Scene* GetTopScene() {
        return m_Scenes.empty() ? nullptr : m_Scenes.back().get();
    }
    // Shows a notice over wherever the player is: the top minigame scene, else the
    // home screens' overlay. False (and nothing happens) for nullptr. While the area is
    // open PZGameManager::ShowOnTop comes here too.
    static bool ShowNotice(engine::Node* dialog);
    // The notice for a game that does not exist yet.
    static void ShowComingSoon();
    // Drops every minigame scene and the sound table without posting anything (the
    // game is shutting down).
    static void ResetArea();

    // --- the hall ---
    void onCreate() override;
    void onBackKeyClick() override;
    void onEntered() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void addDogSpine();
    engine::SkeletonAnimation* getDog() const { return m_Dog; }
    int getIntroPhase() const { return m_IntroPhase; }

  private:
    void onDogComplete();
    void openGame(int smallGameType);
    void close();

    engine::SkeletonAnimation* m_Dog = nullptr;  // child of "@Panel_Dog"
    int m_IntroPhase = 0;
    bool m_Leaving = false;
    bool m_Opening = false;      // a card's loading screen is on its way
    bool m_NoticeAtKey = false;  // a notice was over the hall when back was pressed

    static std::vector<engine::RefPtr<engine::Scene>> m_Scenes;  // bottom first
};
