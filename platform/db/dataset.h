// TDataSet: the record cursor that tables and queries share.
//
// States: dsInactive (closed), dsBrowse, dsEdit, dsInsert, dsSetKey. The
// cursor holds a small window of buffered records (as many as the largest
// BufferCount of the data links that show it, so a grid asks only for the
// rows it shows) and reads more through the concrete data set as it moves.
//
// Rules of the record commands:
//  - a move (First, Prior, Next, Last, MoveBy) and Insert first post a
//    modified record being edited or inserted, and cancel an unmodified one;
//  - Close drops an edit or insert without posting;
//  - BOF is set by First and by a Prior that finds no earlier record, EOF by
//    Last and by a Next that finds no later one; an empty data set has both;
//  - Edit of an empty data set inserts; Delete of an empty one raises;
//  - Post checks required fields first; Cancel restores the record.
// Commands on a closed data set, edits outside an editing state and a
// required field without a value raise EDatabaseError; engine failures
// (key violation, a record changed or removed by another user, anything the
// engine refuses) raise EDBEngineError. An exception from a Before event
// (EAbort from a confirmation) stops the command and leaves the record.
//
// DisableControls/EnableControls are counted: while the count is above zero
// no notice reaches the data sources; the last EnableControls sends one
// data-set-changed notice (and the state notice when the state changed).
#pragma once

#include "db/field.h"
#include "db/rowvalues.h"
#include "rtl/classes.h"
#include "rtl/exceptions.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <deque>
#include <vector>

namespace vey {

class TDatabase;
class TDataSource;
class TDataLink;

// A failure of the database layer itself (not of the engine).
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString message);
};

class TDataSet;
using TDataSetNotifyEvent = TEvent<TDataSet*>;

class TDataSet : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)

