#pragma once
// The name of the driver behind the current GL context, such as "llvmpipe
// (LLVM 15.0.6, 256 bits)" or "ANGLE (Google, Vulkan 1.3.0 (SwiftShader
// Device ...))". The renderer picks its settings by it. A browser reports
// only "WebKit WebGL" to GL itself; there the name comes from the WebGL
// debug-renderer extension when the browser offers it.
#include <string>

namespace Engine {

class GlDriver {
public:
    // Empty when no context is current.
    static std::string Name();
};

}  // namespace Engine
