#pragma once
// Kilnwise Workbench to the desktop: its names, settings store, desktop
// entry and icon. The icon images are compiled into the workbench alone.

#include "app/application_identity.h"

namespace kilnwise::app {

const ApplicationIdentity& WorkbenchIdentity();

} // namespace kilnwise::app
