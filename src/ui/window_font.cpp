/*
 * Supplies the window's font and stretches a layout of fixed positions to suit it. FitLayoutToFont
 * measures the client's own font, so that font has to be set first; it scales the geometry it
 * finds, so a second call would scale again.
 */
#include "ui/window_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include <cmath>

namespace {

// Rounds to the nearest pixel: 100 at a ratio of 15/13 is 115.4 and gives 115.
int Scale(int length, double ratio) { return static_cast<int>(std::lround(length * ratio)); }

QRect Scale(const QRect& rect, double ratio) {
    return {Scale(rect.x(), ratio), Scale(rect.y(), ratio), Scale(rect.width(), ratio),
            Scale(rect.height(), ratio)};
}

} // namespace

QFont WindowFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(WindowFontPixelHeight);
    return font;
}

void FitLayoutToFont(QWidget* client) {
    const int lineHeight = QFontMetrics(client->font()).height();
    if (lineHeight != DesignLineHeight) {
        const double ratio = static_cast<double>(lineHeight) / DesignLineHeight;
        for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->setGeometry(Scale(child->geometry(), ratio));
        }
        // The minimum size serves as the current fixed size, so the client needs one set
        // beforehand.
        client->setFixedSize(Scale(client->minimumWidth(), ratio), Scale(client->minimumHeight(), ratio));
    }
    // Labels size themselves to their caption in the window font, whatever
    // width the layout gave them.
    for (QLabel* label : client->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        label->adjustSize();
    }
}
