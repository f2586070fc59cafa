#pragma once
// A log file as the engine's byte source, read through Qt so that any name
// the window can show opens on every platform.

#include "atmosphere/log/log_pipeline.h"

#include <QFile>
#include <QString>

#include <cstdint>

namespace kilnwise::workbench {

// Opens path for reading; false with the reason worded as kilnwise-calc
// words it ("cannot open 'x': No such file or directory").
bool OpenLogFile(QFile& file, const QString& path, QString& error);

// How much the window has read of logs, over the whole program: the files
// opened, and the reads of their bytes. Opening a log reads it once, and
// choosing another separator or decimal mark once again; typing in the
// mapping panel reads nothing, which a test holds it to.
struct LogFileReads {
    std::uint64_t openings = 0;
    std::uint64_t reads = 0;
};
LogFileReads LogFileReadCount();

// Read failures throw std::runtime_error "cannot read 'x': <reason>".
class LogFileSource : public atmosphere::ByteSource {
public:
    explicit LogFileSource(QFile& file) : file_(file) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    QFile& file_;
};

} // namespace kilnwise::workbench
