/*
 * Builds an animated picture-book scene from shapes painted by DemoArt, a sample skeleton, and
 * whatever sheet art, fonts and particle files can be loaded. init() measures the visible area and
 * sets the horizon, then calls one builder per part of the picture; each places its nodes as
 * fractions of that area and starts their looping actions, after which actions and scheduled
 * callbacks keep the scene moving by themselves. Depth comes from the z values, from -10 for the
 * sky to 5 for the status panel and the labels, and layers sharing a z rely on being added back to
 * front.
 */
#include "desktop/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DemoArt.h"
#include "desktop/DemoSkeleton.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Animate.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"

namespace desktop {

using namespace engine;
namespace art = demoart;

namespace {

// DemoArt.h has the same brown as its default. It is also passed with an outline width of 0, where
// it has no effect, just to reach the gloss and shading arguments after it.
const Color3B kOutline = Color3B::hex(0x5B3A29);

// The position is in the parent's coordinates, so the same helper serves the scene itself and
// small groups such as a cloud, a flower or the puppy's head.
Sprite* spriteOf(Texture* texture, Vec2 position, Node* parent, int z = 0) {
    Sprite* s = Sprite::createWithTexture(texture);
    if (!s) return nullptr;
    s->setPosition(position);
    parent->addChild(s, z);
    return s;
}

// Idle things breathe: scale 1.00 to `amount` and back over `period` seconds.
void breathe(Node* node, float period = 2.0f, float amount = 1.03f) {
    // The resting scale is read here, once, so set a node's scale before calling this: the loop
    // keeps returning to the values it found. Scaling both axes by the same factor keeps a
    // squashed shape in proportion.
    float sx = node->getScaleX(), sy = node->getScaleY();
    node->runAction(RepeatForever::create(Sequence::create(
        EaseSineInOut::create(ScaleTo::create(period / 2, sx * amount, sy * amount)),
        EaseSineInOut::create(ScaleTo::create(period / 2, sx, sy)))));
}

// The angles are absolute, so a rotation set beforehand is lost. With 4 degrees and a period of
// 3.2, the node takes 1.6 s to reach 4, then swings 8 degrees each way in 1.6 s per leg.
void sway(Node* node, float degrees, float period) {
    node->runAction(RepeatForever::create(
        Sequence::create(EaseSineInOut::create(RotateTo::create(period / 2, degrees)),
                         EaseSineInOut::create(RotateTo::create(period / 2, -degrees)))));
}

}  // namespace

DemoScene* DemoScene::create() {
    return createAutoreleased<DemoScene>();
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    Director* director = Director::getInstance();
    // These three fields must be set before the builders run, since they place things by them.
    // With the origin at 0 and a height of 1920, the horizon lies at 768.
    m_size = director->getVisibleSize();
    m_origin = director->getVisibleOrigin();
    m_horizon = m_origin.y + m_size.height * 0.40f;
    buildSky();
    buildMeadow();
    buildStatusPanel();
    buildToys();
    buildPuppy();
    // The sample skeleton (tools/skeleton, assets/spine/Sample), on the grass at the left.
    addSampleSkeleton(
        this,
        Vec2(m_origin.x + m_size.width * 0.27f, m_origin.y + (m_horizon - m_origin.y) * 0.12f),
        0.8f);
    showcase();
    return true;
}

void DemoScene::buildSky() {
    // A gentle gradient: deeper blue overhead, paler at the horizon.
    Sprite* sky = Sprite::createWithTexture(
        art::verticalGradient(256, Color3B::hex(0x9ED6FF), Color3B::hex(0xE2F4FF)));
    // Anchored at its lower left corner, the 4 by 256 texture is stretched from there. Its bottom
    // lies 40 below the horizon and the grass layer reaches up to 30 below it, so the two overlap
    // by 10 and leave no gap.
    sky->setAnchorPoint(Vec2(0, 0));
    sky->setPosition(m_origin.x, m_horizon - 40);
    sky->setScale(m_size.width / 4, (m_size.height - m_horizon + 40) / 256);
    addChild(sky, -10);

    Vec2 sunAt(m_origin.x + m_size.width * 0.24f, m_origin.y + m_size.height * 0.70f);
    Sprite* glow = spriteOf(art::softBlob(300, Color3B::hex(0xFFF2B0)), sunAt, this, -9);
    // The glow and the sun share a 3 second period but not an amount, so the halo swells further
    // than the disc while staying in step with it.
    glow->setBlendMode(BlendMode::Additive);
    glow->setOpacity(150);
    breathe(glow, 3.0f, 1.12f);
    Sprite* sun = spriteOf(art::disc(120, Color3B::hex(0xFFCF4D)), sunAt, this, -9);
    breathe(sun, 3.0f, 1.04f);

    // Clouds drift to the right and come round again from the left.
    // Flat white puffs over a pale blue underside, like a picture-book cloud.
    Texture* puff = art::disc(110, Color3B::white(), 0, kOutline, false, false);
    Texture* underside = art::disc(110, Color3B::hex(0xD7EBFA), 0, kOutline, false, false);
    // x and y are fractions of the visible area; seconds is the time for a full crossing from
    // beyond the left edge to beyond the right, so a larger number means a slower cloud.
    struct Cloud {
        float x, y, scale, seconds;
    } clouds[] = {{0.62f, 0.78f, 0.9f, 46}, {0.12f, 0.56f, 0.75f, 58}, {0.80f, 0.62f, 0.6f, 70}};
    for (const Cloud& c : clouds) {
        Node* cloud = Node::create();
        const Vec2 puffs[] = {{-60, 0}, {0, 22}, {55, 4}, {-20, -14}, {30, -12}};
        // The undersides go in first, 10 lower, and the white puffs follow in a second loop. Done
        // in a single loop, a later puff's blue underside would cover its white neighbour.
        for (Vec2 p : puffs) spriteOf(underside, p + Vec2(0, -10), cloud);
        for (Vec2 p : puffs) spriteOf(puff, p, cloud);
        cloud->setScale(c.scale);
        float startX = m_origin.x + m_size.width * c.x, y = m_origin.y + m_size.height * c.y;
        cloud->setPosition(startX, y);
        addChild(cloud, -8);
        // The margin hides the jump back to the left. The widest reach of a cloud is 60 + 55 = 115
        // before scaling, and the largest scale is 0.9, so 140 clears it.
        float leftX = m_origin.x - 140, rightX = m_origin.x + m_size.width + 140;
        // The first leg gets only its share of the crossing time, which keeps the speed constant.
        // On a 1080 wide screen with origin 0, the first cloud starts at 669.6 and has 550.4 of
        // 1360 to go, so about 18.6 of its 46 seconds.
        float firstLeg = c.seconds * (rightX - startX) / (rightX - leftX);
        // The endless loop is started by a callback because the first leg, from mid-screen, must
        // run just once. The lambda copies what it uses, as the cloud table and the other locals
        // are gone when it runs.
        cloud->runAction(Sequence::create(
            MoveTo::create(firstLeg, Vec2(rightX, y)), Place::create(Vec2(leftX, y)),
            CallFuncN::create([=](Node* n) {
                n->runAction(RepeatForever::create(Sequence::create(
                    MoveTo::create(c.seconds, Vec2(rightX, y)), Place::create(Vec2(leftX, y)))));
            })));
    }
}

void DemoScene::buildMeadow() {
    // Far hills, then the meadow with a soft rounded edge.
    Texture* farHill = art::disc(400, Color3B::hex(0xB8E6A6));
    // Both hills crest 80 above the horizon: this one is 200 * 0.7 = 140 tall from a centre 60
    // below, the right one 200 * 0.8 = 160 from a centre 80 below. The grass covers their lower
    // parts.
    Sprite* left =
        spriteOf(farHill, Vec2(m_origin.x + m_size.width * 0.18f, m_horizon - 60), this, -7);
    left->setScale(1.6f, 0.7f);
    Sprite* right =
        spriteOf(farHill, Vec2(m_origin.x + m_size.width * 0.86f, m_horizon - 80), this, -7);
    right->setScale(1.9f, 0.8f);

    LayerColor* grass = LayerColor::create(Color4B(Color3B::hex(0x9ED98B), 255), m_size.width,
                                           m_horizon - m_origin.y - 30);
    grass->setPosition(m_origin);
    addChild(grass, -6);
    // A flattened disc centred on the top of the grass layer gives the meadow its curve. It rises
    // 200 * 0.22 = 44, to 14 above the horizon in the middle, and at 1.3 times the screen width
    // its tips fall outside the view.
    Sprite* edge = spriteOf(art::disc(400, Color3B::hex(0x9ED98B)),
                            Vec2(m_origin.x + m_size.width / 2, m_horizon - 30), this, -6);
    edge->setScale(m_size.width * 1.3f / 400, 0.22f);

    // Flowers nod in the breeze.
    struct Flower {
        // x is a fraction of the width. y is a fraction of the grass height before the factor of
        // 2.2 applied below, so 0.30 lands at 0.66 of the way up to the horizon.
        float x, y;
        uint32_t colour;
        float period;
    } flowers[] = {{0.08f, 0.30f, 0xFF6FA8, 2.4f},
                   {0.20f, 0.12f, 0xFFCF4D, 2.9f},
                   {0.88f, 0.27f, 0xB48CF2, 2.6f},
                   {0.78f, 0.09f, 0xFF6FA8, 3.1f},
                   {0.94f, 0.16f, 0xFFCF4D, 2.2f}};
    Texture* petal = nullptr;
    Texture* heart = art::disc(18, Color3B::hex(0xFFCF4D), 2, kOutline);
    Texture* stem = art::roundedRect(8, 40, 4, Color3B::hex(0x6DBE5E));
    for (const Flower& f : flowers) {
        petal = art::disc(22, Color3B::hex(f.colour), 3, kOutline);
        Node* flower = Node::create();
        // The stem is 40 tall and centred at 20, which puts its foot at the flower's origin. The
        // sway therefore bends the flower from the ground.
        Sprite* s = spriteOf(stem, Vec2(0, 20), flower);
        (void)s;
        for (int i = 0; i < 5; ++i) {
            // Five petals stand 72 degrees apart on a circle of radius 13 around the top of the
            // stem; starting at 90 puts the first one straight up, at (0, 57). The heart is added
            // after them to cover where they meet.
            float a = degToRad(90.0f + i * 72.0f);
            spriteOf(petal, Vec2(std::cos(a) * 13, 44 + std::sin(a) * 13), flower);
        }
        spriteOf(heart, Vec2(0, 44), flower);
        flower->setPosition(m_origin.x + m_size.width * f.x,
                            m_origin.y + (m_horizon - m_origin.y) * f.y * 2.2f);
        addChild(flower, -5);
        sway(flower, 6, f.period);
    }
}

void DemoScene::buildStatusPanel() {
    // On a narrow screen the panel shrinks to leave 24 at either side: a width of 540 gives 492.
    // The same 24 separates it from the top edge.
    const float w = std::min(600.0f, m_size.width - 48), h = 150;
    Vec2 centre(m_origin.x + m_size.width / 2, m_origin.y + m_size.height - 24 - h / 2);
    Node* panel = Node::create();
    panel->setPosition(centre);
    addChild(panel, 5);

    Texture* box =
        art::roundedRect(int(w), int(h), 24, Color3B::hex(0xFFF8EC), 4, Color3B::hex(0xE8CFA8));
    // The shadow is the panel's own texture tinted black and set 4 lower, so it always matches the
    // box in size and corners.
    Sprite* shadow = spriteOf(box, Vec2(0, -4), panel);
    shadow->setColor(Color3B::black());
    shadow->setOpacity(46);
    spriteOf(box, Vec2(), panel);

    // The five needs: an icon and a bar that fills and empties.
    const uint32_t needs[] = {0xFF9F43, 0x45C7E0, 0xFF6FA8, 0xFF5A5A, 0xA6D84B};
    // With w at 600 a column is 112 wide and the centres run from -224 to 224. The bars keep their
    // 84 width whatever the screen, so below a panel width of 460 neighbouring bars would overlap.
    const float step = (w - 40) / 5;
    Texture* track =
        art::roundedRect(84, 20, 10, Color3B::hex(0xEFDDC2), 3, Color3B::hex(0xE0C8A0));
    for (int i = 0; i < 5; ++i) {
        float x = -w / 2 + 20 + step * (i + 0.5f);
        Sprite* icon =
            spriteOf(art::disc(60, Color3B::hex(needs[i]), 3, kOutline, true), Vec2(x, 22), panel);
        breathe(icon, 2.0f + i * 0.2f);
        spriteOf(track, Vec2(x, -38), panel);
        Sprite* fill =
            spriteOf(art::roundedRect(78, 14, 7, Color3B::hex(needs[i])), Vec2(x - 39, -38), panel);
        // Anchoring the fill at its left middle makes it grow rightwards from a fixed edge. At 78
        // by 14 inside a track of 84 by 20, it leaves the 3 wide outline visible all round.
        fill->setAnchorPoint(Vec2(0, 0.5f));
        // Each bar has its own low point and pace, from 0.25 and 2.5 s for the first to 0.65 and
        // 4.9 s for the last, so they don't move in unison. The scale starts at the low value to
        // make the first leg a full one.
        float low = 0.25f + 0.1f * i, seconds = 2.5f + 0.6f * i;
        fill->setScaleX(low);
        fill->runAction(RepeatForever::create(
            Sequence::create(EaseSineInOut::create(ScaleTo::create(seconds, 1.0f, 1.0f)),
                             EaseSineInOut::create(ScaleTo::create(seconds, low, 1.0f)))));
    }
}

void DemoScene::buildPuppy() {
    const Color3B fur = Color3B::hex(0xF4C48A), belly = Color3B::hex(0xFFF1DC),
                  ears = Color3B::hex(0x8A5A33), dark = Color3B::hex(0x2B1A10);
    // The whole puppy hangs from this node, with its parts placed relative to it, so moving or
    // scaling the node carries everything along, shadow included.
    Node* dog = Node::create();
    dog->setPosition(m_origin.x + m_size.width / 2, m_origin.y + (m_horizon - m_origin.y) * 0.42f);
    addChild(dog, 2);

    Sprite* shadow = spriteOf(art::softBlob(260, Color3B::black()), Vec2(0, -10), dog);
    shadow->setScale(1.0f, 0.22f);
    shadow->setOpacity(60);

    // Body and paws, then the curled tail behind.
    Sprite* tail = spriteOf(art::disc(70, fur, 4, kOutline), Vec2(105, 95), dog, -1);
    tail->setScale(0.7f, 1.2f);
    // The anchor near the lower end makes the tail wag from its root instead of spinning about its
    // middle. The position set above now refers to that point.
    tail->setAnchorPoint(Vec2(0.5f, 0.1f));
    sway(tail, 18, 0.6f);
    Sprite* body = spriteOf(art::disc(220, fur, 4, kOutline), Vec2(0, 80), dog);
    body->setScale(1.0f, 0.78f);
    spriteOf(art::disc(120, belly), Vec2(0, 70), dog)->setScale(1.0f, 0.8f);
    Texture* paw = art::disc(64, belly, 4, kOutline);
    spriteOf(paw, Vec2(-55, 12), dog)->setScale(1.0f, 0.7f);
    spriteOf(paw, Vec2(55, 12), dog)->setScale(1.0f, 0.7f);

    // The head: big, with floppy ears, a muzzle and shiny eyes. It tilts and breathes.
    Node* head = Node::create();
    head->setPosition(0, 230);
    dog->addChild(head, 1);
    Texture* ear = art::disc(110, ears, 4, kOutline);
    // Inside the head, a z of -1 puts the ears behind the face. Their fixed tilt is on the ear
    // sprites, so the sway on the head adds to it and doesn't overwrite it.
    Sprite* leftEar = spriteOf(ear, Vec2(-112, 10), head, -1);
    leftEar->setScale(0.62f, 1.1f);
    leftEar->setRotation(-24);
    Sprite* rightEar = spriteOf(ear, Vec2(112, 10), head, -1);
    rightEar->setScale(0.62f, 1.1f);
    rightEar->setRotation(24);
    spriteOf(art::disc(250, fur, 4, kOutline), Vec2(), head);
    spriteOf(art::disc(110, belly), Vec2(0, -48), head)->setScale(1.35f, 0.9f);
    Texture* eye = art::disc(46, dark);
    Texture* sparkle = art::disc(14, Color3B::white());
    Texture* twinkle = art::disc(7, Color3B::white());
    for (float side : {-1.0f, 1.0f}) {
        Vec2 at(side * 52, 22);
        spriteOf(eye, at, head);
        // The two highlights keep the same offsets for both eyes instead of being mirrored by
        // side, because the light falls on both from the same direction.
        spriteOf(sparkle, at + Vec2(-7, 8), head);
        spriteOf(twinkle, at + Vec2(8, -8), head);
        Sprite* cheek =
            spriteOf(art::softBlob(50, Color3B::hex(0xFF9FB0)), Vec2(side * 84, -28), head);
        cheek->setOpacity(150);
    }
    Sprite* nose = spriteOf(art::disc(44, dark, 0, kOutline, true), Vec2(0, -30), head);
    nose->setScale(1.15f, 0.85f);
    Sprite* tongue = spriteOf(art::roundedRect(30, 32, 14, Color3B::hex(0xFF7A8A), 3, kOutline),
                              Vec2(0, -70), head);
    // The two moves cancel out, down 10 and up 10, so the tongue never drifts however long the
    // loop of 3.1 seconds runs.
    tongue->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(2.5f), EaseSineInOut::create(MoveBy::create(0.25f, Vec2(0, -10))),
        EaseSineInOut::create(MoveBy::create(0.35f, Vec2(0, 10))))));
    sway(head, 4, 3.2f);
    breathe(dog);
}

