#include "app/workbench_identity.h"

namespace kilnwise::app {

const ApplicationIdentity& WorkbenchIdentity() {
    // The settings live under Kilnwise/Kilnwise Workbench: ~/.config on
    // Linux, HKEY_CURRENT_USER\Software on Windows (as the manual page says).
    static const ApplicationIdentity identity{"kilnwise-workbench", "Kilnwise Workbench", "Kilnwise",
                                              KILNWISE_WORKBENCH_DESKTOP_ID, ":/icons/kilnwise-workbench"};
    return identity;
}

} // namespace kilnwise::app
