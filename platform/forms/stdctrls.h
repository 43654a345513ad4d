// The standard controls: label, push button, bit button, edit box, memo,
// combo box and image.
//
// Each is a Qt widget with the platform's published properties, placed by
// absolute geometry in its parent. Focusable controls publish TabStop: a
// control that is not a tab stop is skipped by the Tab key but still takes
// the focus when clicked (so a memo's OnEnter can pass the focus on).
//
// Buttons and the keyboard: in a window, Enter presses the focused button
// when the focus is on a button, else the window's default button (Default);
// Escape presses its cancel button (Cancel). A button whose ModalResult is
// not mrNone sets its window's modal result before its OnClick runs, so in a
// modal window the modal run ends after the handler, whatever it does.
#pragma once

#include "forms/focustracker.h"
#include "forms/formreader.h"
#include "rtl/classes.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace vey {

// ---------------------------------------------------------------- TLabel

// A static text. With AutoSize (the default) it sizes itself to its text
// once loaded and whenever its text or font changes: to one line, or, with
// WordWrap, to the height the wrapped text needs at its present width.
// Without AutoSize it keeps its design size. A label is opaque in its
// colour only once a colour is set (the parent shows through until then);
// Transparent keeps it see-through always.
class TLabel : public QLabel, public TComponent {
    Q_OBJECT
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
private:
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vey::TLabel::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
public:
    TLabel(TComponent* owner, QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool WordWrap() const { return wordWrap(); }
    void SetWordWrap(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

    // Run-time changes of the look: background, text colour, font size.
    void SetColor(const QColor& color);
    QColor Color() const;
    void SetFontColor(const QColor& color);
    QColor FontColor() const;
    void SetFontSize(int points);

    void Loaded() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void adjustBounds();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool adjusting_ = false;
};

// ---------------------------------------------------------------- TButton

class TButton : public QPushButton, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
public:
    TButton(TComponent* owner, QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    // The window's default button: Enter presses it unless the focus is on
    // another button.
    bool Default() const { return default_; }
    void SetDefault(bool on);
    // The window's cancel button: Escape presses it.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool TabStop() const;
    void SetTabStop(bool on);

    // Presses the button as a click of the user does.
    void Click();

    TNotifyEvent OnClick;

protected:
    // What a press does: the modal result, then OnClick.
    virtual void clicked_();
    void changeEvent(QEvent* event) override;

private:
    void watchWindow();

    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
};

// ---------------------------------------------------------------- TBitBtn

// A push button with a picture. Kind gives a standard button: bkOK is the
// default button with modal result mrOk, bkCancel the cancel button with
// mrCancel, bkYes/bkNo/bkAbort/bkRetry/bkIgnore/bkAll give their modal
// results, bkClose closes its window after OnClick; each shows the
// standard picture of its kind and, until a caption is set, its standard
// caption. Glyph names a bitmap resource (or a file path); with NumGlyphs 2
// the bitmap holds the normal and the disabled image side by side.
class TBitBtn : public TButton {
    Q_OBJECT
public:
    enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
    Q_ENUM(TBitBtnKind)
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)
private:
    Q_PROPERTY(vey::TBitBtn::TBitBtnKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(QString Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(vey::TBitBtn::TButtonLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
public:
    TBitBtn(TComponent* owner, QWidget* parent);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    QString Glyph() const { return glyphName_; }
    // Takes a resource name or a path; an unknown name gives no picture.
    void SetGlyph(const QString& name);
    void SetGlyphPixmap(const QPixmap& pixmap);
    QPixmap GlyphPixmap() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);

    QSize sizeHint() const override;

protected:
    void clicked_() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap currentGlyph() const;

    TBitBtnKind kind_ = bkCustom;
    QString glyphName_;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4;
};

// ---------------------------------------------------------------- TEdit

// A one-line edit box. CharCase upper/lower changes letters as they are
// typed and as the text is set, so the text always holds the changed case.
// PasswordChar '' shows the text; any other character is shown in place of
// every character. MaxLength 0 means no limit.
class TEdit : public QLineEdit, public TComponent {
    Q_OBJECT
public:
    enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
    Q_ENUM(TEditCharCase)
private:
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(vey::TEdit::TEditCharCase CharCase READ CharCase WRITE SetCharCase)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE SetPasswordChar)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
public:
    TEdit(TComponent* owner, QWidget* parent);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    QString PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(const QString& c);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    bool TabStop() const;
    void SetTabStop(bool on);

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // OnEnter/OnExit only for moves between the window's controls.
    vey::TFocusTracker focus_;

private:
    void applyCase();

    int maxLength_ = 0;
    TEditCharCase charCase_ = ecNormal;
    QString passwordChar_;
};

// ---------------------------------------------------------------- TMemo

// A multi-line text. Lines are the text split at line breaks; an empty memo
// has no lines.
class TMemo : public QPlainTextEdit, public TComponent {
    Q_OBJECT
public:
    enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
    Q_ENUM(TScrollStyle)
private:
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(vey::TMemo::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    TMemo(TComponent* owner, QWidget* parent);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    void AddLine(const QString& line);
    void ClearLines() { clear(); }
    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle style);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    bool TabStop() const;
    void SetTabStop(bool on);

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // OnEnter/OnExit only for moves between the window's controls.
    vey::TFocusTracker focus_;

private:
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
};

// ---------------------------------------------------------------- TComboBox

// A combo box. csDropDownList lets the user only pick an entry of the list;
// csDropDown and csSimple let the user type as well. A new combo box has
// no entry chosen (ItemIndex -1), also after items are added. OnChange
// runs when the user picks an entry or types, not when code sets the text.
class TComboBox : public QComboBox, public TComponent {
    Q_OBJECT
public:
    enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };
    Q_ENUM(TComboBoxStyle)
private:
    Q_PROPERTY(vey::TComboBox::TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
public:
    TComboBox(TComponent* owner, QWidget* parent);

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    void ClearItems();
    int ItemCount() const { return count(); }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    // The text shown: the typed text, or the chosen entry of a list.
    QString Text() const { return currentText(); }
    // In a pick-only list, chooses the entry of that text (or none).
    void SetText(const QString& text);
    bool TabStop() const;
    void SetTabStop(bool on);

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // OnEnter/OnExit only for moves between the window's controls.
    vey::TFocusTracker focus_;

private:
    TComboBoxStyle style_ = csDropDown;
};

// ---------------------------------------------------------------- TImage

// A picture: Picture names a bitmap resource (or a file path). Without
// Stretch it shows at its own size from the top left; with Stretch it fills
// the control.
class TImage : public QLabel, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
public:
    TImage(TComponent* owner, QWidget* parent);

    QString Picture() const { return pictureName_; }
    void SetPicture(const QString& name);
    void SetPicturePixmap(const QPixmap& pixmap);
    QPixmap PicturePixmap() const { return picture_; }
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool on) { setScaledContents(on); }
    bool Center() const { return center_; }
    void SetCenter(bool on);

private:
    QString pictureName_;
    QPixmap picture_;
    bool center_ = false;
};

// A picture by resource name, else by file path; a null pixmap if neither.
QPixmap LoadPicture(const QString& name);

// The enumerations under the platform's names.
using TBitBtnKind = TBitBtn::TBitBtnKind;
using TButtonLayout = TBitBtn::TButtonLayout;
using TEditCharCase = TEdit::TEditCharCase;
using TScrollStyle = TMemo::TScrollStyle;
using TComboBoxStyle = TComboBox::TComboBoxStyle;

}  // namespace vey
