#pragma once
// Size of the drawing surface in pixels. Headless runs keep the portrait
// reference size unless a test sets another.
namespace Engine {

struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 96.0f;
};

}  // namespace Engine
