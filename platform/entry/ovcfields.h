// Entry fields: one-line fields whose typing is shaped by a picture mask and
// whose keys go through the command tables of their controller.
//
// TOvcSimpleField: free text of at most MaxLength characters. Its
// PictureMask is one picture character that every position obeys:
//
//   X  any character             !  any character, letters in upper case
//   L  any character, letters in lower case
//   a  letters only              A  letters only, in upper case
//   l  letters only, in lower case
//   9  digits only               #  digits, blank, '+', '-', '.'
//
// (an empty or unknown mask is X). The mask shapes what is typed and pasted
// and also the text set by the program, so AsString always obeys it; a
// character the mask refuses is dropped.
//
// TOvcNumericField: a number in a picture of digit positions ('#' or '9',
// e.g. "############" for a whole number of up to twelve digits), with an
// optional '.' for the decimal point; other characters of the picture are
// ignored. It takes digits, a leading '-', and the decimal point when the
// picture has one; the text is right-aligned. AsFloat reads the number
// (0 for empty text); setting AsFloat shows it rounded to the picture's
// decimals, and a value whose digits do not fit shows as '*' in every
// position while AsFloat still holds it. RangeLo/RangeHi bound it (by
// default no bound): a value outside shows in the error colours.
//
// Both fields:
//  - OnChange runs for the user's edits only, never when the program sets
//    the value (so loading a form's fields raises no change events);
//  - OnEnter/OnExit run as the field gains and loses the focus;
//  - OnMouseDown/OnMouseUp (Sender, Button, Shift, X, Y) with X, Y in the
//    field; a right press reaches OnMouseDown before anything else and the
//    field has no context menu of its own;
//  - ReadOnly fields take the focus and can be copied from, never changed;
//  - in overwrite mode (the controller's InsertMode false) the caret is a
//    block and a typed character replaces the one under it;
//  - Color is the field's background, FontColor its text colour; the error
//    colours (EFColors.Error.BackColor/TextColor in a layout) show while the
//    value is out of range.
// The cosmetic layout properties of the pack (CaretIns.*, CaretOvr.*,
// EFColors.*, Borders, Cursor, DataType, Options...) are accepted; those
// without a meaning here are ignored.
#pragma once

#include "forms/focustracker.h"
#include "entry/ovccontroller.h"
#include "forms/buttons.h"
#include "forms/formreader.h"
#include "rtl/classes.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QString>

namespace vey {

// The mask rule for one character: the character as the mask keeps it, or
// a null QChar when the mask refuses it.
QChar ApplyPictureChar(QChar mask, QChar c);
// text shaped by the mask, refused characters dropped, cut to maxLength
// (0: no limit).
QString ApplyPictureMask(QChar mask, const QString& text, int maxLength);

// Common to the entry fields: controller, commands, colours, mouse events.
class TOvcBaseEntryField : public QLineEdit, public TComponent, public TPropertyReader {
    Q_OBJECT
    Q_PROPERTY(vey::TOvcController* Controller READ Controller WRITE SetController)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
public:
    TOvcBaseEntryField(TComponent* owner, QWidget* parent);
    ~TOvcBaseEntryField() override;

    // The field's controller, or the default one when none is set.
    TOvcController* Controller() const;
    void SetController(TOvcController* controller);

    virtual bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool on);
    bool TabStop() const;
    void SetTabStop(bool on);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);
    QColor ErrorColor() const { return errorColor_; }
    void SetErrorColor(const QColor& color);
    QColor ErrorTextColor() const { return errorTextColor_; }
    void SetErrorTextColor(const QColor& color);
    // Whether the field shows the error colours now.
    bool InError() const { return inError_; }

    // The field's text as the program sets and reads it.
    QString Text() const { return text(); }

    // Carries out a field command as its key would.
    virtual void DoCommand(TOvcCommand command);

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    bool ReadProperty(const QString& name, const QVariant& value) override;

