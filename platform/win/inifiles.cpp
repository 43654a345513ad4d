/*
 * Finds one value in a profile by scanning its lines from the top, with no table built and no
 * contents kept. TIniFile maps the file name once, at construction, but opens the file anew for
 * each ReadString, so an edited file counts at the next read. The parsing is left to
 * ReadProfileString, which needs only bytes.
 */
#include "win/inifiles.h"

#include "win/windir.h"

#include <QFile>

namespace vey {

TIniFile::TIniFile(const QString& fileName) : fileName_(fileName), path_(MapPlatformPath(fileName)) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return defaultValue.left(MaxValueLength);
    // A profile is small; anything past a megabyte is not one we wrote.
    const QByteArray contents = file.read(1 << 20);
    return ReadProfileString(contents, section, key, defaultValue);
}

QString ReadProfileString(const QByteArray& contents, const QString& section, const QString& key,
                          const QString& defaultValue) {
    const QByteArray wantSection = section.trimmed().toLatin1().toLower();
    const QByteArray wantKey = key.trimmed().toLatin1().toLower();
    bool inSection = false;
    for (QByteArray line : contents.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            const QByteArray name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed().toLower();
            // Set anew at each header, so a section that appears twice is searched in both places,
            // and keys above the first header match nothing.
            inSection = (name == wantSection);
            continue;
        }
        if (!inSection) continue;
        // The first '=' divides the line: "a=b=c" is key "a" with value "b=c".
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        if (line.left(eq).trimmed().toLower() != wantKey) continue;
        // Trimmed before the quotes come off, so blanks inside the quotes survive. The size test
        // below keeps a lone quote from counting as both the opening and the closing one.
        QByteArray value = line.mid(eq + 1).trimmed();
        // A value written in double quotes is read without them.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
        // The first match wins even when its value is empty: "Key=" gives an empty text, not the
        // default.
        return QString::fromLatin1(value.left(TIniFile::MaxValueLength));
    }
    return defaultValue.left(TIniFile::MaxValueLength);
}

}  // namespace vey
