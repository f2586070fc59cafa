/*
 * Scales each side of Qt's frame margins by the window's pixel ratio, and tells a finished frame
 * from a missing one.
 */
#include "ui/frame_margins.h"

#include <QWindow>

#include <cmath>

QMargins ScaledFrameMargins(const QWindow& window) {
    const QMargins logical = window.frameMargins();
    const qreal ratio = window.devicePixelRatio();
    // Rounds to the nearest pixel: 5 at a ratio of 1.5 is 7.5 and gives 8.
    const auto scaled = [ratio](int length) { return static_cast<int>(std::lround(length * ratio)); };
    return {scaled(logical.left()), scaled(logical.top()), scaled(logical.right()), scaled(logical.bottom())};
}

bool FrameMarginsKnown(const QMargins& margins) {
    return !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
           margins.bottom() >= 0;
}
