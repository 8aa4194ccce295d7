/*
 * Holds one settings value for the whole process; Install replaces it entirely, and a registered
 * reset restores the defaults.
 */
#include "Util/JsonDefaults.h"

#include "engine/core/StaticReset.h"

namespace Tovara {

namespace {
JsonDefaults::Settings current;
const Engine::StaticReset resetDefaults([] { current = {}; });
}  // namespace

void JsonDefaults::Install(Settings settings) { current = settings; }
const JsonDefaults::Settings& JsonDefaults::Current() { return current; }

}  // namespace Tovara
