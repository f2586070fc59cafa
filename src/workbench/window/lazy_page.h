#pragma once
// What a tab shows, made the first time the tab's page is shown or the
// content is asked for, so that the window's first frame waits only for
// what is in sight. The page itself is made with the window and stays.

#include <QObject>

#include <functional>

class QWidget;

namespace kilnwise::workbench {

class LazyPage : public QObject {
public:
    // make fills page; it is called once, at the page's first showing or
    // at the first call of make().
    LazyPage(QWidget* page, std::function<void(QWidget* page)> make);

    void make();
    bool made() const { return !make_; }
    QWidget* page() const { return page_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page_;
    std::function<void(QWidget* page)> make_;
};

} // namespace kilnwise::workbench
