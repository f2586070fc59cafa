// The layout's fit to the window font: a font whose line is not 13 pixels
// high scales every position and size, the client area's included, and
// labels always take the size of their caption.

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

#include "ui/window_font.h"

class WindowFontTest : public QObject {
    Q_OBJECT

private slots:
    void layoutFollowsTheLineHeight_data();
    void layoutFollowsTheLineHeight();
};

void WindowFontTest::layoutFollowsTheLineHeight_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("window font") << WindowFontPixelHeight;
    QTest::newRow("larger, as on a denser screen setting") << 17;
    QTest::newRow("twice the size") << 2 * WindowFontPixelHeight;
    QTest::newRow("smaller") << 8;
}

void WindowFontTest::layoutFollowsTheLineHeight() {
    QFETCH(int, pixelSize);
    QWidget client;
    client.setFixedSize(273, 209);
    QFont font = WindowFont();
    font.setPixelSize(pixelSize);
    client.setFont(font);
    auto* bevel = new QFrame(&client);
    bevel->setGeometry(0, 0, 273, 209);
    auto* label = new QLabel(QStringLiteral("Probe &Voltage (mV):"), &client);
    label->setGeometry(8, 64, 94, 13);
    auto* box = new QLineEdit(&client);
    box->setGeometry(144, 128, 121, 21);

    FitLayoutToFont(&client);

    const double ratio = static_cast<double>(QFontMetrics(font).height()) / DesignLineHeight;
    const auto scaled = [ratio](int length) { return static_cast<int>(std::lround(length * ratio)); };
    QCOMPARE(client.minimumSize(), QSize(scaled(273), scaled(209)));
    QCOMPARE(client.maximumSize(), client.minimumSize());
    QCOMPARE(bevel->geometry(), QRect(0, 0, scaled(273), scaled(209)));
    QCOMPARE(box->geometry(), QRect(scaled(144), scaled(128), scaled(121), scaled(21)));
    QCOMPARE(label->pos(), QPoint(scaled(8), scaled(64)));
    QCOMPARE(label->size(), label->sizeHint());
    // One text line still fits in a box, with room for its border.
    QVERIFY(box->height() >= QFontMetrics(font).height() + 4);
}

QTEST_MAIN(WindowFontTest)
#include "window_font_test.moc"
