// The real game in an offscreen window from a new player's first start: the
// bot goes through the tutorial while the belts scroll under its cards. A
// card is opaque, so once it stands still on screen, what moves under it
// draws none of the window inside it again: redrawing the belts there, at
// full resolution under the card, was most of a tutorial frame's cost.
#include <gtest/gtest.h>

#ifdef TOVARA_HAS_WINDOW
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Registry/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/gl/DamageGrid.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/window/OffscreenPlatform.h"
#include "support/RealContent.h"
#include "support/TemporaryFolder.h"
#include "tovara/AutoplayBot.h"

namespace {

using namespace Tovara;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;  // the tutorial's three steps are over by frame 480
// A card's rounded corners reach 16 pixels in at 540x960, and a tile along
// its edges may be only partly covered: inside that margin every tile is
// the card's alone.
constexpr int kMargin = 16 + Engine::DamageGrid::kTileSize + 2;

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// The tutorial's cards: an element named "Card" in each of its steps.
std::vector<Engine::Image*> TutorialCards(const Engine::World& world) {
    std::vector<Engine::Image*> cards;
    for (Engine::Image* image : world.FindObjectsOfType<Engine::Image>(true)) {
        const Engine::Transform* step = image->GetGameObject().GetTransform().Parent();
        const Engine::Transform* tutorial = step ? step->Parent() : nullptr;
        if (image->GetGameObject().Name() == "Card" && tutorial && tutorial->GetGameObject().Name() == "Tutorial")
            cards.push_back(image);
    }
    return cards;
}

Engine::PixelRect Inside(const Engine::Rect& r) {
    return {static_cast<int>(std::ceil(r.min.x)) + kMargin, static_cast<int>(std::ceil(r.min.y)) + kMargin,
            static_cast<int>(std::floor(r.Max().x)) - kMargin, static_cast<int>(std::floor(r.Max().y)) - kMargin};
}

TEST(TutorialCards, WhatScrollsUnderACardRedrawsNoneOfTheWindowInsideIt) {
    const TestSupport::TemporaryFolder folder("card-redraw");
    Engine::World world(7);
    world.GetLog().echo = false;
    std::unique_ptr<Engine::DesktopPlatform> platform = PlatformTest::OpenPlatform();
    ASSERT_TRUE(platform);
    world.System<Engine::Storage>().Open(folder.Path());
    Registry::GameContent::BuildScene(world, TestSupport::RealContent());
    platform->Attach(world);
    {
        const std::vector<Engine::Image*> cards = TutorialCards(world);
        ASSERT_EQ(cards.size(), 3u);
        App::AutoplayBot bot(world, [](const App::AutoplayBot::DayResult&) {});
        Engine::DesktopLoop loop(*platform, world);

        std::map<const Engine::Image*, Engine::Rect> lastPlace;
        std::map<const Engine::Image*, int> stillFrames, redrawnElsewhere, redrawnInside;
        std::map<const Engine::Image*, std::string> report;
        for (int frame = 0; frame < kFrames; ++frame) {
            bot.BeforeFrame();
            ASSERT_TRUE(loop.RunFrame(kFrame));
            platform->SwapBuffers();
            bot.AfterFrame();
            const std::vector<Engine::PixelRect>& regions = platform->Renderer().WindowRegions();
            for (Engine::Image* card : cards) {
                if (!card->GetGameObject().ActiveInHierarchy()) {
                    lastPlace.erase(card);
                    continue;
                }
                const Engine::Rect place = card->GetRectTransform().ScreenRect();
                const auto last = lastPlace.find(card);
                const bool still =
                    last != lastPlace.end() && last->second.min == place.min && last->second.size == place.size;
                lastPlace[card] = place;
                if (!still) continue;  // coming on screen: drawn, as it should be
                ++stillFrames[card];
                if (!regions.empty()) ++redrawnElsewhere[card];
                const Engine::PixelRect inside = Inside(place);
                for (const Engine::PixelRect& region : regions)
                    if (region.Overlaps(inside)) {
                        ++redrawnInside[card];
                        report[card] += " " + std::to_string(frame);
                        break;
                    }
            }
        }
        // Each card stood on screen while the game moved on under it and
        // around it. What is drawn over a card (the pointing hand, coins
        // flying to the wallet, the whole window drawn again) redraws its
        // inside on a few frames; what scrolls under a card that lets it
        // through does on nearly all.
        for (const Engine::Image* card : cards) {
            const std::string path = PathOf(card->GetGameObject());
            EXPECT_GT(stillFrames[card], 60) << path;
            EXPECT_GT(redrawnElsewhere[card], stillFrames[card] * 9 / 10) << path;
            EXPECT_LE(redrawnInside[card], stillFrames[card] / 4)
                << path << ": of " << stillFrames[card] << " frames standing still, these drew inside it again:"
                << report[card];
        }
    }
    platform->Detach(world);
}

}  // namespace
#endif
