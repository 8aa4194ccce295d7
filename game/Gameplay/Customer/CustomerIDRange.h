#pragma once

namespace Tovara {

// The template ids of the customer looks; both ends are included.
struct CustomerIDRange {
    int min = 0;
    int max = 0;
};

}  // namespace Tovara
