/*
 * Drives the running game by tapping widgets by name, letting game time pass after a tap, and then
 * reading the game's own state to see whether the tap worked. PZGameManager's node list is the
 * screen stack, with its back as the top; minigames are tracked by the Director's scene count
 * instead. The steps chain: playToTitle, then titleToHub, then openRoom, which refuses to start
 * unless the hub is on top, so backToHub belongs between two rooms.
 */
#include "bench/support/ScreenWalk.h"

#include "engine/scene/Director.h"
#include "game/frame/PZGameManager.h"
#include "game/screens/HuWaiLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/screens/ScreenLinks.h"
#include "game/state/PZGameData.h"

namespace bench {

const std::vector<RoomDoor>& allRoomDoors() {
    static const std::vector<RoomDoor> doors = {
        {"living", "@Image_KeTing", 2, GameScene_KeTing},
        {"dining", "@Image_CanTing", 2, GameScene_CanTing},
        {"bedroom", "@Image_WoShi", 2, GameScene_WoShi},
        {"bathroom", "@Image_WeiShengJian", 2, GameScene_WeiShengJian1},
        {"dressing", "@Image_HuanYiJian", 2, GameScene_HuanYiJian},
        {"hospital", "@Panel_YiYuan", 4, GameScene_YiYuan},
    };
    return doors;
}

// The pointer aims into the static table and stays valid for the whole run. An unknown name gives
// null, and memory_walk dereferences the result for "living" and "dining" unchecked, so those two
// names must stay.
const RoomDoor* roomDoor(const std::string& name) {
    for (const RoomDoor& door : allRoomDoors())
        if (door.name == name) return &door;
    return nullptr;
}

size_t screenCount() {
    PZGameManager* manager = PZGameManager::Instance();
    return manager ? manager->getNodeList().size() : 0;
}

namespace {
template <class T>
T* topScreen() {
    PZGameManager* manager = PZGameManager::Instance();
    if (!manager || manager->getNodeList().empty()) return nullptr;
    return dynamic_cast<T*>(manager->getNodeList().back());
}

bool hubOnTop() {
    // Without the first test, a missing hub would compare null with null and count as being on
    // top.
    return HuWaiLayer::m_Instance && topScreen<HuWaiLayer>() == HuWaiLayer::m_Instance;
}

// Walks the hub's pages with its arrows until `page` shows.
bool turnHubTo(desktop::GameDriver& driver, int page) {
    // From page 0 to page 2 this taps right twice and returns on the third pass. The hub is looked
    // up afresh each time because game code runs during the tap and the wait.
    for (int step = 0; step < 8 && HuWaiLayer::m_Instance; ++step) {
        int now = HuWaiLayer::m_Instance->getPage();
        if (now == page) return true;
        if (!driver.tap(now < page ? "@Button_Right" : "@Button_Left")) return false;
        driver.advance(0.3);
    }
    return HuWaiLayer::m_Instance && HuWaiLayer::m_Instance->getPage() == page;
}
}  // namespace

bool playToTitle(desktop::GameDriver& driver) {
    for (int frame = 0; frame < 1800; ++frame) {
        if (topScreen<LoginLayer>() && driver.isShown("@Panel_Start")) return true;
        driver.frames(1);
    }
    return false;
}

bool titleToHub(desktop::GameDriver& driver) {
    PZGameData* game = PZGameData::getInstance();
    game->setNeedGuideEnd();
    game->setLastScene(GameScene_HuWai);
    // A first start opens the day's check-in over the title: closed, as a player would.
    driver.advance(0.4);
    if (driver.isShown("@Panel_Item_7")) driver.tap("@Button_Close");
    driver.advance(0.4);
    if (!driver.tap("@Panel_Start")) return false;
    driver.advance(0.5);
    return hubOnTop();
}

bool openRoom(desktop::GameDriver& driver, const RoomDoor& door) {
    if (!hubOnTop() || !turnHubTo(driver, door.page)) return false;
    size_t before = screenCount();
    if (!driver.tap(door.window)) return false;
    driver.advance(0.3);
    // Success means the stack grew, so a tap that lands but opens nothing still returns false.
    return screenCount() > before;
}

bool backToHub(desktop::GameDriver& driver) {
    if (hubOnTop()) return true;
    if (!driver.tap("@Button_Home")) return false;
    driver.advance(0.3);
    return hubOnTop();
}

bool visitMinigame(desktop::GameDriver& driver, int smallGameType, double seconds) {
    engine::Director* director = engine::Director::getInstance();
    size_t scenes = director->getSceneCount();
    if (!ScreenLinks::LoadingSmallGame(smallGameType)) return false;
    driver.advance(seconds);
    // Out the way a player leaves: pause, then home (the back key where neither shows,
    // e.g. over a tutorial).
    for (int press = 0; press < 8 && director->getSceneCount() > scenes; ++press) {
        // Home is tested before pause, so once the pause panel shows its home button the next pass
        // leaves the game instead of tapping pause again.
        if (driver.isShown("@Button_Home"))
            driver.tap("@Button_Home");
        else if (driver.isShown("@Button_Pause"))
            driver.tap("@Button_Pause");
        else
            driver.back();
        driver.advance(0.5);
    }
    return director->getSceneCount() == scenes;
}

}  // namespace bench
