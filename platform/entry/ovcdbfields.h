// TOvcDbSimpleField: a simple entry field that shows and edits one field of
// a data source.
//
// It shows the field's text of the current record, again after every move
// and change of the record. The user's first change puts the data set into
// edit state (when the source's AutoEdit allows; a field that cannot go
// into edit state refuses the key); the typed text goes into the field when
// the data set posts, when the focus leaves the field, or on UpdateRecord.
// Escape drops the typed text and shows the field again. The field is read
// only when its own ReadOnly is set, or when there is no field to change:
// no active source, no such field, a read-only field, or a data set that
// cannot modify (ReadOnly() reports the combined state; SetReadOnly sets the
// control's own flag).
#pragma once

#include "db/datasource.h"
#include "dbctrls/fieldlink.h"
#include "entry/ovcfields.h"

namespace vey {

class TOvcDbSimpleField : public TOvcSimpleField {
    Q_OBJECT
    Q_PROPERTY(vey::TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    TOvcDbSimpleField(TComponent* owner, QWidget* parent);
    ~TOvcDbSimpleField() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return link_.Field(); }

    bool ReadOnly() const override;
    void SetReadOnly(bool on) override;
    // The control's own flag, whatever the field allows.
    bool OwnReadOnly() const { return ownReadOnly_; }

    // Writes the typed text into the field now.
    void UpdateRecord();

    bool ReadProperty(const QString& name, const QVariant& value) override;

protected:
    bool BeginUserEdit() override;
    void UserEdited() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void dataChange();
    void updateData();
    void updateReadOnly();

    TFieldDataLink link_;
    bool ownReadOnly_ = false;
};

}  // namespace vey
