#pragma once
// What the browser tells about its WebGL context beyond what GL may ask.
#include <string>

namespace Engine {

class WebGlInfo {
public:
    // The real renderer behind WebGL (a GPU's name, or SwiftShader) from the
    // debug-renderer extension; empty where the browser does not offer it.
    static std::string UnmaskedRenderer();
};

}  // namespace Engine