void DemoScene::buildToys() {
    const float groundY = m_origin.y + (m_horizon - m_origin.y) * 0.30f;
    // A ball that bounces, with its shadow shrinking as it rises.
    Vec2 ballAt(m_origin.x + m_size.width * 0.16f, groundY);
    Sprite* ballShadow =
        spriteOf(art::softBlob(110, Color3B::black()), ballAt - Vec2(0, 40), this, 1);
    ballShadow->setScale(1.0f, 0.25f);
    ballShadow->setOpacity(60);
    // Half a second to shrink and half to grow match the ball's one second jump below, with easing
    // that slows near the top as the ball does. Change the two durations together or the shadow
    // falls out of step.
    ballShadow->runAction(RepeatForever::create(
        Sequence::create(EaseSineOut::create(ScaleTo::create(0.5f, 0.55f, 0.14f)),
                         EaseSineIn::create(ScaleTo::create(0.5f, 1.0f, 0.25f)))));
    Sprite* ball =
        spriteOf(art::disc(84, Color3B::hex(0x4FB3F6), 4, kOutline, true), ballAt, this, 1);
    // A jump with no displacement lands where it began, so repeating it stays in place. The spin
    // runs beside it as a separate action because it touches only the rotation.
    ball->runAction(RepeatForever::create(JumpBy::create(1.0f, Vec2(), 150, 1)));
    ball->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));

    // A gem floating and turning, with a twinkle.
    Vec2 gemAt(m_origin.x + m_size.width * 0.84f, groundY + 60);
    Sprite* glow = spriteOf(art::softBlob(150, Color3B::hex(0xE6D6FF)), gemAt, this, 1);
    glow->setBlendMode(BlendMode::Additive);
    glow->setOpacity(160);
    breathe(glow, 1.6f, 1.2f);
    Sprite* gem =
        spriteOf(art::roundedRect(62, 62, 16, Color3B::hex(0xB48CF2), 3, kOutline), gemAt, this, 1);
    // Turned by 45 degrees, the rounded square stands on a corner and reads as a gem. The floating
    // move below is still straight up and down, as it acts on the position alone.
    gem->setRotation(45);
    // Gem and glow each get their own actions with equal timings, so they float as one while the
    // glow also pulses in size.
    for (Node* n : {static_cast<Node*>(gem), static_cast<Node*>(glow)})
        n->runAction(RepeatForever::create(
            Sequence::create(EaseSineInOut::create(MoveBy::create(1.2f, Vec2(0, 24))),
                             EaseSineInOut::create(MoveBy::create(1.2f, Vec2(0, -24))))));

    // Gold coins flipping in a little row.
    Texture* coin = art::disc(52, Color3B::hex(0xFFCF4D), 3, kOutline, true);
    for (int i = 0; i < 3; ++i) {
        Sprite* c = spriteOf(coin,
                             Vec2(m_origin.x + m_size.width * (0.70f + 0.09f * i),
                                  m_origin.y + (m_horizon - m_origin.y) * 0.08f + 30),
                             this, 1);
        // The delay stands outside the loop, so it offsets each coin once: by 0, 0.25 and 0.5 s.
        // The loops all last 1.7 s, so the coins keep flipping one after another. Narrowing the
        // width to 0.12 imitates a coin seen nearly edge on.
        c->runAction(
            Sequence::create(DelayTime::create(0.25f * i), CallFuncN::create([](Node* n) {
                                 n->runAction(RepeatForever::create(Sequence::create(
                                     EaseSineInOut::create(ScaleTo::create(0.45f, 0.12f, 1.0f)),
                                     EaseSineInOut::create(ScaleTo::create(0.45f, 1.0f, 1.0f)),
                                     DelayTime::create(0.8f))));
                             })));
    }
}

