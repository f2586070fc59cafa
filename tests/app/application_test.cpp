// The application object and the start-up sequence, run on a real
// KilnwiseApplication: exceptions escaping event handlers and window
// creation end in the error box, never in a crash, and the exit code tells
// a normal close from a failed start.

#include "app/application.h"
#include "calc/errors.h"
#include "message_box_watcher.h"

#include <QEvent>
#include <QIcon>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

const QEvent::Type ThrowingEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type CountedEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

// An object whose handler of one event type throws what it is told to.
class FaultyReceiver : public QObject {
public:
    explicit FaultyReceiver(std::function<void()> fail) : fail_(std::move(fail)) {}
    int countedEvents = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == ThrowingEventType)
            fail_();
        if (e->type() == CountedEventType) {
            ++countedEvents;
            return true;
        }
        return QObject::event(e);
    }

private:
    std::function<void()> fail_;
};

using Thrower = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Thrower)

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void exceptionFromEventHandlerIsReportedAndTheLoopGoesOn_data();
    void exceptionFromEventHandlerIsReportedAndTheLoopGoesOn();
    void failedWindowCreationIsReportedWithExitCodeOne_data();
    void failedWindowCreationIsReportedWithExitCodeOne();
    void closingTheWindowEndsTheLoopWithExitCodeZero();
    void applicationIconHasBothImageSizes();
    void qtOptionsOnTheCommandLineChangeNothing();
};

namespace {

void AddThrowerCases() {
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("standard exception") << Thrower([] { throw std::runtime_error("Furnace log is full"); })
                                        << QStringLiteral("Furnace log is full");
    // Conversion messages quote the user's text, passed to the library as UTF-8.
    QTest::newRow("conversion error with UTF-8 text")
        << Thrower([] { throw kilnwise::EConvertError("'800\xC2\xB0' is not a valid floating point value"); })
        << QStringLiteral("'800\u00B0' is not a valid floating point value");
    QTest::newRow("floating-point error") << Thrower([] { throw kilnwise::EZeroDivide(); })
                                          << QStringLiteral("Floating point division by zero");
    QTest::newRow("not a standard exception") << Thrower([] { throw 42; }) << QStringLiteral("Unknown error.");
}

void VerifyErrorBox(const std::optional<ShownMessageBox>& box, const QString& expectedText) {
    QVERIFY2(box.has_value(), "no error box was shown");
    QCOMPARE(box->title, QStringLiteral("Kilnwise"));
    QCOMPARE(box->text, expectedText);
    QCOMPARE(box->icon, QMessageBox::Critical);
    QCOMPARE(box->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

} // namespace

void ApplicationTest::exceptionFromEventHandlerIsReportedAndTheLoopGoesOn_data() { AddThrowerCases(); }

void ApplicationTest::exceptionFromEventHandlerIsReportedAndTheLoopGoesOn() {
    QFETCH(Thrower, thrower);
    QFETCH(QString, expectedText);
    FaultyReceiver receiver(thrower);
    MessageBoxWatcher watcher;

    // Posted, not sent: the failure happens inside the event loop's own dispatch.
    QCoreApplication::postEvent(&receiver, new QEvent(ThrowingEventType));
    QCoreApplication::postEvent(&receiver, new QEvent(CountedEventType));
    QTRY_VERIFY(watcher.Seen().has_value());
    VerifyErrorBox(watcher.Seen(), expectedText);
    QTRY_COMPARE(receiver.countedEvents, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void ApplicationTest::failedWindowCreationIsReportedWithExitCodeOne_data() {
    AddThrowerCases();
    QTest::newRow("no window") << Thrower() << QStringLiteral("The main window could not be created.");
}

void ApplicationTest::failedWindowCreationIsReportedWithExitCodeOne() {
    QFETCH(Thrower, thrower);
    QFETCH(QString, expectedText);
    MessageBoxWatcher watcher;
    const int exitCode = kilnwise::app::RunMainWindow([&]() -> std::unique_ptr<QWidget> {
        if (thrower)
            thrower();
        return nullptr;
    });
    QCOMPARE(exitCode, 1);
    VerifyErrorBox(watcher.Seen(), expectedText);
}

void ApplicationTest::closingTheWindowEndsTheLoopWithExitCodeZero() {
    bool shownWhenClosed = false;
    const int exitCode = kilnwise::app::RunMainWindow([&] {
        auto window = std::make_unique<QWidget>();
        QWidget* w = window.get();
        QTimer::singleShot(0, w, [&shownWhenClosed, w] {
            shownWhenClosed = w->isVisible();
            w->close();
        });
        return window;
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(shownWhenClosed);
}

void ApplicationTest::applicationIconHasBothImageSizes() {
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)), "icon images are not compiled in");
    for (int side : {16, 32}) {
        const QImage image = icon.pixmap(side, side).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        // A drawn glyph on a transparent ground: neither empty nor a filled square.
        QVERIFY(image.pixelColor(0, 0).alpha() == 0);
        QVERIFY(image.pixelColor(side / 2, side / 2).alpha() == 255);
    }
}

void ApplicationTest::qtOptionsOnTheCommandLineChangeNothing() {
    // main() started the application with Qt's own options after the
    // program name (see there): none of them took effect.
    QCOMPARE(QCoreApplication::arguments().size(), 1);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(qApp->styleSheet().isEmpty());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kilnwise"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowHandle()->title(), QStringLiteral("Kilnwise"));
}

int main(int argc, char** argv) {
    // Qt's options for mirroring, a style sheet and the first window's
    // title, each of which would show.
    QTemporaryFile styleSheet;
    if (!styleSheet.open() || styleSheet.write("QWidget { background: red; }") < 0)
        return 2;
    styleSheet.close();
    QByteArray sheetPath = styleSheet.fileName().toLocal8Bit();
    char reverse[] = "-reverse", sheetOption[] = "-stylesheet", titleOption[] = "-qwindowtitle", title[] = "Other";
    char* withQtOptions[] = {argv[0], reverse, sheetOption, sheetPath.data(), titleOption, title, nullptr};
    int withQtOptionsCount = 6;
    kilnwise::app::KilnwiseApplication app(withQtOptionsCount, withQtOptions);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
