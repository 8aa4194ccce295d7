// The longest texts the menu and the top bar show, laid out with the real
// font: "DAY 100" inside the menu's day pill and "1000.0K" inside the
// wallet's amount field, each on one line and inside its pill's rounded outline.
#include <gtest/gtest.h>

#ifdef TOVARA_HAS_WINDOW
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Managers/GameManager.h"
#include "Managers/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/gl/GlyphAtlas.h"
#include "platform/gl/TextLayout.h"
#include "ReturningPlayer.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/window/OffscreenPlatform.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Tovara;

// What one measurement yields: the box around the glyphs, and a line count that stays 0 when no
// glyph is placed.
struct Extent {
    Engine::Rect ink;  // the glyphs' bounds, in window pixels
    int lines = 0;
};

// Each test gets its own world, run in an offscreen window. Members are destroyed in reverse
// order, so the platform goes before the world it was attached to, and the data folder goes last.
class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        platform = PlatformTest::OpenPlatform();
        // Without a platform the game stays null, so a test must assert the platform before it
        // calls At or Measure.
        if (!platform) return;
        game = &WindowTest::BuildForReturningPlayer(world, dataDir.Path());
        platform->Attach(world);
        Engine::DesktopLoop loop(*platform, world);
        for (int frame = 0; frame < 30; ++frame) loop.RunFrame(1.0f / 60.0f);
    }
    void TearDown() override {
        if (platform) platform->Detach(world);
    }

    // Walks from the canvas one name at a time: "Menu/Day" looks for "Menu" under the canvas, then
    // for "Day" under that. A missing step throws with the whole path; the element found must have
    // a RectTransform.
    Engine::RectTransform& At(const std::string& path) {
        Engine::Transform* t = &game->UIManager().canvas->GetTransform();
        for (std::size_t start = 0; t && start <= path.size();) {
            const std::size_t end = path.find('/', start);
            t = t->Find(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        if (!t) throw std::runtime_error("no element " + path);
        return *t->GetGameObject().GetComponent<Engine::RectTransform>();
    }

    // Reduces an anchor to its column; what is neither left nor right is centred. AlignY does the
    // same for the row.
    static Engine::TextAlignX AlignX(Engine::TextAnchor a) {
        using A = Engine::TextAnchor;
        if (a == A::UpperLeft || a == A::MiddleLeft || a == A::LowerLeft) return Engine::TextAlignX::Left;
        if (a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight) return Engine::TextAlignX::Right;
        return Engine::TextAlignX::Center;
    }
    static Engine::TextAlignY AlignY(Engine::TextAnchor a) {
        using A = Engine::TextAnchor;
        if (a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight) return Engine::TextAlignY::Top;
        if (a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight) return Engine::TextAlignY::Bottom;
        return Engine::TextAlignY::Middle;
    }

    // Lays out `text` in the element's Text as the renderer does (in the
    // element's own units), then maps the ink onto the window.
    Extent Measure(const std::string& path, const std::string& text) {
        Engine::RectTransform& element = At(path);
        Engine::Text& label = *element.GetGameObject().GetComponent<Engine::Text>();
        label.text = text;
        // The layout is brought up to date after the text changes and before either rect is read.
        // No frame runs in between, so the game does not write its own text back.
        world.System<Engine::EventSystem>().UpdateLayout();
        const Engine::Rect local = element.GetRect();
        const Engine::Rect onScreen = element.LaidOutScreenRect();
        const Engine::FontFace face = Engine::GlyphAtlas::FaceFor(label.font, label.bold);
        const float scale = static_cast<float>(label.fontSize) / atlas.EmSize(face);
        Extent extent;
        // The bounds start inside out, so the first glyph sets both corners.
        glm::vec2 lo(1e9f), hi(-1e9f);
        float lastBaseline = 1e9f;
        layout.Layout(atlas, face, label.text, scale, Engine::TextLayout::Box{local.min, local.size, true},
                      AlignX(label.alignment), AlignY(label.alignment), [&](const Engine::PlacedGlyph& g) {
                          lo = glm::min(lo, g.min);
                          hi = glm::max(hi, g.max);
                          // Despite its name, lastBaseline holds the previous glyph's min.y. A
                          // jump of more than half the element's height starts a new line: at
                          // height 40, a difference of 3 between glyphs does not count, one of 25
                          // does. The huge starting value makes the first glyph count as line one.
                          if (std::abs(g.min.y - lastBaseline) > local.size.y * 0.5f) ++extent.lines;
                          lastBaseline = g.min.y;
                      });
        // Window pixels per element unit: an element 200 units wide shown 100 pixels wide gives
        // 0.5, so ink 20 units from its left edge lands 10 pixels in.
        const glm::vec2 perUnit = onScreen.size / local.size;
        const glm::vec2 a = onScreen.min + (lo - local.min) * perUnit;
        const glm::vec2 b = onScreen.min + (hi - local.min) * perUnit;
        extent.ink = Engine::Rect{glm::min(a, b), glm::abs(b - a)};
        return extent;
    }

    const TestSupport::TemporaryFolder dataDir{"text-fit"};
    Engine::World world{3};
    std::unique_ptr<Engine::DesktopPlatform> platform;
    GameManager* game = nullptr;
    Engine::GlyphAtlas atlas;
    Engine::TextLayout layout;
};

TEST_F(TextFit, TheLongestDayAndWalletAmountFitTheirPills) {
    ASSERT_TRUE(platform);
    ASSERT_TRUE(atlas.Ready());
    struct Case {
        const char* text;
        const char* label;
        const char* pill;
    };
    for (const Case& c : {Case{"DAY 100", "Menu/Day", "Menu/DayBack"},
                          Case{"1000.0K", "Economy/Bar/Money/Amount", "Economy/Bar/Money/Back"},
                          Case{"1000.0K", "Economy/Bar/Diamond/Amount", "Economy/Bar/Diamond/Back"}}) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.label);
        const Extent extent = Measure(c.label, c.text);
        // Read after Measure, whose layout update covers the pill too.
        const Engine::Rect pill = At(c.pill).LaidOutScreenRect();
        EXPECT_EQ(extent.lines, 1);
        // The pill's ends are half circles: every corner of the ink lies
        // inside the pill's rounded outline.
        const float radius = pill.size.y * 0.5f;
        // Measures the distance to the nearest point of the pill's centre line. For a pill 100 by
        // 40 at the origin the radius is 20 and the line runs from x 20 to 80 at y 20: (10, 10) is
        // about 14 away and inside, (2, 2) about 25 away and outside. The clamp needs a pill at
        // least as wide as it is tall.
        const auto insidePill = [&](glm::vec2 p) {
            const float cx = std::clamp(p.x, pill.min.x + radius, pill.Max().x - radius);
            return glm::length(p - glm::vec2(cx, pill.min.y + radius)) <= radius;
        };
        const Engine::Rect& ink = extent.ink;
        // A pill is convex, so four corners inside it mean the whole ink box is inside.
        for (const glm::vec2 corner : {ink.min, ink.Max(), glm::vec2(ink.min.x, ink.Max().y), glm::vec2(ink.Max().x, ink.min.y)})
            EXPECT_TRUE(insidePill(corner)) << "ink corner " << corner.x << "," << corner.y << " outside the pill from "
                                            << pill.min.x << "," << pill.min.y << " to " << pill.Max().x << ","
                                            << pill.Max().y;
    }
}

}  // namespace

#endif  // TOVARA_HAS_WINDOW
