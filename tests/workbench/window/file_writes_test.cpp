// What the workbench writes for the user (Save As, File > Export chart) is
// the complete new file or the old file byte for byte: on a disk with 0, 8
// or 64 KiB left, the failure box says the system's reason and no part of
// a file takes the old one's place; a read-only file is refused and kept.

#include "workbench/window/workbench_window.h"

#include "workbench/settings/settings_write.h"
#include "workbench/window/log_view.h"
#include "workbench/window/processing_controller.h"

#include "batch_reference.h"
#include "support/small_disk.h"
#include "ui/modal_dialog_guard.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using kilnwise::testing::GeneratedLog;
using kilnwise::testing::SmallDisk;
using kilnwise::workbench::ProcessingController;
using kilnwise::workbench::WorkbenchWindow;

namespace {

// A file that can't be opened gives the same empty array as an empty one, so callers compare with
// non-empty bytes or check for emptiness first.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing truncates what was there. The flush belongs to the result: QFile buffers, so
// write() can accept all bytes and the device still refuse them afterwards.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Hidden and system entries are listed too, so that a temporary or lock file left behind shows up.
// Sorting by name lets the result be compared with a sorted list.
QStringList FolderNames(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The pages of 4 KiB a tmpfs gives a file of that many bytes.
qint64 SpaceTaken(qint64 bytes) { return (bytes + 4095) / 4096 * 4096; }

// The two exports differ only in the name NameFor() gives them; Perform() makes the same call for
// both.
enum class Write { SaveAs, ExportPng, ExportSvg };

// Gives null when no action has that object name; callers trigger the result without checking.
QAction* Command(const WorkbenchWindow& window, const char* name) {
    return window.findChild<QAction*>(QLatin1String(name));
}

// Some 2000 rows: a processed log of well over 64 KiB.
constexpr int LogRows = 2000;

} // namespace

// Lets Write be the type of a test data column. The macro has to stand at global scope, hence
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Write)

class FileWritesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each data row. A slot
    // ending in _data supplies the rows for the slot of the same name without it.
    void initTestCase();
    void init();
    void cleanup();

    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void readOnlyFileIsRefusedAndKept_data();
    void readOnlyFileIsRefusedAndKept();
    void writableFileKeepsItsOwnerModeAndLink_data();
    void writableFileKeepsItsOwnerModeAndLink();
    void settingsWithAwkwardValuesSaveWithoutComplaint();
    void settingsOntoAFullDiskKeepTheOldOnes_data();
    void settingsOntoAFullDiskKeepTheOldOnes();

private:
    // A window with the generated log processed, its chart drawn.
    bool openAndProcess(WorkbenchWindow& window) {
        // The log goes to the row's own temporary folder, not to the small disk, so that reading
        // and processing it don't depend on the space under test.
        const QString log = folder_->filePath(QStringLiteral("furnace.csv"));
        if (!WriteAll(log, QByteArray::fromStdString(GeneratedLog(LogRows)))) return false;
        if (!window.openLog(log)) return false;
        // Connected before process() starts. wait() then runs the event loop for up to 60 s and
        // gives false on a timeout, in which case the output and chart are not asked for.
        QSignalSpy finished(window.logView()->controller(), &ProcessingController::finished);
        window.logView()->process();
        return finished.wait(60000) && window.logView()->hasProcessedOutput() && window.logView()->hasChart();
    }
    static bool Perform(WorkbenchWindow& window, Write write, const QString& path) {
        switch (write) {
        case Write::SaveAs: return window.saveProcessedAs(path);
        case Write::ExportPng: return window.exportChart(path);
        case Write::ExportSvg: return window.exportChart(path);
        }
        return false;
    }
    static QString NameFor(Write write) {
        switch (write) {
        case Write::SaveAs: return QStringLiteral("furnace-cp.csv");
        case Write::ExportPng: return QStringLiteral("chart.png");
        case Write::ExportSvg: return QStringLiteral("chart.svg");
        }
        return {};
    }
    // Expects the next box to be a failure and keeps its words.
    void expectFailureBox(QString& text, QString& reason) {
        // The box is modal, so this must be called before the action that raises it, and the
        // handler has to close it or the action would not return. The strings are captured by
        // reference and must outlive the box. A dialog that is no message box leaves them empty,
        // which the callers' contains() checks then catch.
        dialogs_->expect([&text, &reason](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                text = box->text();
                reason = box->informativeText();
            }
            dialog->close();
        });
    }

    // Lives for the whole run and holds the settings between tests, while folder_ and dialogs_ are
    // made anew by init() for each row.
    QTemporaryDir settingsFolder_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ModalDialogGuard> dialogs_;
};

