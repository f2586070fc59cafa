// Screenshot helper for the scripts that drive the real program under X.
//
//   kilnwise_xshot grab <window id> <out.png>
//       saves the X window's current contents as a PNG
//   kilnwise_xshot inspect <file.png>
//       prints "<width> <height> <distinct colours> <frame top row>": the
//       last field is the first row, counted from the top, where a frame
//       lining the whole width starts (-1 if none): the top-left corner of the
//       client area's sunken frame in a screenshot of the window.
//   kilnwise_xshot region <file.png> <x> <y> <width> <height>
//       prints a hash of the pixels of that rectangle, so a script can tell
//       whether one part of the window changed between two screenshots
//   kilnwise_xshot coloured <file.png>
//       prints how many pixels are drawn in a colour rather than black,
//       white or a grey (their channels 64 or more apart): a chart's curves
//       and not its paper, axes, grid or texts
//
// The image is decoded by Qt, independently of how it was written, so the
// scripts can check a screenshot without any other image tool.

#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

int Grab(const char* windowId, const char* outPath) {
    bool ok = false;
    const WId id = QString::fromLatin1(windowId).toULongLong(&ok, 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || !screen) {
        std::fprintf(stderr, "kilnwise_xshot: bad window id or no screen\n");
        return 1;
    }
    const QPixmap shot = screen->grabWindow(id);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(outPath), "PNG")) {
        std::fprintf(stderr, "kilnwise_xshot: could not grab window %s into %s\n", windowId, outPath);
        return 1;
    }
    return 0;
}

// The top edge of a frame drawn around the whole width: a row that is one
// colour from the left edge up to the last-but-one pixel, whose colour goes
// on down the left edge while the pixel beside it, inside, differs.
int FrameTopRow(const QImage& image) {
    const int w = image.width();
    for (int y = 0; y + 1 < image.height(); ++y) {
        const QRgb edge = image.pixel(0, y);
        bool line = w > 2 && image.pixel(0, y + 1) == edge && image.pixel(1, y + 1) != edge;
        for (int x = 1; line && x < w - 1; ++x)
            line = image.pixel(x, y) == edge;
        if (line)
            return y;
    }
    return -1;
}

int Inspect(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) {
        std::fprintf(stderr, "kilnwise_xshot: cannot read %s as an image\n", path);
        return 1;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    std::printf("%d %d %zu %d\n", image.width(), image.height(), colours.size(), FrameTopRow(image));
    return 0;
}

int RegionHash(const char* path, const char* const* rect) {
    QImage image(QString::fromLocal8Bit(path));
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = QString::fromLatin1(rect[i]).toInt();
    const QRect region(values[0], values[1], values[2], values[3]);
    if (image.isNull() || !image.rect().contains(region)) {
        std::fprintf(stderr, "kilnwise_xshot: cannot read %s or the region is outside it\n", path);
        return 1;
    }
    const QImage part = image.copy(region).convertToFormat(QImage::Format_RGB32);
    std::printf("%zx\n", qHashBits(part.constBits(), static_cast<std::size_t>(part.sizeInBytes())));
    return 0;
}

int ColouredPixels(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) {
        std::fprintf(stderr, "kilnwise_xshot: cannot read %s as an image\n", path);
        return 1;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    long coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            const auto [low, high] = std::minmax({channels[0], channels[1], channels[2]});
            if (high - low >= 64) ++coloured;
        }
    }
    std::printf("%ld\n", coloured);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    if (mode == QLatin1String("grab") && argc == 4) {
        QGuiApplication app(argc, argv);
        return Grab(argv[2], argv[3]);
    }
    if (mode == QLatin1String("inspect") && argc == 3) {
        return Inspect(argv[2]);
    }
    if (mode == QLatin1String("coloured") && argc == 3) {
        return ColouredPixels(argv[2]);
    }
    if (mode == QLatin1String("region") && argc == 7) {
        return RegionHash(argv[2], argv + 3);
    }
    std::fprintf(stderr, "usage: kilnwise_xshot grab <window id> <out.png>\n"
                         "       kilnwise_xshot inspect <file.png>\n"
                         "       kilnwise_xshot region <file.png> <x> <y> <width> <height>\n"
                         "       kilnwise_xshot coloured <file.png>\n");
    return 2;
}