void DemoScene::showcase() {
    // Sheet art from the content pipeline, when it has been built: a frame animation
    // from the loading sheet and a few icons from the common sheet.
    auto& frames = SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("Images/Loading.plist");
    frames.addSpriteFramesWithFile("Images/CommonUI.plist");

    std::vector<SpriteFrame*> steps;
    for (const char* name : {"loading_gou_huo_01.png", "loading_gou_huo_02.png",
                             "loading_gou_huo_03.png", "loading_gou_huo_04.png"})
        if (SpriteFrame* f = frames.getSpriteFrameByName(name)) steps.push_back(f);
    // Frames that weren't found have been left out, so the animation may be shorter than four
    // steps, or 0.6 s. With none at all nothing is added, since front() needs a non-empty list.
    if (!steps.empty()) {
        Sprite* runner = Sprite::createWithSpriteFrame(steps.front());
        runner->setScale(0.8f);
        runner->setPosition(m_origin.x + m_size.width * 0.80f, m_horizon + 40);
        addChild(runner, 0);
        Animation* animation = Animation::createWithSpriteFrames(steps, 0.15f);
        runner->runAction(RepeatForever::create(Animate::create(animation)));
    }

    const char* icons[] = {"Icon_Heart.png", "Icon_Star.png", "Icon_Coin.png"};
    for (int i = 0; i < 3; ++i) {
        Sprite* icon = Sprite::createWithSpriteFrameName(icons[i]);
        // A missing icon is skipped but its place stays empty, because the position comes from the
        // index. The middle icon sits 18 higher than its neighbours.
        if (!icon) continue;
        Vec2 at(m_origin.x + m_size.width * (0.08f + 0.09f * i), m_horizon + 30 + 18 * (i % 2));
        icon->setPosition(at);
        icon->setScale(0.6f);
        addChild(icon, 0);
        // Unlike the coins, the delay here is part of the loop, so the periods are 1.8, 2.1 and
        // 2.4 s and the icons gradually drift in and out of step.
        icon->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.3f * i), EaseSineInOut::create(MoveBy::create(0.9f, Vec2(0, 14))),
            EaseSineInOut::create(MoveBy::create(0.9f, Vec2(0, -14))))));
    }

    showcaseEffects();
    showcaseTextAndSound();
}

