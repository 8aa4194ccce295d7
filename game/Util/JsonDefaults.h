#pragma once
// Process-wide defaults for writing JSON text (indentation), installed once at
// start-up. nlohmann values hold no object graphs, so reference loops cannot
// occur; the flag is kept so the defaults read as configured.
namespace Tovara {

class JsonDefaults {
public:
    struct Settings {
        int indent = -1;  // -1: compact
        bool ignoreReferenceLoops = false;
    };
    static void Install(Settings settings);
    static const Settings& Current();
};

}  // namespace Tovara
