/*
 * Fills a world with a fixed scene whose layout is written out as constants. A small builder does
 * the repeated work: it registers materials, creates solids with a mesh renderer, and creates
 * interface rectangles, on which pictures and labels are built. Build goes through camera, light,
 * room, particles, HUD and order bubble in turn. The camera comes first because the floating
 * amount and the bubble copy its rotation, and the bubble's canvas points to it. The handles it
 * returns are plain pointers to objects and components made in that world, so they are of use just
 * as long as those exist.
 */
#include "platform/demo/DemoScene.h"

#include <string>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/demo/DemoMotion.h"

namespace Engine {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Builder {
    World& world;

    // Builds the material locally and moves it into the world's library, which hands back a shared
    // pointer. Settings without a parameter here, such as transparency or lighting, are made
    // through that pointer afterwards. The name is also the key under which other code can fetch
    // the material.
    std::shared_ptr<Material> Paint(const std::string& name, vec4 color, const std::string& texture = "",
                                    vec2 textureScale = vec2(1.0f)) {
        Material material(name, color);
        material.mainTexture = texture;
        material.mainTextureScale = textureScale;
        return world.System<MaterialLibrary>().Add(std::move(material));
    }

    // The position is local: relative to the parent when one is given, otherwise a place in the
    // world. One material can be passed to several solids, as the rails and stools do. The object
    // is returned so that callers can adjust its renderer or add motion.
    GameObject& Solid(const std::string& name, const PrimitiveShape& shape, vec3 position,
                      const std::shared_ptr<Material>& material, Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<MeshRenderer>(shape, material);
        return object;
    }

    GameObject& Element(const std::string& name, Transform& parent, vec2 anchor, vec2 position, vec2 size,
                        vec2 pivot = vec2(0.5f)) {
        GameObject& object = world.CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // Both anchors at one point keep the rectangle from stretching with its parent, so
        // sizeDelta is its actual size. The position is then the offset of the pivot from that
        // anchor point.
        rect.anchorMin = rect.anchorMax = anchor;
        rect.pivot = pivot;
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return object;
    }

    // No pivot is passed on, so it stays at the middle, and the position places the picture's
    // centre. The same holds for labels.
    Image& Picture(const std::string& name, Transform& parent, const std::string& sprite, vec4 color, vec2 anchor,
                   vec2 position, vec2 size) {
        Image& image = Element(name, parent, anchor, position, size).AddComponent<Image>();
        image.sprite = sprite;
        image.color = color;
        return image;
    }

    Text& Label(const std::string& name, Transform& parent, const std::string& value, int fontSize, TextAnchor align,
                vec4 color, vec2 anchor, vec2 position, vec2 size, bool bold = true) {
        Text& text = Element(name, parent, anchor, position, size).AddComponent<Text>();
        text.text = value;
        text.fontSize = fontSize;
        text.alignment = align;
        text.color = color;
        text.bold = bold;
        // Text lies on top of other elements, as on the serve button. Left as a raycast target, it
        // could take the pointer hit meant for the image beneath.
        text.raycastTarget = false;
        return text;
    }
};

}  // namespace