void FileWritesTest::initTestCase() {
    QVERIFY(settingsFolder_.isValid());
    // The INI format is made the default because setPath() has no effect on the native format on
    // Windows and macOS; without it the tests could reach the user's own settings.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
}

// The settings go to folder from here on, as they were written by an
// earlier run: a padding entry of that many bytes, and °C.
static QString SeedSettings(const QString& folder, int padding) {
    // setPath() only affects QSettings objects made afterwards, so a window meant to use this
    // folder must be created after this call.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings settings;
    settings.clear();
    if (padding > 0) settings.setValue(QStringLiteral("earlier/padding"), QString(padding, QLatin1Char('p')));
    settings.setValue(QStringLiteral("units/fahrenheit"), false);
    // Written out at once, because callers read the file's bytes or fill up the disk right after
    // this returns.
    settings.sync();
    return settings.fileName();
}

void FileWritesTest::init() {
    QSettings().clear();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    dialogs_ = std::make_unique<ModalDialogGuard>();
}

void FileWritesTest::cleanup() {
    // SeedSettings() may have pointed the settings at a folder that goes away with the test, so
    // they are moved back first.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
    // Both results are read out before the guard is released, and it is released before the
    // checks: a failed QVERIFY2 returns at once, and the old guard would then still exist while
    // the next init() builds its successor.
    const QStringList failures = dialogs_->failures();
    const int pending = dialogs_->pendingExpectations();
    dialogs_.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    // An expectation still pending means that a failure box the test waited for never appeared.
    QCOMPARE(pending, 0);
}

void FileWritesTest::fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<Write>("write");
    QTest::addColumn<qint64>("free");
    for (const qint64 free : {0, 8 * 1024, 64 * 1024}) {
        const QByteArray kib = QByteArray::number(free / 1024) + " KiB free";
        QTest::newRow("Save As, " + kib) << Write::SaveAs << free;
        QTest::newRow("Export PNG, " + kib) << Write::ExportPng << free;
        QTest::newRow("Export SVG, " + kib) << Write::ExportSvg << free;
    }
}

void FileWritesTest::fullDiskKeepsTheOldFile() {
    QFETCH(Write, write);
    QFETCH(qint64, free);
    SmallDisk disk(1024 * 1024);
    if (!disk.Unavailable().empty()) QSKIP(disk.Unavailable().c_str());
    WorkbenchWindow window;
    QVERIFY(openAndProcess(window));
    // What the write gives where there is room.
    const QString roomy = folder_->filePath(NameFor(write));
    // The same write into the roomy folder gives the reference: its size decides which outcome to
    // expect, its bytes are what a write that fits must produce.
    QVERIFY(Perform(window, write, roomy));
    const QByteArray written = ReadAll(roomy);
    QVERIFY(!written.isEmpty());

    const QString small = QString::fromStdString(disk.Path().string());
    const QString target = QDir(small).filePath(NameFor(write));
    const QByteArray old = "the user's file of last week\n";
    QVERIFY(WriteAll(target, old));
    // Called after the old file is written, so that the free space is what remains beside it. The
    // old file's own page isn't counted as available, since it must survive until the new one is
    // complete.
    QVERIFY(disk.LeaveFree(static_cast<std::uint64_t>(free)));
    if (SpaceTaken(written.size()) <= free) {
        // It fits: the new file, whole.
        QVERIFY(Perform(window, write, target));
        // Sizes count in whole pages: 8192 bytes take 8192 and fit into 8 KiB, 8193 bytes take
        // 12288 and don't. With 0 KiB free this branch is never reached, as the reference is not
        // empty.
        QVERIFY(ReadAll(target) == written);
        return;
    }
    QString text;
    QString reason;
    expectFailureBox(text, reason);
    QVERIFY(!Perform(window, write, target));
    QVERIFY2(text.contains(QDir::toNativeSeparators(target)), qPrintable(text));
    QVERIFY2(reason.contains(QStringLiteral("No space left on device")), qPrintable(reason));
    // Guards against a generic text standing in for, or beside, the system's own reason.
    QVERIFY2(!reason.contains(QStringLiteral("Unknown error")), qPrintable(reason));
    QVERIFY2(ReadAll(target) == old, "the old file is changed");
    // Nothing left behind to take the space.
    QStringList expected{NameFor(write), QStringLiteral("filler")};
    // Puts the names in the order FolderNames() gives: "chart.png" comes before "filler", but
    // "furnace-cp.csv" after it.
    expected.sort();
    QCOMPARE(FolderNames(small), expected);
}

void FileWritesTest::readOnlyFileIsRefusedAndKept_data() {
    QTest::addColumn<Write>("write");
    QTest::newRow("Save As") << Write::SaveAs;
    QTest::newRow("Export PNG") << Write::ExportPng;
    QTest::newRow("Export SVG") << Write::ExportSvg;
}

