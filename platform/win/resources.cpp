/*
 * Serves texts from a hash filled at the first request, and bitmaps straight from their resource
 * paths. LoadStr and ReloadStringTable guard the hash and its flag with one mutex; readTable and
 * readFile take no lock themselves and rely on the caller holding it. LoadBitmap uses neither the
 * hash nor the lock.
 */
#include "win/resources.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

namespace vey {

namespace {

QMutex tableLock;
QHash<int, QString> table;
// Kept apart from the table's being empty, so a program without any strings does not scan the
// folder at each LoadStr.
bool tableRead = false;

QString unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // One pass from the left, each pair consumed whole: two backslashes followed by n give a
        // backslash and an n, not a line break. An unlisted pair, or a backslash at the end, stays
        // as written.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text[i + 1];
            if (n == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
            if (n == QLatin1Char('t')) { out += QLatin1Char('\t'); ++i; continue; }
            if (n == QLatin1Char('\\')) { out += QLatin1Char('\\'); ++i; continue; }
        }
        out += c;
    }
    return out;
}

void readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QString all = QString::fromUtf8(f.readAll());
    // The lines are views into all, which must outlive the loop; unescape makes the copy that the
    // table keeps.
    const auto lines = QStringView(all).split(QLatin1Char('\n'));
    for (QStringView line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        qsizetype i = 0;
        while (i < line.size() && line[i].isDigit()) ++i;
        // An entry has to start with its digit in the first column; an indented or negative number
        // is passed over.
        if (i == 0) continue;
        bool ok = false;
        // Fails for a number too large for int, and that line is then skipped.
        const int id = line.left(i).toInt(&ok);
        if (!ok) continue;
        // Blanks are dropped only between number and text; those at the end of the line belong to
        // the text. A line with just "12" passes the next check and stores an empty text for 12.
        qsizetype j = i;
        while (j < line.size() && (line[j] == QLatin1Char(' ') || line[j] == QLatin1Char('\t'))) ++j;
        if (j == i && j < line.size()) continue;  // digits run into the text: not an entry
        if (!table.contains(id)) table.insert(id, unescape(line.mid(j)));
    }
}

void readTable() {
    if (tableRead) return;
    tableRead = true;
    const QDir dir(QStringLiteral(":/vey/strings"));
    // The name order matters: with the contains test in readFile it decides which file wins when
    // two define the same number.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : files) readFile(dir.filePath(name));
}

}  // namespace

QString LoadStr(int id) {
    QMutexLocker lock(&tableLock);
    readTable();
    return table.value(id);
}

void ReloadStringTable() {
    QMutexLocker lock(&tableLock);
    table.clear();
    tableRead = false;
}

QPixmap LoadBitmap(const QString& name) {
    if (name.isEmpty()) return {};
    // Resource paths are case-sensitive, so the capitals are what makes the name match in any
    // case.
    const QString path = QStringLiteral(":/vey/bitmaps/") + name.toUpper() + QStringLiteral(".png");
    if (!QFile::exists(path)) return {};
    return QPixmap(path);
}

}  // namespace vey
