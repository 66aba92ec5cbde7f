// A Linux program keeps the terminal it was started from: nothing to do.
#include "lifecycle/parent_console.h"

namespace klw {

void useParentConsole() {}

}  // namespace klw