DemoScene::Handles DemoScene::Build(World& world) {
    Builder b{world};
    Handles handles;
    world.System<RenderScene>().ambientColor = vec3(0.50f, 0.50f, 0.58f);

    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = Camera::kMainCameraTag;
    cameraObject.GetTransform().SetLocalPosition(vec3(1.2f, 9.5f, -5.5f));
    // Comes after the position is set, since the direction is worked out from where the camera
    // stands. From here it looks along (-1.8, -9.5, 9.7), about 44 degrees downwards.
    cameraObject.GetTransform().LookAt(vec3(-0.6f, 0.0f, 4.2f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.clearColor = vec4(0.56f, 0.80f, 0.96f, 1.0f);
    handles.camera = &camera;

    GameObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(vec3(52.0f, 35.0f, 0.0f));
    Light& light = sun.AddComponent<Light>();
    light.color = vec3(1.0f, 0.96f, 0.88f);
    light.intensity = 0.62f;

    // The room.
    // Nothing lies under the floor, so it casts no shadow (and costs none).
    b.Solid("Floor", PrimitiveShape::Plane(14.0f, 18.0f), vec3(0.0f, 0.0f, 3.0f),
            b.Paint("Floor", vec4(0.96f, 0.88f, 0.78f, 1.0f), "tiles", vec2(7.0f, 9.0f)))
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    b.Solid("Counter", PrimitiveShape::RoundedBox(vec3(7.0f, 1.0f, 1.4f), 0.12f), vec3(0.0f, 0.5f, -1.2f),
            b.Paint("Wood", vec4(0.86f, 0.58f, 0.38f, 1.0f), "wood", vec2(3.0f, 1.0f)));
    // The counter is 1.0 high around y = 0.5, so it ends at 1.0. This slab, 0.12 thick around
    // 1.05, begins at 0.99: the small overlap leaves no gap between the two.
    b.Solid("Counter Top", PrimitiveShape::RoundedBox(vec3(7.3f, 0.12f, 1.6f), 0.05f), vec3(0.0f, 1.05f, -1.2f),
            b.Paint("Counter Top", vec4(0.35f, 0.62f, 0.78f, 1.0f)));

    // The belt, scrolling, between two rails.
    GameObject& belt = b.Solid("Belt", PrimitiveShape::Box(vec3(1.3f, 0.3f, 12.0f)), vec3(-1.6f, 0.45f, 6.0f),
                               b.Paint("Belt", vec4(1.0f), "belt", vec2(1.0f, 10.0f)));
    MeshRenderer& beltRenderer = *belt.GetComponent<MeshRenderer>();
    // The motion keeps a plain pointer to the renderer's material and writes its texture offset
    // each update, so the material must live as long as the motion does.
    belt.AddComponent<DemoMotion>().scroll = &beltRenderer.GetMaterial();
    belt.GetComponent<DemoMotion>()->scrollSpeed = 0.6f;
    const auto rail = b.Paint("Rail", vec4(0.62f, 0.66f, 0.72f, 1.0f));
    // The belt is 1.3 wide around x = -1.6, with edges at -2.25 and -0.95. Each rail is 0.16 wide
    // and reaches 0.01 past its edge, so no slit shows. A change of the belt's width or place has
    // to be carried over here.
    for (float x : {-2.32f, -0.88f})
        b.Solid("Rail", PrimitiveShape::RoundedBox(vec3(0.16f, 0.5f, 12.0f), 0.05f), vec3(x, 0.45f, 6.0f), rail);

    // Plates riding the belt.
    const auto plate = b.Paint("Plate", vec4(0.98f, 0.98f, 0.96f, 1.0f));
    // The bench's busy mode fetches "Tomato", and "Plate" above, by name, so these names are more
    // than labels.
    const std::shared_ptr<Material> foods[3] = {b.Paint("Tomato", vec4(0.92f, 0.25f, 0.2f, 1.0f)),
                                                b.Paint("Donut", vec4(0.95f, 0.55f, 0.7f, 1.0f)),
                                                b.Paint("Cheese", vec4(1.0f, 0.82f, 0.25f, 1.0f))};
    for (int i = 0; i < 3; ++i) {
        // The dishes stay at z = 1.6, 4.8 and 8.0 while the belt's texture moves beneath them;
        // their motion component just turns them, at 40, 55 and 70 degrees per second.
        GameObject& dish = b.Solid("Plate", PrimitiveShape::Cylinder(0.45f, 0.06f), vec3(-1.6f, 0.64f, 1.6f + 3.2f * i),
                                   plate);
        Transform* on = &dish.GetTransform();
        // Heights are relative to the dish, whose upper face is 0.03 above its centre. The torus
        // shows the sum: a tube of radius 0.1 at height 0.13 touches at exactly 0.03.
        if (i == 0) b.Solid("Food", PrimitiveShape::Sphere(0.25f), vec3(0.0f, 0.26f, 0.0f), foods[0], on);
        if (i == 1) b.Solid("Food", PrimitiveShape::Torus(0.22f, 0.1f), vec3(0.0f, 0.13f, 0.0f), foods[1], on);
        if (i == 2) b.Solid("Food", PrimitiveShape::Cone(0.3f, 0.45f), vec3(0.0f, 0.26f, 0.0f), foods[2], on);
        dish.AddComponent<DemoMotion>().spin = vec3(0.0f, 40.0f + 15.0f * i, 0.0f);
    }

    // Stools with customers.
    const auto stool = b.Paint("Stool", vec4(0.92f, 0.32f, 0.30f, 1.0f));
    const auto leg = b.Paint("Chrome", vec4(0.75f, 0.78f, 0.82f, 1.0f));
    const auto skin = b.Paint("Skin", vec4(1.0f, 0.80f, 0.64f, 1.0f));
    // The colour is part of the material, so each customer needs a material of its own, "Shirt0"
    // to "Shirt3", while stool, leg and skin are shared by the four.
    const vec4 shirts[4] = {{0.30f, 0.55f, 0.95f, 1.0f}, {0.45f, 0.80f, 0.40f, 1.0f}, {0.95f, 0.70f, 0.20f, 1.0f},
                            {0.65f, 0.40f, 0.85f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        const float z = 1.6f + 2.6f * i;
        b.Solid("Stool Leg", PrimitiveShape::Cylinder(0.08f, 0.7f), vec3(0.3f, 0.35f, z), leg);
        b.Solid("Stool", PrimitiveShape::Cylinder(0.42f, 0.14f), vec3(0.3f, 0.74f, z), stool);
        GameObject& body = b.Solid("Customer", PrimitiveShape::Capsule(0.34f, 1.1f), vec3(0.45f, 1.35f, z),
                                   b.Paint("Shirt" + std::to_string(i), shirts[i]));
        // As a child of the body the head follows its bobbing and needs no motion of its own.
        b.Solid("Head", PrimitiveShape::Sphere(0.3f), vec3(0.0f, 0.78f, 0.0f), skin, &body.GetTransform());
        body.AddComponent<DemoMotion>().bobHeight = 0.04f;
        // Speeds of 3 to 6 radians per second take the customers out of step. The first needs
        // about 2.1 seconds for a full swing of 0.04 up and down around its starting height.
        body.GetComponent<DemoMotion>()->bobSpeed = 3.0f + i;
    }

    // A glass cooler (transparent) and a lamp (unlit, exact colour).
    auto glass = b.Paint("Glass", vec4(0.55f, 0.85f, 1.0f, 0.35f));
    glass->transparent = true;
    b.Solid("Cooler", PrimitiveShape::RoundedBox(vec3(1.3f, 1.6f, 1.0f), 0.08f), vec3(2.7f, 0.8f, 2.6f), glass);
    // The bottles stand at x = 2.35, 2.7 and 3.05, within the cooler's 2.05 to 3.35, so opaque
    // objects are seen through the blended glass. Their green falls from 0.75 to 0.45 to 0.15, and
    // the middle one alone has the strong red.
    for (int i = 0; i < 3; ++i)
        b.Solid("Bottle", PrimitiveShape::Cylinder(0.13f, 0.7f), vec3(2.35f + 0.35f * i, 0.5f, 2.6f),
                b.Paint("Soda" + std::to_string(i), vec4(i == 1 ? 0.95f : 0.2f, 0.75f - 0.3f * i, 0.35f, 1.0f)));
    // A hanging lamp over the belt, in its own unlit colour.
    handles.lampColor = vec4(1.0f, 0.86f, 0.22f, 1.0f);
    auto lampPaint = b.Paint("Lamp", handles.lampColor);
    lampPaint->lit = false;
    handles.lamp = &b.Solid("Lamp", PrimitiveShape::Sphere(0.42f), vec3(-1.6f, 2.45f, 5.0f), lampPaint);
    handles.lamp->GetComponent<MeshRenderer>()->castShadows = false;
    b.Solid("Lamp Shade", PrimitiveShape::Cone(0.3f, 0.3f), vec3(-1.6f, 2.95f, 5.0f),
            b.Paint("Shade", vec4(0.25f, 0.55f, 0.50f, 1.0f)))
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
    b.Solid("Lamp Cord", PrimitiveShape::Cylinder(0.03f, 3.0f), vec3(-1.6f, 4.7f, 5.0f), rail);

    // A floating amount, facing the camera.
    GameObject& amount = world.CreateObject("Earned");
    amount.GetTransform().SetLocalPosition(vec3(0.9f, 3.1f, 4.2f));
    // The rotation is copied once, here and for the order bubble further down. Both face the
    // camera as it stands now and would not follow if it were turned later.
    amount.GetTransform().SetRotation(cameraObject.GetTransform().Rotation());
    Text3D& earned = amount.AddComponent<Text3D>("+$25");
    earned.fontSize = 0.7f;
    earned.color = vec4(0.35f, 0.95f, 0.35f, 1.0f);

    // Confetti.
    GameObject& confetti = world.CreateObject("Confetti");
    confetti.GetTransform().SetLocalPosition(vec3(1.6f, 1.8f, 7.5f));
    ParticleSystem& particles = confetti.AddComponent<ParticleSystem>();
    particles.duration = 1.0f;
    // No steady emission: the particles come from the burst entry below.
    particles.rateOverTime = 0.0f;
    particles.bursts.push_back(ParticleBurst{0.0f, 40, 1, 0.0f});
    particles.startLifetime = FloatRange(1.0f, 1.6f);
    particles.startSpeed = FloatRange(3.0f, 5.0f);
    particles.startSize = FloatRange(0.12f, 0.2f);
    particles.angularVelocity = FloatRange(-180.0f, 180.0f);
    particles.gravityModifier = 0.6f;
    particles.startColorChoices = {{1.0f, 0.3f, 0.4f, 1.0f}, {0.3f, 0.7f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f},
                                   {0.4f, 0.9f, 0.4f, 1.0f}};
    particles.shape.kind = ParticleShapeKind::Cone;
    particles.shape.radius = 0.2f;
    particles.shape.angle = 30.0f;
    // A fixed seed makes the confetti's random choices repeat from run to run, so pictures of the
    // same moment can be compared.
    particles.useAutoRandomSeed = false;
    particles.randomSeed = 7;

    // The HUD.
    GameObject& hudObject = world.CreateObject("HUD");
    hudObject.AddComponent<RectTransform>();
    Canvas& hud = hudObject.AddComponent<Canvas>();
    // The HUD's positions and sizes are in units of this portrait layout. The match value of 0.5
    // weighs width and height equally when the real screen has another shape.
    hud.referenceResolution = vec2(1080.0f, 1920.0f);
    hud.matchWidthOrHeight = 0.5f;
    handles.hud = &hud;
    Transform& root = hudObject.GetTransform();
    const vec4 white(1.0f);
    const vec2 top(0.5f, 1.0f), bottom(0.5f, 0.0f);

    // The pivot at the top edge makes the bar hang 40 units below the screen's top. At 1000 of
    // 1080 units wide it leaves the same 40 on either side.
    GameObject& bar = b.Element("Top Bar", root, top, vec2(0.0f, -40.0f), vec2(1000.0f, 150.0f), vec2(0.5f, 1.0f));
    Image& barImage = bar.AddComponent<Image>();
    barImage.sprite = "panel";
    barImage.color = vec4(0.10f, 0.12f, 0.22f, 0.6f);
    Transform& barT = bar.GetTransform();
    // Offsets inside the bar count from its left edge, and from its right edge for the diamonds.
    // The coin covers 34 to 146 and the money label 190 to 490, so they stay clear of each other.
    b.Picture("Coin", barT, "coin", white, vec2(0.0f, 0.5f), vec2(90.0f, 0.0f), vec2(112.0f));
    handles.moneyText = &b.Label("Money", barT, "1,250", 66, TextAnchor::MiddleLeft, white, vec2(0.0f, 0.5f),
                                 vec2(340.0f, 0.0f), vec2(300.0f, 110.0f));
    b.Picture("Diamond", barT, "diamond", white, vec2(1.0f, 0.5f), vec2(-250.0f, 0.0f), vec2(104.0f));
    b.Label("Diamonds", barT, "12", 66, TextAnchor::MiddleLeft, white, vec2(1.0f, 0.5f), vec2(-100.0f, 0.0f),
            vec2(180.0f, 110.0f));

    // The same text in a dark tone, 5 units right of and 7 below the white one. It is created
    // first so that the white text lies over it; a change of wording has to be made in both.
    b.Label("Day Shadow", root, "Day 3", 92, TextAnchor::MiddleCenter, vec4(0.1f, 0.12f, 0.25f, 0.55f), top,
            vec2(5.0f, -265.0f), vec2(700.0f, 130.0f));
    b.Label("Day", root, "Day 3", 92, TextAnchor::MiddleCenter, white, top, vec2(0.0f, -258.0f), vec2(700.0f, 130.0f));

    b.Picture("Stamina Back", root, "pill", vec4(0.10f, 0.12f, 0.22f, 0.6f), top, vec2(30.0f, -380.0f),
              vec2(620.0f, 64.0f));
    // Centred on its background and smaller by 16 in both directions, so a rim of 8 units shows
    // all round. At 0.65 the coloured part is about 393 of the 604 units wide.
    Image& fill = b.Picture("Stamina Fill", root, "pill", vec4(0.36f, 0.85f, 0.40f, 1.0f), top, vec2(30.0f, -380.0f),
                            vec2(604.0f, 48.0f));
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0.65f);
    handles.staminaFill = &fill;
    b.Picture("Lightning", root, "lightning", white, top, vec2(-290.0f, -380.0f), vec2(120.0f));
    b.Label("Low Stamina", root, "LOW STAMINA", 40, TextAnchor::MiddleCenter, vec4(1.0f, 0.35f, 0.3f, 1.0f), top,
            vec2(30.0f, -445.0f), vec2(600.0f, 60.0f));

    // A patience clock with a radial fill, and today's menu (the last ones not yet on it: grey).
    b.Picture("Clock Back", root, "circle", vec4(0.1f, 0.12f, 0.22f, 0.45f), vec2(1.0f, 1.0f), vec2(-120.0f, -300.0f),
              vec2(150.0f));
    // Has the place and size of its background, which shows where the ring is not filled: 0.7 of
    // the circle is 252 degrees. The clock icon above it is 112 wide, leaving a 19-unit rim of the
    // ring in sight.
    Image& ring = b.Picture("Clock Fill", root, "circle", vec4(1.0f, 0.6f, 0.2f, 1.0f), vec2(1.0f, 1.0f),
                            vec2(-120.0f, -300.0f), vec2(150.0f));
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = static_cast<int>(Origin360::Top);
    ring.SetFillAmount(0.7f);
    b.Picture("Clock", root, "clock", white, vec2(1.0f, 1.0f), vec2(-120.0f, -300.0f), vec2(112.0f));

    const char* menu[6] = {"burger", "pizza", "drink", "fries", "hotdog", "icecream"};
    for (int i = 0; i < 6; ++i) {
        // Six centres 150 apart, from -375 to 375, lie evenly about the middle with gaps of 20
        // between icons. Each menu string serves as both object name and sprite name.
        Image& icon = b.Picture(menu[i], root, menu[i], white, bottom, vec2(-375.0f + 150.0f * i, 420.0f), vec2(130.0f));
        if (i >= 4) icon.SetMaterialFloat("_GrayscaleAmount", 1.0f);
    }

    GameObject& button = b.Element("Serve", root, bottom, vec2(0.0f, 210.0f), vec2(640.0f, 150.0f));
    Image& buttonImage = button.AddComponent<Image>();
    buttonImage.sprite = "pill";
    buttonImage.color = vec4(0.32f, 0.78f, 0.40f, 1.0f);
    b.Label("Serve Label", button.GetTransform(), "TAP TO SERVE", 60, TextAnchor::MiddleCenter, white, vec2(0.5f),
            vec2(0.0f), vec2(600.0f, 140.0f));
    Image& hand = b.Picture("Hand", root, "hand", white, bottom, vec2(220.0f, 150.0f), vec2(150.0f));
    hand.GetTransform().SetLocalEulerAngles(vec3(0.0f, 0.0f, 25.0f));

    handles.swatchColor = vec4(0.25f, 0.50f, 0.95f, 1.0f);
    // The gear covers the middle 110 of the 150 units, so the plain colour has to be sampled in
    // the 20-unit rim around it.
    handles.swatch = &b.Picture("Settings", root, "", handles.swatchColor, vec2(0.0f, 0.0f), vec2(110.0f, 110.0f),
                                vec2(150.0f));
    b.Picture("Gear", handles.swatch->GetTransform(), "gear", white, vec2(0.5f), vec2(0.0f), vec2(110.0f));
    const char* toggles[3] = {"speaker_on", "music_off", "vibration_on"};
    for (int i = 0; i < 3; ++i)
        b.Picture(toggles[i], root, toggles[i], white, vec2(1.0f, 0.0f), vec2(-350.0f + 120.0f * i, 110.0f),
                  vec2(104.0f));

    // An order bubble over the first customer, in the world.
    GameObject& bubbleObject = world.CreateObject("Order Bubble");
    bubbleObject.GetTransform().SetLocalPosition(vec3(0.45f, 2.95f, 1.6f));
    bubbleObject.GetTransform().SetRotation(cameraObject.GetTransform().Rotation());
    // One canvas unit becomes a hundredth of a world unit: the 170 by 110 bubble is 1.7 by 1.1 in
    // the world, and an offset of 8 inside it is 0.08.
    bubbleObject.GetTransform().SetLocalScale(vec3(0.01f));
    RectTransform& bubbleRect = bubbleObject.AddComponent<RectTransform>();
    bubbleRect.sizeDelta = vec2(170.0f, 110.0f);
    Canvas& bubble = bubbleObject.AddComponent<Canvas>();
    bubble.renderMode = RenderMode::WorldSpace;
    bubble.worldCamera = &camera;
    handles.bubble = &bubble;
    Transform& bubbleT = bubbleObject.GetTransform();
    b.Picture("Bubble", bubbleT, "panel", white, vec2(0.5f), vec2(0.0f), vec2(170.0f, 110.0f));
    b.Picture("Order", bubbleT, "burger", white, vec2(0.5f), vec2(-35.0f, 8.0f), vec2(80.0f));
    b.Label("Count", bubbleT, "x2", 36, TextAnchor::MiddleLeft, vec4(0.2f, 0.15f, 0.12f, 1.0f), vec2(0.5f),
            vec2(40.0f, 8.0f), vec2(70.0f, 60.0f));
    b.Picture("Patience Back", bubbleT, "pill", vec4(0.85f, 0.85f, 0.88f, 1.0f), vec2(0.5f), vec2(0.0f, -38.0f),
              vec2(140.0f, 16.0f));
    // Lies exactly over its background, so the pale bar shows through in the unfilled 45 percent;
    // the filled part is 77 of 140 units.
    Image& patience = b.Picture("Patience", bubbleT, "pill", vec4(1.0f, 0.55f, 0.2f, 1.0f), vec2(0.5f),
                                vec2(0.0f, -38.0f), vec2(140.0f, 16.0f));
    patience.type = ImageType::Filled;
    patience.fillMethod = FillMethod::Horizontal;
    patience.SetFillAmount(0.55f);
    return handles;
}

}  // namespace Engine
