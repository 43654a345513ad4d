// Starting programs through the program table, with a word processor that
// records what it was given.
#include "win/winexec.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace vey;

namespace {

class WinExecTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        docs_ = tmp_.path() + QStringLiteral("/documents");
        QDir().mkpath(docs_);
        QFile doc(docs_ + QStringLiteral("/SALEPTCH.WRI"));
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        doc.write("pitch");
        record_ = tmp_.path() + QStringLiteral("/args.txt");
        script_ = tmp_.path() + QStringLiteral("/recorder.sh");
        QFile s(script_);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\nmv \"$0.part\" " +
                QFile::encodeName(record_) + "\n");
        s.close();
        s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("VEY_DOCUMENTS_DIR", docs_.toLocal8Bit());
        qputenv("VEY_WORD_PROCESSOR", (QFile::encodeName(script_) + " --writer"));
    }
    void TearDown() override {
        qunsetenv("VEY_DOCUMENTS_DIR");
        qunsetenv("VEY_WORD_PROCESSOR");
    }

    // The arguments the recorder was started with, once it has written them.
    QStringList recorded() {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(record_) && t.elapsed() < 10000) QThread::msleep(20);
        QFile f(record_);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<not started>")};
        QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        f.close();
        QFile::remove(record_);
        return lines;
    }

    QTemporaryDir tmp_;
    QString docs_, record_, script_;
};

TEST_F(WinExecTest, WriteStartsTheWordProcessorOnTheDocument) {
    EXPECT_GT(WinExec(QStringLiteral("write.exe saleptch.wri"), SW_SHOWMAXIMIZED), 31u);
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--writer"), docs_ + QStringLiteral("/SALEPTCH.WRI")}));

    // A document that is not there is handed on by its name.
    EXPECT_GT(WinExec(QStringLiteral("WRITE.EXE tessbro.wri"), SW_SHOWNORMAL), 31u);
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--writer"), QStringLiteral("tessbro.wri")}));
}

TEST_F(WinExecTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    const QString marker = tmp_.path() + QStringLiteral("/pwned");
    const QString line = QStringLiteral("write.exe \"a b;touch %1\" $(touch %1) `id` *").arg(marker);
    EXPECT_GT(WinExec(line, SW_SHOWNORMAL), 31u);
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--writer"), QStringLiteral("a b;touch ") + marker,
                                       QStringLiteral("$(touch"), marker + QLatin1Char(')'), QStringLiteral("`id`"),
                                       QStringLiteral("*")}));
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(WinExecTest, TheWordProcessorComesFromVeyIniWhenTheEnvironmentNamesNone) {
    qunsetenv("VEY_WORD_PROCESSOR");
    veytest::WindowsDir windows;
    windows.write(QStringLiteral("VEY.INI"), "[programs]\nwordprocessor=" + QFile::encodeName(script_) + " --ini\n");
    EXPECT_GT(WinExec(QStringLiteral("write.exe saleptch.wri"), SW_SHOWMAXIMIZED), 31u);
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("--ini"), docs_ + QStringLiteral("/SALEPTCH.WRI")}));
}

TEST_F(WinExecTest, AMissingProgramGivesFileNotFound) {
    qputenv("VEY_WORD_PROCESSOR", QByteArray("/nonexistent/wordproc"));
    EXPECT_EQ(WinExec(QStringLiteral("write.exe saleptch.wri"), SW_SHOWMAXIMIZED), 2u);
    EXPECT_EQ(WinExec(QStringLiteral("nosuchprogram.exe"), SW_SHOWNORMAL), 2u);
    EXPECT_EQ(WinExec(QString(), SW_SHOWNORMAL), 2u);
    // Programs other than the table's are started as named.
    EXPECT_GT(WinExec(script_ + QStringLiteral(" plain"), SW_SHOWNORMAL), 31u);
    EXPECT_EQ(recorded(), QStringList{QStringLiteral("plain")});
}

}  // namespace
