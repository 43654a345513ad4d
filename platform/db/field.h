// Field objects: one column of a data set's current record.
//
// A field is either persistent (created by the form, e.g. Table1SOURCE_CODE,
// owned by the form and attached to its data set by SetDataSet or by being a
// Qt child of the data set) or dynamic (created by the data set on open for
// every column when it has no persistent fields, freed on close).
// Persistent fields find their column by FieldName, without regard to case.
//
// Reading a value reads the data set's current record (the edit buffer while
// editing, the key buffer while a key or range is being set); a closed data
// set reads as null. Writing needs the edit, insert or set-key state, or a
// range being set on a closed table. A string field keeps at most Size
// characters and stores the empty text as null. Changing Visible tells the
// data set's controls that the layout changed (grids drop the column).
#pragma once

#include "rtl/classes.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

namespace vey {

class TDataSet;
class TField;

using TFieldNotifyEvent = TEvent<TField*>;

class TField : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
    Q_PROPERTY(int DisplayWidth READ DisplayWidth WRITE SetDisplayWidth)
    Q_PROPERTY(vey::TDataSet* DataSet READ DataSet WRITE SetDataSet)

public:
    enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftBoolean, ftDateTime };
    Q_ENUM(TFieldType)

    explicit TField(QObject* owner = nullptr);
    ~TField() override;

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    virtual TFieldType DataType() const { return dataType_; }
    // Characters a string field holds. A persistent field keeps the size it
    // was declared with (SetSize, a layout's Size); one never declared, or
    // declared 0, takes its column's at each open, as dynamic fields do.
    int Size() const { return size_; }
    void SetSize(int size) {
        size_ = size;
        sizeDeclared_ = true;
    }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    // Characters a grid column shows; the size for text, 10 otherwise.
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    // Index of the field among its data set's fields.
    int Index() const;
    // The column of the record that the field reads, -1 while unbound.
    int FieldNo() const { return fieldNo_; }
    bool IsKeyField() const { return keyField_; }

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);

    // The value. Setting outside an editing state raises EDatabaseError.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const { return Value().isNull(); }
    void Clear() { SetValue(QVariant()); }

    QString AsString() const;
    void SetAsString(const QString& text);
    int AsInteger() const;
    void SetAsInteger(int value) { SetValue(value); }
    double AsFloat() const;
    void SetAsFloat(double value) { SetValue(value); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value) { SetValue(value); }
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value) { SetValue(value); }
    // The text a control shows.
    QString Text() const { return AsString(); }
    void SetText(const QString& text) { SetAsString(text); }
    QString DisplayText() const { return AsString(); }

    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;

protected:
    // Shapes a value for storage (cuts text to Size, empty text to null).
    virtual QVariant Coerce(const QVariant& value) const;
    // A size that holds until a declaration or the bound column gives one.
    void SetDefaultSize(int size) { size_ = size; }
    TFieldType dataType_ = ftUnknown;

private:
    friend class TDataSet;
    QString fieldName_;
    QString displayLabel_;
    int size_ = 0;
    int displayWidth_ = 0;
    int fieldNo_ = -1;
    bool required_ = false;
    bool visible_ = true;
    bool readOnly_ = false;
    bool keyField_ = false;
    bool dynamic_ = false;
    bool sizeDeclared_ = false;
    TDataSet* dataSet_ = nullptr;
};

using TFieldType = TField::TFieldType;
using enum TField::TFieldType;

class TStringField : public TField {
    Q_OBJECT
public:
    explicit TStringField(QObject* owner = nullptr);

protected:
    QVariant Coerce(const QVariant& value) const override;
};

class TIntegerField : public TField {
    Q_OBJECT
public:
    explicit TIntegerField(QObject* owner = nullptr);

protected:
    QVariant Coerce(const QVariant& value) const override;
};

class TFloatField : public TField {
    Q_OBJECT
public:
    explicit TFloatField(QObject* owner = nullptr);

protected:
    QVariant Coerce(const QVariant& value) const override;
};

class TBooleanField : public TField {
    Q_OBJECT
public:
    explicit TBooleanField(QObject* owner = nullptr);
};

class TDateTimeField : public TField {
    Q_OBJECT
public:
    explicit TDateTimeField(QObject* owner = nullptr);

protected:
    QVariant Coerce(const QVariant& value) const override;
};

}  // namespace vey
