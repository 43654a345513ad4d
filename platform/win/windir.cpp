/*
 * Works out the Windows directory from the environment at each call, keeping nothing, and puts it
 * in place of the platform's fixed prefix.
 */
#include "win/windir.h"

#include <QDir>
#include <QtGlobal>

namespace vey {

QString WindowsDirectory() {
    QString dir = qEnvironmentVariable("VEY_WINDOWS_DIR");
    // A variable that is set but empty counts as not set, here and for XDG_CONFIG_HOME.
    if (dir.isEmpty()) {
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
        dir = config + QStringLiteral("/vey");
    }
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
    return dir;
}

QString MapPlatformPath(const QString& path) {
    static const QString prefix = QStringLiteral("C:\\WINDOWS\\");
    // The prefix includes its last backslash: "c:\windows\sub\a.ini" becomes the Windows directory
    // plus "/sub/a.ini", while "C:\WINDOWS" alone comes back unchanged.
    if (path.startsWith(prefix, Qt::CaseInsensitive)) {
        QString rest = path.mid(prefix.size());
        rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return WindowsDirectory() + QLatin1Char('/') + rest;
    }
    return path;
}

}  // namespace vey
