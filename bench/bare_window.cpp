// The baseline of bench/startup.sh: a plain Qt window with the same widgets
// as the Kilnwise window (six labels, five line edits one of them read-only,
// a combo box with nine items, two sunken frames, a File menu with three
// entries) at the same places, built in code with nothing else: no
// calculation, no custom widget classes, no form file, no icon.

#include "app/startup_probe.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

namespace {

void AddLabel(QWidget* parent, const char* text, int x, int y) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y);
}

QLineEdit* AddEdit(QWidget* parent, const char* text, int x, int y, int width) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QFont font = QApplication::font();
    font.setPixelSize(11);
    window.setFont(font);

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&About..."));
    file->addSeparator();
    QObject::connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, &window, &QWidget::close);

    auto* client = new QFrame;
    client->setFrameStyle(QFrame::Box | QFrame::Sunken);
    client->setLineWidth(1);
    client->setFixedSize(273, 209);
    window.setCentralWidget(client);

    auto* line = new QFrame(client);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(8, 56, 257, 2);

    AddLabel(client, "Carbon Potential:", 8, 8);
    AddLabel(client, "Probe &Voltage (mV):", 8, 64);
    AddLabel(client, "&Temperature: (\u00B0C)", 8, 112);
    AddLabel(client, "CO Partial &Pressure:", 8, 160);
    AddLabel(client, "&Alloy:", 144, 64);
    AddLabel(client, "Alloy &%:", 144, 112);

    AddEdit(client, "", 8, 24, 257)->setReadOnly(true);
    AddEdit(client, "1049", 8, 80, 121);
    AddEdit(client, "800", 8, 128, 121);
    AddEdit(client, ".315", 8, 176, 121);
    AddEdit(client, "0.15", 144, 128, 121)->setEnabled(false);

    auto* alloy = new QComboBox(client);
    alloy->setEditable(true);
    alloy->addItems({"(None)", "Silicon", "Manganese", "Chromium", "Nickel", "Molybdenum", "Aluminium",
                     "Copper", "Vanadium"});
    alloy->setMaxVisibleItems(9);
    alloy->setGeometry(144, 80, 121, 21);

    window.setFixedSize(window.sizeHint());
    kilnwise::app::ReportFirstPaintIfAsked(&window);
    window.show();
    return QApplication::exec();
}