protected:
    // Shapes a text that the program sets (the picture); the base keeps it.
    virtual QString Shape(const QString& text) const { return text; }
    // Shapes what the user types or pastes, dropping what the picture
    // refuses; the base keeps it.
    virtual QString ShapeTyped(const QString& typed) const { return typed; }
    // Whether the text that an edit of the user would leave is allowed.
    virtual bool Acceptable(const QString& candidate) const { (void)candidate; return true; }
    // Sets the text as the program does: no OnChange.
    void SetTextQuietly(const QString& text);
    // Called after every edit of the user, before OnChange.
    virtual void UserEdited() {}
    // Whether the user may change the text now (a data-aware field asks its
    // data set to go into edit state here).
    virtual bool BeginUserEdit() { return !ReadOnly(); }
    // The look of the error state.
    void SetInError(bool on);
    void UpdateColors();
    // Text when the focus came (for ccRestore).
    const QString& EnterText() const { return enterText_; }

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // OnEnter/OnExit only for moves between the window's controls.
    vey::TFocusTracker focus_;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void insertTyped(const QString& typed);
    void editByCommand(TOvcCommand command);
    void moveFocus(bool next);
    void watchController();

    QPointer<TOvcController> controller_;
    QMetaObject::Connection modeConnection_;
    bool readOnly_ = false;
    bool inError_ = false;
    bool quiet_ = false;
    bool pressedLeft_ = false;
    QColor color_{255, 255, 255};
    QColor fontColor_{0, 0, 0};
    QColor errorColor_{255, 0, 0};
    QColor errorTextColor_{0, 0, 0};
    QString enterText_;
};

class TOvcSimpleField : public TOvcBaseEntryField {
    Q_OBJECT
    Q_PROPERTY(QString PictureMask READ PictureMask WRITE SetPictureMask)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(QString AsString READ AsString WRITE SetAsString)
    Q_PROPERTY(QString Text READ AsString WRITE SetAsString)
public:
    TOvcSimpleField(TComponent* owner, QWidget* parent);

    // One picture character; a longer text uses its first.
    QString PictureMask() const { return QString(mask_); }
    void SetPictureMask(const QString& mask);
    // At most this many characters (15 at the start); 0 or less: 255.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);

    QString AsString() const { return text(); }
    void SetAsString(const QString& text);

protected:
    QString Shape(const QString& text) const override;
    QString ShapeTyped(const QString& typed) const override;
    bool Acceptable(const QString& candidate) const override;

private:
    QChar mask_ = QLatin1Char('X');
    int maxLength_ = 15;
};

class TOvcNumericField : public TOvcBaseEntryField {
    Q_OBJECT
    Q_PROPERTY(QString PictureMask READ PictureMask WRITE SetPictureMask)
    Q_PROPERTY(double AsFloat READ AsFloat WRITE SetAsFloat)
public:
    TOvcNumericField(TComponent* owner, QWidget* parent);

    QString PictureMask() const { return mask_; }
    void SetPictureMask(const QString& mask);
    // Digit positions before and after the decimal point.
    int IntegerDigits() const { return intDigits_; }
    int Decimals() const { return decimals_; }

    double AsFloat() const;
    void SetAsFloat(double value);
    int AsInteger() const { return static_cast<int>(AsFloat()); }
    void SetAsInteger(int value) { SetAsFloat(value); }
    QString AsString() const { return text(); }

    double RangeLo() const { return rangeLo_; }
    double RangeHi() const { return rangeHi_; }
    void SetRangeLo(double v);
    void SetRangeHi(double v);

    bool ReadProperty(const QString& name, const QVariant& value) override;

protected:
    QString Shape(const QString& text) const override;
    bool Acceptable(const QString& candidate) const override;
    void UserEdited() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString format(double value) const;
    void checkRange();

    QString mask_ = QStringLiteral("##########");
    int intDigits_ = 10;
    int decimals_ = 0;
    double rangeLo_;
    double rangeHi_;
    // A value set by the program that the picture cannot show.
    bool overflow_ = false;
    double overflowValue_ = 0;
};

}  // namespace vey
