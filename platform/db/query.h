// TQuery: SQL lines with typed parameters; a read-only result.
//
// SQL is a list of lines, changed in place (SQL()[7] = company); the text
// run is the lines joined by CR LF. Parameters are written :name in the text
// (outside quotes); Params lists them in order of appearance, found by name
// (ParamByName, without regard to case) or by position. Every parameter
// needs a value before Open or ExecSQL (EDatabaseError otherwise). Names
// that must go into the text itself (a company code) are checked by the
// caller with engine::CheckPlainIdentifier.
// Open runs a SELECT; its rows stream in as they are read (SQLite reads them
// from the engine as the cursor moves; the PostgreSQL client library
// receives the whole result). ExecSQL runs any other statement and sets
// RowsAffected. Changing the SQL while open closes the query.
#pragma once

#include "db/dataset.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace vey {

class TParam {
public:
    TParam(QString name, TFieldType type = ftUnknown) : name_(std::move(name)), dataType_(type) {}

    const QString& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType type) { dataType_ = type; }
    bool IsNull() const { return value_.isNull(); }
    bool Bound() const { return bound_; }
    const QVariant& Value() const { return value_; }
    void SetValue(const QVariant& value) { value_ = value; bound_ = true; }
    void Clear() { value_ = QVariant(); bound_ = true; }

    QString AsString() const { return value_.toString(); }
    void SetAsString(const QString& v) { dataType_ = ftString; SetValue(v); }
    int AsInteger() const { return value_.toInt(); }
    void SetAsInteger(int v) { dataType_ = ftInteger; SetValue(v); }
    double AsFloat() const { return value_.toDouble(); }
    void SetAsFloat(double v) { dataType_ = ftFloat; SetValue(v); }
    QDateTime AsDateTime() const { return value_.toDateTime(); }
    void SetAsDateTime(const QDateTime& v) { dataType_ = ftDateTime; SetValue(v); }

private:
    QString name_;
    TFieldType dataType_;
    QVariant value_;
    bool bound_ = false;
};

class TQuery : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QStringList SQL READ SQLList WRITE SetSQLList)

public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    QStringList& SQL() { return sql_; }
    const QStringList& SQLList() const { return sql_; }
    void SetSQLList(const QStringList& lines);
    QString Text() const;

    int ParamCount();
    TParam* Params(int index);
    // Raises EDatabaseError when the text names no such parameter.
    TParam* ParamByName(const QString& name);

    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    bool CanModify() const override { return false; }
    // Runs the statement again; the cursor goes back to the first row.
    void Refresh() override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    Records FetchFirst(int count) override;
    Records FetchLast(int count) override;
    Records FetchAfter(const TRecord& from, int count) override;
    Records FetchBefore(const TRecord& from, int count) override;
    Records FetchFrom(const TRecord& from, int count) override;

private:
    void parse();
    std::unique_ptr<QSqlQuery> run();
    bool pull(qint64 upTo);
    Records slice(qint64 from, int count) const;
    Records sliceBack(qint64 from, int count) const;

    QStringList sql_;
    QString parsedText_;
    QString engineText_;
    QList<TParam> params_;
    QList<int> slots_;  // parameter of each marker, in order
    int rowsAffected_ = -1;
    std::unique_ptr<QSqlQuery> cursor_;
    std::vector<TRecord> rows_;  // rows read so far
    bool finished_ = false;
};

}  // namespace vey