void FileWritesTest::readOnlyFileIsRefusedAndKept() {
    QFETCH(Write, write);
    WorkbenchWindow window;
    QVERIFY(openAndProcess(window));
    const QString target = folder_->filePath(NameFor(write));
    const QByteArray old = "kept as it is\n";
    QVERIFY(WriteAll(target, old));
    const QFile::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Permission bits don't stop root from writing, and this test isn't skipped for root, so the
    // refusal is expected there too.
    QVERIFY(QFile::setPermissions(target, readOnly));
    // Read back rather than taken from readOnly, because the system may report further flags, such
    // as those of the current user, beside the ones set.
    const QFile::Permissions before = QFile::permissions(target);
    QString text;
    QString reason;
    expectFailureBox(text, reason);
    QVERIFY(!Perform(window, write, target));
    QVERIFY2(text.contains(QDir::toNativeSeparators(target)), qPrintable(text));
    QVERIFY2(reason.contains(QStringLiteral("read-only")), qPrintable(reason));
    QVERIFY2(ReadAll(target) == old, "the old file is changed");
    QCOMPARE(QFile::permissions(target), before);
    // So that the folder can go.
    QFile::setPermissions(target, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

void FileWritesTest::writableFileKeepsItsOwnerModeAndLink_data() { readOnlyFileIsRefusedAndKept_data(); }

// Root saving over another user's file gives it back to that user, with its
// permissions; a name that is a symbolic link stays one.
void FileWritesTest::writableFileKeepsItsOwnerModeAndLink() {
#ifdef Q_OS_WIN
    QSKIP("owners and links as POSIX systems keep them");
#else
    QFETCH(Write, write);
    // Changing a file's owner to another user needs root's rights, so for others the row is
    // skipped.
    if (::geteuid() != 0) QSKIP("only root gives a file to another user");
    WorkbenchWindow window;
    QVERIFY(openAndProcess(window));
    // The prefix keeps the reference apart from the link, which takes the plain name in the same
    // folder.
    const QString roomy = folder_->filePath(QStringLiteral("first-") + NameFor(write));
    QVERIFY(Perform(window, write, roomy));
    const QByteArray written = ReadAll(roomy);
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("real")));
    const QString real = folder_->filePath(QStringLiteral("real/") + NameFor(write));
    QVERIFY(WriteAll(real, "the user's file\n"));
    QVERIFY(::chmod(QFile::encodeName(real).constData(), 0640) == 0);
    // Neither id is root's 0, so a replacement left with the writer's owner or group would be
    // noticed, as would a mode other than 0640.
    QVERIFY(::chown(QFile::encodeName(real).constData(), 4321, 8765) == 0);
    const QString link = folder_->filePath(NameFor(write));
    // The link's target is relative and is resolved from the folder the link stands in.
    QVERIFY(QFile::link(QStringLiteral("real/") + NameFor(write), link));
    QVERIFY(Perform(window, write, link));
    QVERIFY2(ReadAll(real) == written, "not the new file whole");
    QVERIFY(QFileInfo(link).isSymLink());
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(real).constData(), &status) == 0);
    // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
    QCOMPARE(status.st_mode & 07777, mode_t{0640});
    QCOMPARE(status.st_uid, uid_t{4321});
    QCOMPARE(status.st_gid, gid_t{8765});
    // The real file must be alone in its folder, with no temporary file left next to it.
    QCOMPARE(QDir(folder_->filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden), QStringList{NameFor(write)});
#endif
}

// The check of a written settings file counts its lines: values that
// QSettings escapes, quotes or spreads over a list still make one line a
// key, in groups at any depth.
void FileWritesTest::settingsWithAwkwardValuesSaveWithoutComplaint() {
    SeedSettings(folder_->path(), 0);
    QSignalSpy failed(&kilnwise::workbench::SettingsWrites::instance(), &kilnwise::workbench::SettingsWrites::failed);
    // Line feeds, brackets and equals signs inside values could pass for further lines, groups or
    // keys. The byte array's length of 14 is given because it contains a zero byte, at which a
    // plain C string would end. The list is looked up below as values.at(3), so entries put before
    // it shift that index.
    const QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("lines"), QStringLiteral("one\n[two]\r\nthree=3")},
        {QStringLiteral("spaces"), QStringLiteral("  quoted, with a comma ; and a semicolon  ")},
        {QStringLiteral("words/ümlaut/炉"), QStringLiteral("°C, ü, 炉")},
        {QStringLiteral("list"), QStringList{QStringLiteral("/a,b/c.csv"), QString(), QStringLiteral("[x]")}},
        {QStringLiteral("empty list"), QStringList{}},
        {QStringLiteral("bytes"), QByteArray("\x01\n\0[General]\n=", 14)},
        {QStringLiteral("deep/er/than/one"), 42},
        {QStringLiteral("General"), true},
    };
    QSettings settings;
    // The group is left open on purpose: the save is handed an object inside a group and must
    // leave it there.
    settings.beginGroup(QStringLiteral("awkward"));
    for (const auto& [key, value] : values) settings.setValue(key, value);
    QVERIFY(kilnwise::workbench::SaveSettingsNow(settings));
    // Still in its group.
    QCOMPARE(settings.group(), QStringLiteral("awkward"));
    QCOMPARE(failed.count(), 0);
    // Opened by file name and outside any group, so the keys need the "awkward/" prefix.
    const QSettings reread(settings.fileName(), QSettings::IniFormat);
    QCOMPARE(reread.value(QStringLiteral("awkward/deep/er/than/one")).toInt(), 42);
    QCOMPARE(reread.value(QStringLiteral("awkward/list")).toStringList(), values.at(3).second.toStringList());
}

