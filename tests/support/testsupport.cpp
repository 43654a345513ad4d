#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

namespace veytest {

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

QString saveScreen(QWidget* widget, const QString& name) {
    QString dir = qEnvironmentVariable("VEY_SCREENS_DIR");
    if (dir.isEmpty()) dir = QStringLiteral(VEY_DEFAULT_SCREENS_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

}  // namespace veytest
