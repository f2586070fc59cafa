#pragma once
// The menu bar's look while it has the keyboard. Tapping Alt, or Escape from
// an open menu, leaves the menu bar holding the keyboard with its first title
// current: the next keys open or move between menus, not into the edit box.
// Some styles (Fusion among them) draw a current title only while its menu
// is open, so that mode would be invisible; here the current title is drawn
// highlighted whenever the menu bar has the focus.

#include <QProxyStyle>

class TMenuBarStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit TMenuBarStyle(QObject* parent = nullptr);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
