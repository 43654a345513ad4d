// A company on the embedded engine in a temporary folder, with its source
// code table open through a data source: what the data-aware controls show.
#pragma once

#include "db/database.h"
#include "db/datasource.h"
#include "db/table.h"

#include "testsupport.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class SqlFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores codes (description "Desc <code>", note "Note <code>").
    void addCodes(const QStringList& codes);
    // Adds n generated codes C00000001...
    void addSampleRows(qint64 n);
    // Opens Table1 on ACME.GL_SOURCE_CODE through DataSource1.
    void openTable();
    // A column of one stored row, read past the data set.
    QString stored(const QString& code, const QString& column);

    std::unique_ptr<veytest::WindowsDir> win_;
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<vey::TDatabase> db_;
    std::unique_ptr<vey::TTable> table_;
    std::unique_ptr<vey::TDataSource> source_;
};
