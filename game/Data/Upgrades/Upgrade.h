#pragma once

namespace Tovara {

// One step of an upgrade line. Step 0 is where every line starts and is never bought.
struct Upgrade {
    int id = 0;     // the step's number within its line
    int price = 0;  // money paid to reach this step
};

}  // namespace Tovara
