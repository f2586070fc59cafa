#include "workbench/window/progress_text.h"

#include <QCoreApplication>
#include <QLocale>

namespace kilnwise::workbench {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("ProgressText", text); }

QString TimeLeftText(std::chrono::milliseconds left) {
    const auto seconds = static_cast<qint64>((left.count() + 999) / 1000);
    if (seconds <= 1) return Tr("a moment left");
    if (seconds < 60) return Tr("about %1 s left").arg(seconds);
    return Tr("about %1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

} // namespace

QString ProgressText(const ProcessingProgress& progress) {
    const QLocale locale;
    QString text = Tr("%1 rows").arg(locale.toString(static_cast<qulonglong>(progress.rows)));
    text += QStringLiteral(" · ") +
            Tr("%1 of %2")
                .arg(locale.formattedDataSize(static_cast<qint64>(progress.bytes), 1, QLocale::DataSizeSIFormat),
                     locale.formattedDataSize(static_cast<qint64>(progress.totalBytes), 1, QLocale::DataSizeSIFormat));
    // The pace is worth going by only once the run is under way.
    if (const auto left = TimeLeft(progress); left && progress.elapsed >= std::chrono::milliseconds(500)) {
        text += QStringLiteral(" · ") + TimeLeftText(*left);
    }
    return text;
}

} // namespace kilnwise::workbench
