/*
 * Turns a command line into a detached process. WinExec splits the line, swaps the word
 * processor's name for the configured command, finds the executable, replaces document names with
 * full paths, and starts the result. Settings are read afresh at each call, so a changed variable
 * or profile takes effect at the next start. A program that cannot be found ends the call before
 * the documents folder is looked at.
 */
#include "win/winexec.h"

#include "win/inifiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace vey {

namespace {

constexpr unsigned kStarted = 33;
constexpr unsigned kFileNotFound = 2;

// Words at blanks; double quotes keep blanks inside a word.
QStringList splitCommandLine(const QString& line) {
    QStringList words;
    QString word;
    bool quoted = false;
    // Tells an empty quoted word from no word at all: a "" b gives three words, the middle one
    // empty, while two blanks in a row add none.
    bool any = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            // Quotes switch the mode anywhere, even inside a word, and are dropped: my" "file is
            // the one word my file. An unclosed quote runs to the end of the line.
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (any) words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words << word;
    return words;
}

QString wordProcessor() {
    const QString env = qEnvironmentVariable("VEY_WORD_PROCESSOR");
    // A value of blanks alone falls through to the next source, so the command handed back has at
    // least one visible character.
    if (!env.trimmed().isEmpty()) return env;
    const QString ini = TIniFile(QStringLiteral("C:\\WINDOWS\\VEY.INI"))
                            .ReadString(QStringLiteral("Programs"), QStringLiteral("WordProcessor"), QString());
    if (!ini.trimmed().isEmpty()) return ini;
    return QStringLiteral("libreoffice --writer");
}

bool isWordProcessor(const QString& program) {
    const QString name = program.toLower();
    // Compares the whole word, so a path such as "/usr/bin/write" is not taken for the word
    // processor and runs as named.
    return name == QLatin1String("write.exe") || name == QLatin1String("write");
}

// The executable's path, or empty when there is none of that name.
QString findProgram(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    QString found = QStandardPaths::findExecutable(program);
    // The name as given comes first: "tool.exe" is looked up, and only if that fails "tool". A
    // name with a '/' has already returned above and gets no second try.
    if (found.isEmpty() && program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        found = QStandardPaths::findExecutable(program.chopped(4));
    return found;
}

QString resolveDocument(const QString& argument, const QString& folder) {
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1Char('/')) ||
        argument.contains(QLatin1Char('\\')) || argument == QLatin1String(".") || argument == QLatin1String(".."))
        return argument;
    const QDir dir(folder);
    // The empty test is needed beside exists(), because a QDir made from an empty path stands for
    // the current directory.
    if (folder.isEmpty() || !dir.exists()) return argument;
    // Document names ignore case, as the platform's file names do.
    const QStringList entries = dir.entryList(QDir::Files);
    // The result carries the spelling on disk: "notes.wri" finds "NOTES.WRI" and returns that
    // file's full path. With no match the argument goes to the program as typed.
    for (const QString& entry : entries)
        if (entry.compare(argument, Qt::CaseInsensitive) == 0) return dir.absoluteFilePath(entry);
    return argument;
}

}  // namespace

QString DocumentsDirectory() {
    const QString env = qEnvironmentVariable("VEY_DOCUMENTS_DIR");
    if (!env.isEmpty()) return env;
    // applicationDirPath needs a living application object; without one this step is skipped.
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/vey/documents"));
        if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
    }
    // A program run from the build tree finds the documents in the sources.
    const QString source = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../resources/documents");
    // cleanPath folds the steps upward, so ".../platform/win/../../resources/documents" becomes
    // ".../resources/documents".
    return QDir::cleanPath(source);
}

unsigned WinExec(const QString& cmdLine, int showCmd) {
    Q_UNUSED(showCmd);
    QStringList words = splitCommandLine(cmdLine);
    if (words.isEmpty()) return kFileNotFound;

    QString program = words.takeFirst();
    QStringList arguments;
    if (isWordProcessor(program)) {
        QStringList command = QProcess::splitCommand(wordProcessor());
        // takeFirst requires a list that is not empty, hence this test and the one on words above.
        if (command.isEmpty()) return kFileNotFound;
        program = command.takeFirst();
        arguments = command;
    }
    const QString path = findProgram(program);
    if (path.isEmpty()) return kFileNotFound;

    const QString documents = DocumentsDirectory();
    // Only words from the command line are looked up as documents; the configured command's own
    // arguments are already in the list, ahead of them and unchanged. With the command "ed -n",
    // the line "write.exe notes.wri" yields "-n", then the document.
    for (const QString& word : std::as_const(words)) arguments << resolveDocument(word, documents);

    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // The program finds end of file on its input instead of sharing this process's terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    // A detached program lives on when the local QProcess is destroyed at the return. True says
    // only that it started, nothing of how it ends.
    return process.startDetached() ? kStarted : kFileNotFound;
}

}  // namespace vey
