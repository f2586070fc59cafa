#pragma once
// The window manager's frame round a top-level window, in device pixels.
// Qt reports frame margins in its scaled (logical) pixels, rounded: at a
// scale factor of 2 a 1-pixel border reads as 1, which is 2 device pixels.
// Where the window system states the frame itself (_NET_FRAME_EXTENTS on X11)
// that is read; elsewhere Qt's margins are scaled back.
//
// Null margins mean that the window has no frame yet, or none at all. While
// a window manager is still putting a frame together the margins can come
// out negative; FrameMarginsKnown() tells them apart from a finished frame.

#include <QMargins>

class QWindow;

QMargins FrameMarginsInDevicePixels(const QWindow& window);

// Qt's own margins of the window, scaled back to device pixels.
QMargins ScaledFrameMargins(const QWindow& window);

bool FrameMarginsKnown(const QMargins& margins);
