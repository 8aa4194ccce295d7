#pragma once

namespace Tovara {

// Puts a reused (pooled) object back into its fresh state.
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void ResetBehaviour() = 0;
};

}  // namespace Tovara
