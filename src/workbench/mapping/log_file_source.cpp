#include "workbench/mapping/log_file_source.h"

#include "atmosphere/wording/quoted.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <stdexcept>

namespace kilnwise::workbench {

namespace {

// Atomic: the panel reads on a thread of its own.
std::atomic<std::uint64_t> openings{0};
std::atomic<std::uint64_t> reads{0};

std::string QuotedName(const QFile& file) {
    return atmosphere::Quoted(QDir::toNativeSeparators(file.fileName()).toStdString());
}

} // namespace

bool OpenLogFile(QFile& file, const QString& path, QString& error) {
    file.setFileName(path);
    // A folder opens on some platforms; it is no log.
    if (QFileInfo(path).isDir()) {
        error = QString::fromStdString("cannot open " + QuotedName(file) + ": Is a directory");
        return false;
    }
    if (file.open(QIODevice::ReadOnly)) {
        openings.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    error = QString::fromStdString("cannot open " + QuotedName(file) + ": ") + file.errorString();
    return false;
}

LogFileReads LogFileReadCount() {
    return {openings.load(std::memory_order_relaxed), reads.load(std::memory_order_relaxed)};
}

std::size_t LogFileSource::Read(char* buffer, std::size_t size) {
    reads.fetch_add(1, std::memory_order_relaxed);
    const qint64 got = file_.read(buffer, static_cast<qint64>(size));
    if (got < 0) throw std::runtime_error("cannot read " + QuotedName(file_) + ": " + file_.errorString().toStdString());
    return static_cast<std::size_t>(got);
}

} // namespace kilnwise::workbench
