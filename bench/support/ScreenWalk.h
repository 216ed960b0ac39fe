#pragma once
// Takes the real game, booted headless through desktop::GameDriver, from screen to
// screen the way a player would: the title, the hub, each room through its window
// on the hub and back with the home button, and each minigame once they exist.
// Shared by the frame benchmarks and the memory walk.
#include <string>
#include <vector>

#include "desktop/GameDriver.h"

namespace bench {

struct RoomDoor {
    std::string name;    // for the printed figures, e.g. "living"
    std::string window;  // the hub's widget that opens it
    int page = 2;        // the hub page it stands on
    int scene = 0;       // its GameScene value
};

// Every room the hub has a window for, in the order of the house.
const std::vector<RoomDoor>& allRoomDoors();
const RoomDoor* roomDoor(const std::string& name);

// Plays frames until the title screen takes taps; false after 30 s of game time.
bool playToTitle(desktop::GameDriver& driver);
// From the title to the hub, with the tutorial done and the hub as the last scene
// (so no room opens over it on the way in).
bool titleToHub(desktop::GameDriver& driver);
// From the hub through a room's window: false when the room is not built yet.
bool openRoom(desktop::GameDriver& driver, const RoomDoor& door);
// From a room back to the hub with the status bar's home button.
bool backToHub(desktop::GameDriver& driver);
// Opens a minigame (a SmallGameType value) and comes back to the hub with the back
// key, or its pause panel's home button; false while that game does not exist.
bool visitMinigame(desktop::GameDriver& driver, int smallGameType, double seconds);
// The number of screens on the stack (the hub at the bottom, rooms over it).
size_t screenCount();

}  // namespace bench
