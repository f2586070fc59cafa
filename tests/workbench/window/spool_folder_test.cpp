// The temporary folder of the processed log: what a start removes of the
// folders that earlier programs left (theirs, once they are gone; never a
// running program's or a folder it did not make), and a folder made again
// when it has gone while the program runs.

#include "workbench/window/spool_folder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

using kilnwise::workbench::ProcessRuns;
using kilnwise::workbench::SpoolFolder;

namespace {

// This program started again as a process of another program: one that
// ends at once, or one that runs until it is killed.
constexpr const char* EndAtOnce = "--end-at-once";
constexpr const char* RunOn = "--run-on";

// The id of a process that has run and ended.
qint64 EndedProcessId() {
    qint64 pid = 0;
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), {QLatin1String(EndAtOnce)}, QString(), &pid)) {
        return 0;
    }
    const QDeadlineTimer deadline(30000);
    while (ProcessRuns(pid) && !deadline.hasExpired()) QThread::msleep(20);
    return ProcessRuns(pid) ? 0 : pid;
}

// A process that runs while the test looks, killed with the test's end.
class RunningProcess {
public:
    RunningProcess() {
        process_.start(QCoreApplication::applicationFilePath(), {QLatin1String(RunOn)});
        process_.waitForStarted(30000);
    }
    ~RunningProcess() {
        process_.kill();
        process_.waitForFinished(30000);
    }
    qint64 id() const { return process_.processId(); }

private:
    QProcess process_;
};

bool MakeFolder(const QString& base, const QString& name, bool withOutput) {
    if (!QDir(base).mkdir(name)) return false;
    if (!withOutput) return true;
    QFile output(QDir(base).filePath(name + QStringLiteral("/processed.csv")));
    return output.open(QIODevice::WriteOnly) && output.write("probe,temp\n") > 0;
}

// A lock file as Qt's QLockFile writes it (process id, program name, host
// name: none, which reads as this machine), left behind by a program that
// was killed.
bool LeaveLock(const QString& path, qint64 pid) {
    QFile lock(path);
    return lock.open(QIODevice::WriteOnly) && lock.write(QByteArray::number(pid) + "\nkilnwise-workbench\n\n") > 0;
}

} // namespace

class SpoolFolderTest : public QObject {
    Q_OBJECT

private slots:
    void startRemovesOnlyWhatEndedProgramsLeft_data();
    void startRemovesOnlyWhatEndedProgramsLeft();
    void runningProgramsFolderKept();
    void folderMadeAgainWhenGone();
    void folderAndLockRemovedAtTheEnd();
};

void SpoolFolderTest::startRemovesOnlyWhatEndedProgramsLeft_data() {
    QTest::addColumn<QString>("owner");  // "ended", "running", or none: the name has no process id
    QTest::addColumn<bool>("lockLeft");
    QTest::addColumn<QString>("name");  // after the process id
    QTest::addColumn<bool>("removed");
    QTest::newRow("killed while processing: its lock left") << "ended" << true << "AbC123" << true;
    QTest::newRow("killed before it locked its folder") << "ended" << false << "AbC123" << true;
    QTest::newRow("a running program without its lock") << "running" << false << "AbC123" << false;
    QTest::newRow("no process id: an earlier version's") << "" << false << "AbC123" << false;
}

void SpoolFolderTest::startRemovesOnlyWhatEndedProgramsLeft() {
    QFETCH(QString, owner);
    QFETCH(bool, lockLeft);
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    std::optional<RunningProcess> running;
    if (owner != QLatin1String("ended")) running.emplace();
    const qint64 pid = running ? running->id() : EndedProcessId();
    QVERIFY(pid > 0);
    const QString folder = SpoolFolder::NamePrefix() + (owner.isEmpty() ? QString() : QString::number(pid) + '-') + name;
    QVERIFY(MakeFolder(base.path(), folder, true));
    const QString folderPath = base.filePath(folder);
    if (lockLeft) QVERIFY(LeaveLock(SpoolFolder::LockOf(folderPath), pid));
    // Another program's folder of another name is never looked at.
    QVERIFY(MakeFolder(base.path(), QStringLiteral("kilnwise-other-1-x"), true));

    const SpoolFolder started(base.path());
    QCOMPARE(!QFileInfo::exists(folderPath), removed);
    QCOMPARE(!QFileInfo::exists(SpoolFolder::LockOf(folderPath)), removed || !lockLeft);
    QVERIFY(QFileInfo::exists(base.filePath(QStringLiteral("kilnwise-other-1-x/processed.csv"))));
    // The new one's own folder, named after this process, and its lock.
    QVERIFY(QFileInfo(started.path()).isDir());
    QVERIFY(QFileInfo(started.path()).fileName().startsWith(
        SpoolFolder::NamePrefix() + QString::number(QCoreApplication::applicationPid()) + '-'));
    QVERIFY(QFileInfo::exists(SpoolFolder::LockOf(started.path())));
}

// Another window's folder, its lock held: a second one starting beside it
// keeps it.
void SpoolFolderTest::runningProgramsFolderKept() {
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const SpoolFolder first(base.path());
    QFile output(first.filePath(QStringLiteral("processed.csv")));
    QVERIFY(output.open(QIODevice::WriteOnly));
    output.close();
    QCOMPARE(SpoolFolder::RemoveStale(base.path()), 0);
    const SpoolFolder second(base.path());
    QVERIFY(QFileInfo::exists(output.fileName()));
    QVERIFY(first.path() != second.path());
}

void SpoolFolderTest::folderMadeAgainWhenGone() {
    QTemporaryDir base;
    QVERIFY(base.isValid());
    SpoolFolder spool(base.path());
    const QString before = spool.path();
    QVERIFY(QDir(before).removeRecursively());
#ifndef Q_OS_WIN
    // The cleaner takes the lock too; on Windows, where it is held open,
    // nothing can.
    QVERIFY(QFile::remove(SpoolFolder::LockOf(before)));
#endif
    QString error;
    QVERIFY2(spool.ready(error), qPrintable(error));
    QVERIFY(QFileInfo(spool.path()).isDir());
    QVERIFY(QFileInfo::exists(SpoolFolder::LockOf(spool.path())));
    QFile output(spool.filePath(QStringLiteral("processed.csv")));
    QVERIFY(output.open(QIODevice::WriteOnly));

    output.close();

    // A temporary folder that is not there: nothing can be made, and it
    // says so.
    SpoolFolder nowhere(base.filePath(QStringLiteral("gone/too")));
    QVERIFY(nowhere.path().isEmpty());
    QVERIFY(!nowhere.ready(error));
    QVERIFY(!error.isEmpty());
}

void SpoolFolderTest::folderAndLockRemovedAtTheEnd() {
    QTemporaryDir base;
    QVERIFY(base.isValid());
    {
        SpoolFolder spool(base.path());
        QFile output(spool.filePath(QStringLiteral("processed.csv")));
        QVERIFY(output.open(QIODevice::WriteOnly));
    }
    QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == EndAtOnce) return 0;
    if (argc == 2 && std::string_view(argv[1]) == RunOn) {
        std::this_thread::sleep_for(std::chrono::minutes(2));
        return 0;
    }
    QCoreApplication app(argc, argv);
    SpoolFolderTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "spool_folder_test.moc"
