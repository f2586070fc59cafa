#pragma once
// The private temporary folder that holds a processed log until it is
// saved: <temp>/kilnwise-workbench-<pid>-XXXXXX, with a lock file beside it
// (the same name and ".lock") held open while the program runs, so that the
// folder holds the output alone. Removed with everything in it when the program
// ends, by a signal too (see app/end_on_signal.h); a folder whose lock no
// living program holds (it was killed) is removed when the next one starts;
// and one that disappears while the program runs (a cleaner of the
// temporary folder) is made again before the next run.

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kilnwise::workbench {

class SpoolFolder {
public:
    // In base (the system's temporary folder unless given), after removing
    // the folders there of programs that no longer run.
    explicit SpoolFolder(const QString& base = QString());
    ~SpoolFolder();
    SpoolFolder(const SpoolFolder&) = delete;
    SpoolFolder& operator=(const SpoolFolder&) = delete;

    // The folder, made again when it is gone; false with the reason when it
    // cannot be made.
    bool ready(QString& error);
    QString path() const;
    QString filePath(const QString& name) const;

    // The folders of programs that no longer run, in base: those whose
    // lock can be taken, and those without a lock whose program is gone.
    // Returns how many were removed.
    static int RemoveStale(const QString& base);

    // Removes every folder of this process at once, as far as the system
    // lets it (on Windows a file being written stays, and goes at the next
    // start): for the end of a session, which leaves no time to unwind.
    static void RemoveAllNow();

    static QString NamePrefix() { return QStringLiteral("kilnwise-workbench-"); }
    static QString LockOf(const QString& folder) { return folder + QStringLiteral(".lock"); }

private:
    bool make(QString& error);
    void drop();

    QString base_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QLockFile> lock_;
};

// Whether a process with this id runs (a process of another user
// included).
bool ProcessRuns(qint64 pid);

} // namespace kilnwise::workbench
