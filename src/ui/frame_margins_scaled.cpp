// Window systems without a published frame size: Qt's margins, scaled.

#include "ui/frame_margins.h"

QMargins FrameMarginsInDevicePixels(const QWindow& window) { return ScaledFrameMargins(window); }
