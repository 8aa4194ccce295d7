#pragma once
// The pictures content may show (item icons, currency icons, environment
// badges...), by the names the drawing backend paints them under.
#include <string>
#include <vector>

namespace Tovara::Registry {

struct PictureList {
    std::vector<std::string> pictures;
};

}  // namespace Tovara::Registry
