#pragma once
// The window font and the layout's fit to it.
//
// The layout's positions and sizes are designed for a window font whose line
// of text is 13 pixels high: the dialog face at an 11-pixel character height.
// Where the platform's sans-serif face at that height makes a taller or
// shorter line, the whole layout is scaled by the ratio of the two heights so
// that boxes still hold one line and rows keep their spacing.

#include <QFont>

class QWidget;

inline constexpr int DesignLineHeight = 13;
inline constexpr int WindowFontPixelHeight = 11;

// The platform's standard sans-serif dialog face at the window font height.
QFont WindowFont();

// Scales the client area (its fixed size and every child's geometry) by
// (line height of the client's font / DesignLineHeight), then sizes each
// label to its caption.
void FitLayoutToFont(QWidget* client);