void DemoScene::showcaseTextAndSound() {
    // The game's round font for words, the gold bitmap font for numbers.
    const float top = m_origin.y + m_size.height;
    if (Label* title = Label::createWithTTF("Woofdales", "Fonts/GameFont.ttf", 64)) {
        title->setTextColor(Color4B(Color3B::hex(0xFFFFFF)));
        title->enableOutline(Color4B(kOutline), 4);
        title->setAnchorPoint(Vec2(0.5f, 0.5f));
        title->setPosition(m_origin.x + m_size.width / 2, top - 250);
        addChild(title, 5);
        breathe(title, 2.0f, 1.04f);
    }
    if (Label* coins = Label::createWithBMFont("Fonts/Number_Gold.fnt", "0")) {
        coins->setAnchorPoint(Vec2(0, 0.5f));
        coins->setPosition(m_origin.x + m_size.width * 0.08f + 150, m_horizon + 44);
        addChild(coins, 5);
        // The counter must outlive this function and be changed from within a const lambda, so it
        // is held through a shared pointer that the callback owns. It gains 7 four times a second,
        // or 28 a second.
        auto count = std::make_shared<int>(0);
        coins->schedule(
            [coins, count](float) {
                *count += 7;
                coins->setString(std::to_string(*count));
            },
            0.25f, "demo_coins");
    }
    // Gentle music, and a pop with every burst of stars.
    AudioEngine::instance().playMusic("Sound/Music_Hall.ogg", true);
    // The interval of 4 and the delay of 0.9 repeat those of "demo_effects" in showcaseEffects,
    // which is what makes the sound fall on the burst. Keep both pairs equal.
    schedule([](float) { AudioEngine::instance().playEffect("Sound/Base_Button.ogg"); }, 4.0f,
             Scheduler::kRepeatForever, 0.9f, "demo_pop");
}

