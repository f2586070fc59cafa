#include "workbench/window/spool_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace kilnwise::workbench {

namespace {

// The process id in a folder's name, or 0 when it has none (a folder of
// another program, or of an earlier version, named without one).
qint64 OwnerOf(const QString& name) {
    if (!name.startsWith(SpoolFolder::NamePrefix())) return 0;
    const QString rest = name.mid(SpoolFolder::NamePrefix().size());
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    if (dash <= 0) return 0;
    bool number = false;
    const qint64 pid = rest.left(dash).toLongLong(&number);
    return number && pid > 0 ? pid : 0;
}

bool Stale(const QFileInfo& folder) {
    const qint64 pid = OwnerOf(folder.fileName());
    if (pid == 0) return false;
    const QString lockPath = SpoolFolder::LockOf(folder.absoluteFilePath());
    if (QFileInfo::exists(lockPath)) {
        // The lock is held for the program's life, by an open file that the
        // system lets go of when the program ends however it ends; its age
        // says nothing. One that a running program of the same name holds
        // is not taken (Qt compares the process's name, and on POSIX the
        // file's lock, so a process id used again does not mislead it).
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) return false;
        lock.unlock();
        return true;
    }
    // No lock: its program died between making the folder and locking it,
    // or a cleaner took the lock; the folder's name says whose it is.
    return pid != QCoreApplication::applicationPid() && !ProcessRuns(pid);
}

// The folders of this process, made and dropped on the window's thread.
std::vector<SpoolFolder*>& Live() {
    static std::vector<SpoolFolder*> live;
    return live;
}

} // namespace

SpoolFolder::SpoolFolder(const QString& base) : base_(base.isEmpty() ? QDir::tempPath() : base) {
    Live().push_back(this);
    RemoveStale(base_);
    QString ignored;
    make(ignored);
}

SpoolFolder::~SpoolFolder() {
    std::erase(Live(), this);
    drop();
}

void SpoolFolder::RemoveAllNow() {
    for (SpoolFolder* spool : Live()) spool->drop();
}

int SpoolFolder::RemoveStale(const QString& base) {
    int removed = 0;
    const QFileInfoList folders =
        QDir(base).entryInfoList({NamePrefix() + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        if (Stale(folder) && QDir(folder.absoluteFilePath()).removeRecursively()) ++removed;
    }
    // A lock whose folder went with a cleaner of the temporary folder: taken,
    // it is removed when it is let go.
    const QFileInfoList locks = QDir(base).entryInfoList({NamePrefix() + QStringLiteral("*.lock")}, QDir::Files);
    for (const QFileInfo& lockFile : locks) {
        const QString path = lockFile.absoluteFilePath();
        if (QFileInfo::exists(path.chopped(5)) || OwnerOf(lockFile.fileName()) == QCoreApplication::applicationPid()) {
            continue;
        }
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        if (lock.tryLock(0)) lock.unlock();
    }
    return removed;
}

bool SpoolFolder::make(QString& error) {
    drop();
    auto folder = std::make_unique<QTemporaryDir>(
        QDir(base_).filePath(NamePrefix() + QString::number(QCoreApplication::applicationPid()) +
                             QStringLiteral("-XXXXXX")));
    if (!folder->isValid()) {
        error = folder->errorString();
        return false;
    }
    auto lock = std::make_unique<QLockFile>(LockOf(folder->path()));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        error = QCoreApplication::translate("SpoolFolder", "cannot lock %1").arg(QDir::toNativeSeparators(folder->path()));
        return false;
    }
    folder_ = std::move(folder);
    lock_ = std::move(lock);
    return true;
}

void SpoolFolder::drop() {
    // The lock first: on Windows a file held open cannot be removed.
    if (lock_) lock_->unlock();
    lock_.reset();
    folder_.reset();
}

bool SpoolFolder::ready(QString& error) {
    if (folder_ && QFileInfo(folder_->path()).isDir()) {
        // The lock may have gone with a cleaner while the folder stayed.
        if (QFileInfo::exists(LockOf(folder_->path()))) return true;
        lock_->unlock();
        if (lock_->tryLock(0)) return true;
    }
    return make(error);
}

QString SpoolFolder::path() const { return folder_ ? folder_->path() : QString(); }

QString SpoolFolder::filePath(const QString& name) const { return folder_ ? folder_->filePath(name) : QString(); }

} // namespace kilnwise::workbench
