// Shared helpers of the tests.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QWidget;

namespace veytest {

// A fresh Windows directory for one test; VEY_WINDOWS_DIR points at it while
// the object lives.
class WindowsDir {
public:
    WindowsDir();
    ~WindowsDir();
    QString path() const { return dir_.path(); }
    // Writes a file into the Windows directory.
    void write(const QString& name, const QByteArray& contents) const;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_;
};

// The directory the build puts the programs and libraries in.
QString binDir();
// The source tree.
QString sourceDir();

// One run of a program of the build as a process: its exit, the message
// boxes it showed (through the dialog log) and what it printed.
struct ProgramRun {
    bool finished;
    int exitCode;
    QStringList dialogs;
    QString output;
};

// Starts build/bin/<program> offscreen with the Windows directory win and
// the dialog log in it; a program still running after waitMs has entered
// its loop and is stopped.
ProgramRun runProgram(const QString& program, const WindowsDir& win, int waitMs = 15000);

// Saves the widget as build/screens/<name>.png and returns the file's path.
QString saveScreen(QWidget* widget, const QString& name);

}  // namespace veytest
