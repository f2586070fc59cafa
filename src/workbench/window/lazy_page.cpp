#include "workbench/window/lazy_page.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace kilnwise::workbench {

LazyPage::LazyPage(QWidget* page, std::function<void(QWidget* page)> make)
    : QObject(page), page_(page), make_(std::move(make)) {
    page_->installEventFilter(this);
}

void LazyPage::make() {
    if (made()) return;
    page_->removeEventFilter(this);
    // Let go once used: what it captured is not kept.
    std::exchange(make_, {})(page_);
}

bool LazyPage::eventFilter(QObject* watched, QEvent* event) {
    // Before the page's show event is handled: what is made now is in the
    // frame that shows the page.
    if (watched == page_ && event->type() == QEvent::Show) make();
    return QObject::eventFilter(watched, event);
}

} // namespace kilnwise::workbench