void FileWritesTest::settingsOntoAFullDiskKeepTheOldOnes_data() {
    QTest::addColumn<int>("padding");
    QTest::addColumn<qint64>("free");
    // The paddings fall on both sides of the limits: 20 KiB can't fit into 8 KiB, and 80 KiB not
    // even into 64 KiB.
    for (const qint64 free : {0, 8 * 1024, 64 * 1024}) {
        const QByteArray kib = QByteArray::number(free / 1024) + " KiB free";
        QTest::newRow("usual settings, " + kib) << 0 << free;
        QTest::newRow("20 KiB of settings, " + kib) << 20 * 1024 << free;
        QTest::newRow("80 KiB of settings, " + kib) << 80 * 1024 << free;
    }
}

void FileWritesTest::settingsOntoAFullDiskKeepTheOldOnes() {
    QFETCH(int, padding);
    QFETCH(qint64, free);
    SmallDisk disk(1024 * 1024);
    if (!disk.Unavailable().empty()) QSKIP(disk.Unavailable().c_str());
    // What the choice of °F writes where there is room.
    QString file = SeedSettings(folder_->path(), padding);
    {
        // The inner scope ends this window before the size is read and the settings move to the
        // small disk.
        WorkbenchWindow window;
        Command(window, "fahrenheitAction")->trigger();
    }
    const qint64 written = QFileInfo(file).size();
    QVERIFY(QSettings().value(QStringLiteral("units/fahrenheit")).toBool());

    const QString small = QString::fromStdString(disk.Path().string());
    // Seeded with the same padding as in the roomy folder, so that the size measured there
    // predicts the one here.
    file = SeedSettings(small, padding);
    // Were the settings file elsewhere, the full disk would never be met.
    QVERIFY2(file.startsWith(small), qPrintable(file));
    const QByteArray old = ReadAll(file);
    QVERIFY(!old.isEmpty());
    QVERIFY(disk.LeaveFree(static_cast<std::uint64_t>(free)));
    WorkbenchWindow window;
    // QSettings takes a lock file of one page while it writes.
    if (SpaceTaken(written) + 4096 <= free) {
        // With the lock's page added, 300 bytes of settings need 4096 + 4096 = 8192 and just fit
        // into 8 KiB, while 5000 bytes need 8192 + 4096 = 12288 and don't.
        Command(window, "fahrenheitAction")->trigger();
        QVERIFY(ReadAll(file) != old);
        QVERIFY(QSettings().value(QStringLiteral("units/fahrenheit")).toBool());
        return;
    }
    QString text;
    QString reason;
    expectFailureBox(text, reason);
    Command(window, "fahrenheitAction")->trigger();
    QVERIFY2(text.contains(QDir::toNativeSeparators(file)), qPrintable(text));
    QVERIFY2(reason.contains(QStringLiteral("No space left on device")), qPrintable(reason));
    QVERIFY2(reason.contains(QStringLiteral("The settings saved before are kept")), qPrintable(reason));
    QVERIFY2(ReadAll(file) == old, "the old settings are changed");
    // Nothing left behind but the settings and the filler.
    const QString folder = QFileInfo(file).absolutePath();
    // The settings may stand in a subfolder of the disk, which is then listed instead; the filler
    // is only taken out at the top level. Either way the settings file must be the one name left,
    // so a stale lock or temporary file fails the comparison.
    QStringList names = FolderNames(small);
    names.removeAll(QStringLiteral("filler"));
    if (folder != small) names = FolderNames(folder);
    QCOMPARE(names, QStringList{QFileInfo(file).fileName()});
    // A second failure does not ask again.
    Command(window, "celsiusAction")->trigger();
    QVERIFY2(ReadAll(file) == old, "the old settings are changed");
}

QTEST_MAIN(FileWritesTest)
#include "file_writes_test.moc"
