/*
 * Tears down the game's singletons and the engine's caches in a fixed sequence. Game objects and
 * saved data are released first, then the audio and write path helpers are reset, and the engine
 * caches are emptied last.
 */
#include "game/app/GameShutdown.h"

#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/minigames/Game_SelectGame.h"
#include "game/state/PZGameData.h"
#include "game/state/PZSQLiteData.h"

void ReleaseGameSingletons() {
    Game_SelectGame::ResetArea();
    DogSpine::Release();
    PZGameData::Release();
    PZGameManager::Release();
    PZSQLiteData::Release();
    PZNotificationCenter::purgeNotification();
    PZAudioHelp::ResetForTests();
    PZEngineHelper::ResetWritePathForTests();
    // These caches are emptied from skeletons and animations down to the textures, after the game
    // objects above have been released.
    engine::SkeletonAnimation::purgeCache();
    engine::AnimationCache::instance().removeAll();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
}
