#pragma once
// The game's own content, loaded once for a whole test binary; a problem
// with it fails the test that first asks for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Registry/GameContent.h"

namespace TestSupport {

inline const Tovara::Registry::GameDatabase& RealContent() {
    static std::unique_ptr<Tovara::Registry::GameDatabase> database = [] {
        std::vector<std::string> problems;
        auto loaded = Tovara::Registry::GameContent::Load({}, problems);
        for (const std::string& p : problems) ADD_FAILURE() << p;
        return loaded;
    }();
    return *database;
}

}  // namespace TestSupport