public:
    enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey };
    Q_ENUM(TDataSetState)
    enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };
    Q_ENUM(TUpdateMode)
    // Notices from a data set to its data sources and their links.
    enum TDataEvent {
        deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
        deUpdateRecord, deUpdateState, deCheckBrowseMode, deFocusControl
    };

    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // The TDatabase (by its DatabaseName, without regard to case) that the
    // data set works through; it connects on the data set's open.
    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    TDatabase* Database() const;

    bool Active() const { return state_ != dsInactive; }
    // While loading, Active=true waits for Loaded.
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return state_; }

    // The platform's BOF and EOF flags (EOF is a C macro, hence the case).
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return window_.empty(); }
    bool Modified() const { return modified_; }
    // False for read-only data sets (a query's result, a read-only table).
    virtual bool CanModify() const;

    void First();
    void Prior() { MoveBy(-1); }
    void Next() { MoveBy(1); }
    void Last();
    // Moves up to distance records; returns how many it moved.
    int MoveBy(int distance);
    void Insert();
    void Append() { Insert(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Reads the buffered records again; the current record stays current
    // (or its successor, when another user removed it).
    virtual void Refresh();
    // Posts or cancels a pending edit (the rule of a move); raises when closed.
    void CheckBrowseMode();
    // Asks the controls to write their pending text into the fields.
    void UpdateRecord();

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const { return fields_.at(index); }
    // Without regard to case; FieldByName raises when there is none.
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const;

    // Events; handlers take the data set.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    // For data links and grids: the buffered window and its current entry.
    int BufferRecordCount() const { return static_cast<int>(window_.size()); }
    int ActiveBufferIndex() const { return active_; }
    // Reads another buffered record through the fields (a grid painting its
    // rows); restore the previous index afterwards.
    void SetActiveBufferIndex(int index);

protected:
    struct TRecord {
        dbi::RowValues values;
        qint64 ordinal = -1;  // position in a query's result
    };
    using Records = std::vector<TRecord>;

    // What a concrete data set supplies. The record shape is the column list
    // that InternalOpen describes through AddColumn.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual Records FetchFirst(int count) = 0;
    virtual Records FetchLast(int count) = 0;                         // nearest first
    virtual Records FetchAfter(const TRecord& from, int count) = 0;
    virtual Records FetchBefore(const TRecord& from, int count) = 0;  // nearest first
    // Records from the one at (or after) from on, for repositioning.
    virtual Records FetchFrom(const TRecord& from, int count) = 0;
    // Re-reads the record; false when it no longer exists.
    virtual bool InternalRefetch(TRecord& record);
    virtual void InternalPost(bool inserting, const TRecord& oldRecord, TRecord& newRecord,
                              const std::vector<bool>& changed);
    virtual void InternalDelete(const TRecord& record);

    struct ColumnDef {
        QString name;
        TFieldType type = ftString;
        int size = 0;
        bool required = false;
        bool key = false;
    };
    // Called by InternalOpen: declares the columns and binds the fields.
    void BindFields(const QList<ColumnDef>& columns);
    int ColumnCount() const { return columnCount_; }

    // Before a data set closes on destruction: no handler runs any more.
    void ClearEvents();
    TDatabase* RequireDatabase() const;
    void CheckActive() const;
    void CheckCanModify() const;
    void SetState(TDataSetState state);
    void DataEvent(TDataEvent event, qintptr info = 0);
    // Rebuilds the window around from (FetchFrom), keeping the current
    // entry at the same place of the window when it can.
    void Resync(const TRecord& from);
    void ReadFirst();
    void ClearBuffers();
    // How far a scan reads ahead: the first read past the window, the
    // factor each further read in the same direction grows by, and the
    // largest read (at most 1024 records).
    void SetReadAhead(int firstBatch, int growth, int maxBatch);
    // Chooses the buffer count after links join or leave.
    void UpdateBufferCount();
    int BufferCount() const { return bufferCount_; }
    const TRecord* CurrentRecord() const;
    // Values that a key or range is being set into (see TTable).
    virtual QVariant KeyValue(const TField* field) const;
    virtual void SetKeyValue(TField* field, const QVariant& value);
    virtual bool KeyEditing() const { return false; }
    // Leaves the set-key state (the rule of a move or a post in it).
    virtual void EndKeyEditing() {}

    // Field access from TField.
    QVariant FieldValue(const TField* field) const;
    void SetFieldValue(TField* field, const QVariant& value);

private:
    friend class TField;
    friend class TDataSource;
    friend class TDataLink;
    void doOpen();
    void doClose();
    void addSource(TDataSource* source);
    void removeSource(TDataSource* source);
    void fieldAdded(TField* field);
    void fieldRemoved(TField* field);
    void adoptChildFields();
    void endEdit();
    void unbindFields();
    int nextBatch(int direction);
    void takeWindow(Records& ascending, int activeIndex);

    QString databaseName_;
    QPointer<TDatabase> openedOn_;
    TDataSetState state_ = dsInactive;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool openPending_ = false;
    int disableCount_ = 0;
    TDataSetState stateAtDisable_ = dsInactive;
    bool changedWhileDisabled_ = false;
    int bufferCount_ = 1;
    int columnCount_ = 0;

    std::deque<TRecord> window_;
    int active_ = -1;
    std::deque<TRecord> ahead_;   // read-ahead after the window
    std::deque<TRecord> behind_;  // read-behind before the window
    bool aheadComplete_ = false;  // ahead_ holds everything up to the end
    bool behindComplete_ = false;
    int batch_ = 0;
    int batchDirection_ = 0;
    int firstBatch_;
    int batchGrowth_;
    int maxBatch_;

    TRecord editBuffer_;
    TRecord oldRecord_;
    std::vector<bool> changed_;
    int editIndex_ = -1;
    bool bofBeforeInsert_ = false;
    bool eofBeforeInsert_ = false;

    QList<TField*> fields_;
    QList<TDataSource*> sources_;
};

using TDataSetState = TDataSet::TDataSetState;
using enum TDataSet::TDataSetState;
using TUpdateMode = TDataSet::TUpdateMode;
using enum TDataSet::TUpdateMode;

}  // namespace vey
