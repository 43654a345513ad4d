// TDatabase: one connection through an alias of the engine.
//
// Data sets find their database by DatabaseName (without regard to case);
// opening one connects its database. Params holds "USER NAME=..." and
// "PASSWORD=..." lines; the password is handed to the engine and kept
// nowhere else. LoginPrompt is accepted and ignored: the layer never asks
// for a login itself. Connected=true set while the form loads connects in
// Loaded. Disconnecting closes the database's data sets first.
// A failed connection raises EDBEngineError with the engine's message and
// leaves the database disconnected.
#pragma once

#include "rtl/classes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace vey {

class TDataSet;
namespace dbi { class Connection; }

class TDatabase : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(QString AliasName READ AliasName WRITE SetAliasName)
    Q_PROPERTY(QStringList Params READ ParamsList WRITE SetParamsList)
    Q_PROPERTY(bool LoginPrompt READ LoginPrompt WRITE SetLoginPrompt)
    Q_PROPERTY(bool Connected READ Connected WRITE SetConnected)

public:
    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;

    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    const QString& AliasName() const { return aliasName_; }
    void SetAliasName(const QString& name);
    // The parameter list, changed in place (Params().clear(), append).
    QStringList& Params() { return params_; }
    const QStringList& ParamsList() const { return params_; }
    void SetParamsList(const QStringList& params) { params_ = params; }
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool prompt) { loginPrompt_ = prompt; }

    bool Connected() const { return connection_ != nullptr; }
    void SetConnected(bool connected);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // An explicit transaction: posts and deletes join it.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
    TDataSet* DataSets(int index) const { return dataSets_.at(index); }

    void Loaded() override;

    // The database of that name, or null.
    static TDatabase* Find(const QString& databaseName);

    // Inside the layer: the open connection (connects first).
    dbi::Connection& Connection();

private:
    friend class TDataSet;
    void registerDataSet(TDataSet* dataSet);
    void unregisterDataSet(TDataSet* dataSet);
    QString param(const QString& key) const;
    void connect();

    QString databaseName_;
    QString aliasName_;
    QStringList params_;
    bool loginPrompt_ = true;
    bool connectPending_ = false;
    std::unique_ptr<dbi::Connection> connection_;
    QList<TDataSet*> dataSets_;
};

}  // namespace vey
