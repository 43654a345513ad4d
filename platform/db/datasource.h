// TDataSource: the hub between one data set and the data links (controls,
// navigators, grids) that show it.
//
// State is the data set's state, or dsInactive when there is no data set or
// the source is not Enabled. A change of State re-evaluates every link's
// active and editing flags (active first) and then raises OnStateChange.
// OnDataChange (Sender, Field) follows every notice of changed data: a field
// (Field set), the record, the data set's contents, a move and the layout
// (Field null). Nothing is raised while the state is dsInactive, and nothing
// while the data set's controls are disabled.
// Destroying the data set or the source unbinds what points at it.
#pragma once

#include "db/dataset.h"
#include "rtl/classes.h"

#include <QList>
#include <QObject>

namespace vey {

class TDataLink;
class TField;

using TDataChangeEvent = TEvent<TObject*, TField*>;

class TDataSource : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(vey::TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool AutoEdit READ AutoEdit WRITE SetAutoEdit)

public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether a control's typing puts a browsing data set into edit state.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    TDataSetState State() const { return state_; }
    // Edit of the data set when it browses and AutoEdit allows.
    void Edit();

    TNotifyEvent OnStateChange;
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnUpdateData;

    void Notification(TComponent* component, TOperation operation) override;

    int LinkCount() const { return static_cast<int>(links_.size()); }

private:
    friend class TDataSet;
    friend class TDataLink;
    void dataEvent(TDataSet::TDataEvent event, qintptr info);
    void updateState();
    void addLink(TDataLink* link);
    void removeLink(TDataLink* link);
    void notifyLinks(TDataSet::TDataEvent event, qintptr info);

    TDataSet* dataSet_ = nullptr;
    TDataSetState state_ = dsInactive;
    bool enabled_ = true;
    bool autoEdit_ = true;
    QList<TDataLink*> links_;
};

}  // namespace vey