void DemoScene::showcaseEffects() {
    // A celebration over the puppy every few seconds: a fountain of stars, rising
    // hearts and confetti from the top-left corner. Each burst removes itself.
    const Vec2 overPuppy(m_origin.x + m_size.width / 2, m_horizon + 120);
    const Vec2 topLeft(m_origin.x, m_origin.y + m_size.height - 200);
    // A file that can't be loaded just yields no burst. Automatic removal matters here, as three
    // new systems are added every 4 seconds and would otherwise pile up under the scene.
    auto burst = [this](const char* file, Vec2 at) {
        ParticleSystem* fx = ParticleSystem::create(file);
        if (!fx) return;
        fx->setAutoRemoveOnFinish(true);
        fx->setPosition(at);
        addChild(fx, 4);
    };
    // The lambda copies burst and both points, which are locals of this function and gone by the
    // time the timer fires.
    schedule(
        [=](float) {
            burst("Effect/effect_shengji01.plist", overPuppy);
            burst("Effect/effect_shengji03.plist", overPuppy - Vec2(0, 60));
            burst("Effect/effect_jiangli_caidai_left.plist", topLeft);
        },
        4.0f, Scheduler::kRepeatForever, 0.9f, "demo_effects");

    // Bubbles rising for ever beside the gem.
    if (ParticleSystem* bubbles = ParticleSystem::create("Effect/effect_yaoji01.plist")) {
        // The duration is overridden so that the emitter doesn't stop, and so it isn't set to
        // remove itself like the bursts. It sits at the gem's x, 40 below the gem's starting
        // height.
        bubbles->setDuration(ParticleConfig::kDurationForever);
        bubbles->setPosition(m_origin.x + m_size.width * 0.84f,
                             m_origin.y + (m_horizon - m_origin.y) * 0.30f + 20);
        addChild(bubbles, 1);
    }
}

}  // namespace desktop
