/*
 * Gives tests a temporary Windows directory, runs built programs against it and saves pictures of
 * widgets. A WindowsDir reaches this process through VEY_WINDOWS_DIR and a child through the
 * environment runProgram builds, and the dialog log is read back from that same directory. The
 * variable is process-wide, so nested WindowsDir objects must end in reverse order of creation.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QWidget>
#include <QtGlobal>

namespace veytest {

// Unset and empty both read back as empty bytes; the flag, taken before the overwrite, lets the
// destructor tell them apart.
WindowsDir::WindowsDir() : hadPrevious_(qEnvironmentVariableIsSet("VEY_WINDOWS_DIR")) {
    previous_ = qgetenv("VEY_WINDOWS_DIR");
    qputenv("VEY_WINDOWS_DIR", dir_.path().toLocal8Bit());
}

WindowsDir::~WindowsDir() {
    if (hadPrevious_)
        qputenv("VEY_WINDOWS_DIR", previous_);
    else
        qunsetenv("VEY_WINDOWS_DIR");
}

void WindowsDir::write(const QString& name, const QByteArray& contents) const {
    QFile f(dir_.path() + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(contents);
}

QString binDir() {
    const QString d = qEnvironmentVariable("VEY_BIN_DIR");
    return d.isEmpty() ? QStringLiteral(VEY_DEFAULT_BIN_DIR) : d;
}

QString sourceDir() {
    const QString d = qEnvironmentVariable("VEY_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(VEY_DEFAULT_SOURCE_DIR) : d;
}

ProgramRun runProgram(const QString& program, const WindowsDir& win, int waitMs) {
    const QString log = win.path() + QStringLiteral("/dialogs.log");
    // Without this, a second run in the same directory that logs nothing would report the first
    // run's dialogs.
    QFile::remove(log);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEY_WINDOWS_DIR"), win.path());
    env.insert(QStringLiteral("VEY_DIALOG_LOG"), log);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(win.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(binDir() + QLatin1Char('/') + program, {});
    if (!p.waitForStarted()) return {false, -1, {}, QStringLiteral("did not start")};
    const bool finished = p.waitForFinished(waitMs);
    if (!finished) {
        p.kill();
        // Waits for the killed process to end before its output and log are collected.
        p.waitForFinished();
    }
    // A stopped program yields false and -1, yet keeps its dialogs and output.
    ProgramRun r{finished, finished ? p.exitCode() : -1, {}, QString::fromLocal8Bit(p.readAll())};
    QFile f(log);
    if (f.open(QIODevice::ReadOnly))
        r.dialogs = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return r;
}

QString saveScreen(QWidget* widget, const QString& name) {
    QString dir = qEnvironmentVariable("VEY_SCREENS_DIR");
    if (dir.isEmpty()) dir = QStringLiteral(VEY_DEFAULT_SCREENS_DIR);
    // save() creates no missing folders.
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

}  // namespace veytest
