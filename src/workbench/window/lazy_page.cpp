#include "workbench/window/lazy_page.h"

#include <QVBoxLayout>

#include <utility>

namespace kilnwise::workbench {

LazyPage::LazyPage(Maker make, QWidget* parent) : QWidget(parent), make_(std::move(make)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* LazyPage::content() {
    if (content_ != nullptr) return content_;
    // The maker is let go once used: what it captured is not kept.
    const Maker make = std::exchange(make_, {});
    content_ = make(this);
    layout()->addWidget(content_);
    // Shown at once when the page is: the layout alone would show it only
    // on the next turn of the event loop, after a frame of an empty page.
    if (isVisible()) content_->show();
    return content_;
}

void LazyPage::showEvent(QShowEvent* event) {
    content();
    QWidget::showEvent(event);
}

} // namespace kilnwise::workbench
