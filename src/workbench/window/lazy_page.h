#pragma once
// A tab's page whose content is made the first time the page is shown or
// the content is asked for, so that the window's first frame waits only
// for what is in sight. The content fills the page.

#include <QWidget>

#include <functional>

namespace kilnwise::workbench {

class LazyPage : public QWidget {
public:
    // make builds the content as a child of the page it is given.
    using Maker = std::function<QWidget*(QWidget* page)>;
    LazyPage(Maker make, QWidget* parent = nullptr);

    // The content, made now if it was not yet.
    QWidget* content();
    bool made() const { return content_ != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Maker make_;
    QWidget* content_ = nullptr;
};

} // namespace kilnwise::workbench
