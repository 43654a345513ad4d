/*
 * Implements the columns of a data set's current record, with conversion between stored values and
 * the types callers ask for. A field holds no value itself: reads go to the data set's FieldValue,
 * and writes pass through the virtual Coerce and then SetFieldValue. The subclasses set dataType_
 * and mostly override Coerce, so that is where a new field type defines what it accepts.
 * Attachment to a data set is shared state between both objects and may change only while the data
 * sets involved are closed.
 */
#include "db/field.h"

#include "db/dataset.h"

namespace vey {

TField::TField(QObject* owner) : QObject(owner), TComponent(ComponentOf(owner)) {
    RegisterEvent(QStringLiteral("OnChange"), &OnChange);
    RegisterEvent(QStringLiteral("OnValidate"), &OnValidate);
}

TField::~TField() {
    if (dataSet_) dataSet_->fieldRemoved(this);
}

void TField::SetFieldName(const QString& name) {
    // Fields are matched to columns by name at open, so the name is fixed until close. Setting the
    // identical name again is allowed.
    if (dataSet_ && dataSet_->Active() && name != fieldName_)
        throw EDatabaseError(QStringLiteral("Cannot rename field '%1' of an open data set").arg(fieldName_));
    fieldName_ = name;
}

void TField::SetVisible(bool visible) {
    // Without this return, setting the same value again would make the controls rebuild their
    // layout for nothing.
    if (visible == visible_) return;
    visible_ = visible;
    if (dataSet_) dataSet_->DataEvent(TDataSet::deLayoutChange);
}

// A width set explicitly wins. Otherwise a string field of size 30 shows 30 characters, while an
// integer field or a string field of size 0 shows 10.
int TField::DisplayWidth() const {
    if (displayWidth_ > 0) return displayWidth_;
    return dataType_ == ftString && size_ > 0 ? size_ : 10;
}

int TField::Index() const { return dataSet_ ? static_cast<int>(dataSet_->fields_.indexOf(const_cast<TField*>(this))) : -1; }

void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    // Both sides are checked before anything changes, so a refused move leaves the field where it
    // was.
    if ((dataSet_ && dataSet_->Active()) || (dataSet && dataSet->Active()))
        throw EDatabaseError(QStringLiteral("Cannot move field '%1' while its data set is open").arg(fieldName_));
    if (dataSet_) dataSet_->fieldRemoved(this);
    dataSet_ = nullptr;
    if (dataSet) dataSet->fieldAdded(this);
}

QVariant TField::Value() const { return dataSet_ ? dataSet_->FieldValue(this) : QVariant(); }

void TField::SetValue(const QVariant& value) {
    if (!dataSet_) throw EDatabaseError(QStringLiteral("Field '%1' has no data set").arg(fieldName_));
    // Coerce runs first, so a value it rejects raises before the data set is touched.
    dataSet_->SetFieldValue(this, Coerce(value));
}

QVariant TField::Coerce(const QVariant& value) const { return value; }

QString TField::AsString() const {
    const QVariant v = Value();
    if (v.isNull()) return QString();
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as 0.3.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

void TField::SetAsString(const QString& text) {
    // Clearing a number or date control means null; passed on as text, the empty string would fail
    // in Coerce. String fields do their own turning of empty text into null.
    if (text.isEmpty() && dataType_ != ftString) {
        SetValue(QVariant());
        return;
    }
    SetValue(text);
}

int TField::AsInteger() const {
    const QVariant v = Value();
    // Text that is not a whole number, such as "12abc", reads as 0 without an error, unlike
    // writing it to an integer field.
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().toInt();
    return v.toInt();
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().toDouble();
    return v.toDouble();
}

bool TField::AsBoolean() const { return Value().toBool(); }

QDateTime TField::AsDateTime() const { return Value().toDateTime(); }

TStringField::TStringField(QObject* owner) : TField(owner) {
    dataType_ = ftString;
    // Uses SetDefaultSize rather than SetSize so that sizeDeclared_ stays false and the column's
    // size can still replace the 20 at open.
    SetDefaultSize(20);
}

QVariant TStringField::Coerce(const QVariant& value) const {
    if (value.isNull()) return QVariant();
    QString s = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15) : value.toString();
    // Size 0 means no limit. With Size 3, "ABCDE" is stored as "ABC".
    if (Size() > 0 && s.size() > Size()) s.truncate(Size());
    if (s.isEmpty()) return QVariant();
    return s;
}

TIntegerField::TIntegerField(QObject* owner) : TField(owner) { dataType_ = ftInteger; }

QVariant TIntegerField::Coerce(const QVariant& value) const {
    if (value.isNull()) return QVariant();
    bool ok = false;
    // Text is trimmed and must then be a whole number: " 42 " gives 42, while "4x" or blanks alone
    // raise.
    const qlonglong n = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                                                             : value.toLongLong(&ok);
    if (!ok) throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(value.toString(), FieldName()));
    return n;
}

TFloatField::TFloatField(QObject* owner) : TField(owner) { dataType_ = ftFloat; }

QVariant TFloatField::Coerce(const QVariant& value) const {
    if (value.isNull()) return QVariant();
    bool ok = false;
    const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    if (!ok) throw EDatabaseError(QStringLiteral("'%1' is not a valid floating point value for field '%2'").arg(value.toString(), FieldName()));
    return d;
}

// Keeps the base Coerce, so values are handed on unconverted.
TBooleanField::TBooleanField(QObject* owner) : TField(owner) { dataType_ = ftBoolean; }

TDateTimeField::TDateTimeField(QObject* owner) : TField(owner) { dataType_ = ftDateTime; }

QVariant TDateTimeField::Coerce(const QVariant& value) const {
    if (value.isNull()) return QVariant();
    if (value.typeId() == QMetaType::QString) {
        // Only ISO 8601 text is understood; local date formats raise.
        const QDateTime d = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
        if (!d.isValid()) throw EDatabaseError(QStringLiteral("'%1' is not a valid date and time for field '%2'").arg(value.toString(), FieldName()));
        return d;
    }
    return value.toDateTime();
}

}  // namespace vey
