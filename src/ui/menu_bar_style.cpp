/*
 * Makes the selected title of a focused menu bar look pressed by altering the style option on its
 * way to the base style, which does the drawing.
 */
#include "ui/menu_bar_style.h"

#include <QStyleOptionMenuItem>
#include <QWidget>

TMenuBarStyle::TMenuBarStyle(QObject* parent) {
    setParent(parent);
}

void TMenuBarStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item != nullptr && widget != nullptr && widget->hasFocus() &&
        item->state.testFlag(State_Selected)) {
        // Drawn as the title of an open menu is.
        QStyleOptionMenuItem current = *item;
        // The caller's option is const, so the extra flag goes on a copy.
        current.state |= State_Sunken;
        QProxyStyle::drawControl(element, &current, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
