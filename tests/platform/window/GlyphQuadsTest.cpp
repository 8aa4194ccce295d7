// Glyph quads are cut down to where their shader covers anything; what a
// player reads must not change, at any size, on the screen or in the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "OffscreenPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/demo/DemoScene.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using namespace PlatformTest;

class GlyphQuads : public WindowFixture {
protected:
    void BuildScene() override {
        handles = Engine::DemoScene::Build(world);
        // Tiny, small, middling and huge texts (the demo's canvas has two
        // units to a pixel), regular and bold, over the scene.
        const struct {
            int fontSize;
            float y;
            bool bold;
        } lines[] = {{12, 400, false}, {22, 460, true}, {48, 560, false}, {96, 700, true}, {260, 1000, true}};
        for (const auto& line : lines) {
            Engine::GameObject& object = world.CreateObject("Line", &handles.hud->GetGameObject().GetTransform());
            Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
            rect.anchorMin = rect.anchorMax = glm::vec2(0.5f, 0.0f);
            rect.sizeDelta = glm::vec2(1000.0f, static_cast<float>(line.fontSize) * 1.5f);
            rect.SetAnchoredPosition({0.0f, line.y});
            Engine::Text& text = object.AddComponent<Engine::Text>();
            text.text = line.fontSize > 100 ? "Wg$8" : "Day 12: AVAST, wavy jig $9.99";
            text.fontSize = line.fontSize;
            text.bold = line.bold;
            text.color = glm::vec4(1.0f, 0.95f, 0.8f, 1.0f);
        }
        // A big amount standing in the world, rimmed, as well as the demo's own.
        Engine::GameObject& amount = world.CreateObject("Big amount");
        amount.GetTransform().SetLocalPosition(glm::vec3(-0.4f, 2.2f, 3.0f));
        amount.GetTransform().SetRotation(handles.camera->GetTransform().Rotation());
        amount.AddComponent<Engine::Text3D>("+$40").fontSize = 1.4f;
    }
    Picture Draw(bool trim) {
        platform->Renderer().Settings().trimGlyphs = trim;
        platform->Renderer().Invalidate();
        Engine::DesktopLoop loop(*platform, world);
        EXPECT_TRUE(loop.RunFrame(0.0f));
        return Picture::Read(*platform);
    }

    Engine::DemoScene::Handles handles;
};

TEST_F(GlyphQuads, CutDownTheyDrawWhatTheWholeFieldDraws) {
    Draw(false);  // the scene's still layers and the atlas settle
    const Picture whole = Draw(false);
    const Picture cut = Draw(true);
    ASSERT_EQ(whole.rgb.size(), cut.rgb.size());
    // The quads' corners move, so the rasteriser's interpolation may round a
    // sharp edge a step or so differently; a glyph cut into would lose an
    // edge or a stroke, far more than that.
    std::size_t differing = 0;
    int most = 0;
    for (std::size_t b = 0; b < whole.rgb.size(); ++b) {
        const int step = std::abs(whole.rgb[b] - cut.rgb[b]);
        if (step > 0) ++differing;
        most = std::max(most, step);
    }
    EXPECT_LE(most, 8);
    EXPECT_LT(differing, whole.rgb.size() / 500);
}

}  // namespace
