// TDataLink: how a control, a navigator or a grid follows a data source.
//
// Binding (SetDataSource) leaves the old source and joins the new one; on
// the way and on every state change of the bound source the link
// re-evaluates its flags, first Active (a source is bound and its state is
// not dsInactive) with ActiveChanged when it changed, then Editing (state
// dsEdit, dsInsert or dsSetKey and the link not ReadOnly) with
// EditingChanged when it changed.
// While active, the source's notices arrive as: DataSetChanged (contents),
// DataSetScrolled(distance) (a move; the base calls DataSetChanged),
// LayoutChanged (fields or their visibility; the base calls
// DataSetChanged), RecordChanged(field) (field is null for the whole
// record), UpdateData (write pending text into the fields), CheckBrowseMode
// and FocusControl. The other notices do nothing in the base.
//
// Records for grids: BufferCount is how many records the link shows; the
// data set buffers at least that many around the current one. RecordCount
// is how many of them there are, ActiveRecord the current one's place among
// them (0-based); SetActiveRecord lets a grid read row i through the fields,
// after which it sets the old value back.
// The destructor leaves the source without any notice.
#pragma once

namespace vey {

class TDataSet;
class TDataSource;
class TField;

class TDataLink {
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    // The bound source's data set, or null.
    TDataSet* DataSet() const;

    bool Active() const { return active_; }
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    int BufferCount() const { return bufferCount_; }
    void SetBufferCount(int count);
    int ActiveRecord() const;
    void SetActiveRecord(int index);
    int RecordCount() const;

    // Puts the data set into edit state for a control's typing (when the
    // source allows); returns Editing().
    bool Edit();
    // Writes pending text of the control through UpdateData.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled(int distance);
    virtual void FocusControl(TField* field) { (void)field; }
    virtual void EditingChanged() {}
    virtual void LayoutChanged();
    virtual void RecordChanged(TField* field) { (void)field; }
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    friend class TDataSet;
    void updateState();
    void updateRange();
    void dataEvent(int event, long long info);

    TDataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
    int bufferCount_ = 1;
    int firstRecord_ = 0;
};

}  // namespace vey
