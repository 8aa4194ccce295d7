/*
 * Forwards the component's enable and disable callbacks to the matching authored events.
 */
#include "Actions/DoOnToggle.h"

namespace Tovara::Actions {

void DoOnToggle::OnEnable() { DoOnEnable.Invoke(); }

void DoOnToggle::OnDisable() { DoOnDisable.Invoke(); }

}  // namespace Tovara::Actions
