// Veynav: the navigator bar. A borderless panel with one row of ten speed
// buttons, one per record command, bound through a data link to a data
// source whose state enables and disables them.
//
// The buttons overlap by one pixel (each button's right border is the next
// one's left border) and a gap of six pixels stands before First. The row is
// laid out again at every bounds change, every size change and every change
// of VisibleButtons; an unaligned navigator snaps its width to its row.
//
// Resources the program must carry (veynav.qrc does): the bitmaps VEY_INSERT
// to VEY_LAST (40 by 20, the enabled and the disabled image side by side)
// and the string-table texts 62019 to 62029.
#pragma once

#include "db/datalink.h"
#include "db/datasource.h"
#include "forms/buttons.h"
#include "forms/extctrls.h"
#include "forms/formreader.h"
#include "rtl/classes.h"

#include <QPoint>
#include <QStringList>
#include <QtGlobal>

#include <initializer_list>

namespace vey {

class TTimer;
class TVEYNavigator;

// The ten buttons, in the order they stand in the row.
enum TNavigateBtn : quint8 { nbInsert, nbDelete, nbEdit, nbSave, nbCancel, nbRefresh, nbFirst, nbPrior, nbNext, nbLast };

// A set of buttons in 16 bits: bit n stands for the button of value n.
class TButtonSet {
public:
    constexpr TButtonSet() = default;
    constexpr TButtonSet(std::initializer_list<TNavigateBtn> buttons) {
        for (TNavigateBtn b : buttons) bits_ = static_cast<quint16>(bits_ | (1u << b));
    }
    static constexpr TButtonSet FromBits(quint16 bits) {
        TButtonSet s;
        s.bits_ = static_cast<quint16>(bits & 0x03FF);
        return s;
    }
    static constexpr TButtonSet All() { return FromBits(0x03FF); }
    constexpr quint16 Bits() const { return bits_; }
    constexpr bool Contains(TNavigateBtn b) const { return (bits_ >> b) & 1u; }
    constexpr TButtonSet operator+(TNavigateBtn b) const { return FromBits(static_cast<quint16>(bits_ | (1u << b))); }
    constexpr TButtonSet operator-(TNavigateBtn b) const { return FromBits(static_cast<quint16>(bits_ & ~(1u << b))); }
    constexpr bool operator==(const TButtonSet&) const = default;

private:
    quint16 bits_ = 0;
};

// The names of the set's members for form layouts ("[nbInsert, nbDelete]"):
// the flag of each button is 1 shifted by its value.
struct TNavButtonBits {
    Q_GADGET
public:
    enum Bit : quint16 {
        nbInsert = 1u << 0,
        nbDelete = 1u << 1,
        nbEdit = 1u << 2,
        nbSave = 1u << 3,
        nbCancel = 1u << 4,
        nbRefresh = 1u << 5,
        nbFirst = 1u << 6,
        nbPrior = 1u << 7,
        nbNext = 1u << 8,
        nbLast = 1u << 9,
    };
    Q_DECLARE_FLAGS(Bits, Bit)
    Q_FLAG(Bits)
};

// Raised after each button's command, with the navigator and the button.
using ENavClick = TEvent<TObject*, TNavigateBtn>;

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// One button of the navigator: knows its place, repeats its click while it
// is held (Prior and Next), and draws the focus frame while it is the
// navigator's focused button and the navigator has the keyboard focus.
class TNavButton : public TSpeedButton {
    Q_OBJECT
public:
    enum TNavButtonStyleFlag : quint8 { AutoRepeat = 1u << 0 };
    using TNavButtonStyle = quint8;

    explicit TNavButton(TComponent* owner, QWidget* parent = nullptr);
    ~TNavButton() override;

    TNavigateBtn Index() const { return index_; }
    void SetIndex(TNavigateBtn index) { index_ = index; }
    TNavButtonStyle Style() const { return style_; }
    void SetStyle(TNavButtonStyle style) { style_ = style; }
    // None until the first press of a button with AutoRepeat.
    TTimer* RepeatTimer() const { return repeatTimer_; }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(QPainter& canvas) override;

private:
    void RepeatTimerTick(TObject* sender);

    TNavigateBtn index_ = nbInsert;
    TNavButtonStyle style_ = 0;
    TTimer* repeatTimer_ = nullptr;
};

// The navigator's link to its data source: passes the source's notices on
// to the navigator's enabling rules.
class TNavDataLink : public TDataLink {
public:
    explicit TNavDataLink(TVEYNavigator* navigator);
    ~TNavDataLink() override;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void EditingChanged() override;

private:
    TVEYNavigator* navigator_;
};

class TVEYNavigator : public TCustomPanel, public TPropertyReader {
    Q_OBJECT
    // Published, in this order; the defaults are those of a new navigator.
    Q_PROPERTY(vey::TDataSource* DataSource READ DataSource WRITE SetDataSource)       // none
    Q_PROPERTY(vey::TNavButtonBits::Bits VisibleButtons READ visibleButtonBits WRITE setVisibleButtonBits)  // all but nbEdit (1019)
    Q_PROPERTY(vey::TCustomPanel::TAlign Align READ Align WRITE SetAlign)              // alNone
    Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor)                     // -12
    Q_PROPERTY(vey::TCustomPanel::TDragMode DragMode READ DragMode WRITE SetDragMode)  // dmManual
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)                             // True
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)                // stored only when ParentCtl3D is off
    Q_PROPERTY(QStringList Hints READ Hints WRITE SetHints)                            // empty
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)                 // True
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)        // True
    Q_PROPERTY(QObject* PopupMenu READ PopupMenu WRITE SetPopupMenu)                   // none
    Q_PROPERTY(bool ConfirmDelete READ ConfirmDelete WRITE SetConfirmDelete)           // True
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)    // stored only when ParentShowHint is off
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)                           // -1
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)                             // False
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)                             // True
    // Events (registered by name): OnClick, OnDblClick, OnDragDrop,
    // OnDragOver, OnEndDrag, OnEnter, OnExit, OnResize.

public:
    // The virtual-key codes the navigator answers.
    enum : quint16 { VK_SPACE = 0x20, VK_LEFT = 0x25, VK_RIGHT = 0x27 };
    // What the navigator asks of a dialog's keys: the arrow keys only.
    enum : int { DLGC_WANTARROWS = 1 };

    explicit TVEYNavigator(TComponent* owner, QWidget* parent = nullptr);
    ~TVEYNavigator() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TButtonSet VisibleButtons() const { return visibleButtons_; }
    void SetVisibleButtons(TButtonSet buttons);
    QStringList Hints() const { return hints_; }
    void SetHints(const QStringList& hints);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool on) { confirmDelete_ = on; }
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    // Qt sends no enabled-change notice while a disabled parent keeps the
    // navigator disabled, so the rules are run here for the own flag too.
    void SetEnabled(bool on);
    bool Visible() const;
    void SetVisible(bool on) { setVisible(on); }

    int BtnWidth() const { return btnWidth_; }
    QPoint BtnMinSize() const { return btnMinSize_; }
    TNavigateBtn FocusedButton() const { return focusedButton_; }
    TNavButton* NavButtons(TNavigateBtn index) const { return buttons_[index]; }
    TNavDataLink* DataLink() const { return dataLink_; }
    int DialogCode() const { return DLGC_WANTARROWS; }

    void SetBounds(int left, int top, int width, int height) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    bool ReadProperty(const QString& name, const QVariant& value) override;

    // Carries out the button's command on the bound data set, then raises
    // OnClick. Errors of the command pass through and OnClick is skipped.
    void ExecuteCommand(TNavigateBtn index);

    // The enabling rules.
    void UpdateButtons();
    void UpdatePositionButtons();
    void UpdateEditButtons();

    ENavClick OnClick;
    TNotifyEvent OnDblClick;
    TEvent<TObject*, TObject*, int, int> OnDragDrop;
    TEvent<TObject*, TObject*, int, int, TDragState, bool*> OnDragOver;
    TEvent<TObject*, TObject*, int, int> OnEndDrag;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    // Left and Right move the focused button among the visible ones, Space
    // clicks it when it is enabled; key is left unchanged.
    virtual void KeyDown(quint16& key, TShiftState shift);

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateButtons();
    void ApplyHints();
    void LayoutButtons(int& width, int& height);
    void ButtonClick(TObject* sender);
    void ButtonMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void repaintButton(TNavigateBtn index);

    TNavButtonBits::Bits visibleButtonBits() const;
    void setVisibleButtonBits(TNavButtonBits::Bits bits);

    TNavDataLink* dataLink_ = nullptr;
    TButtonSet visibleButtons_;
    QStringList hints_;
    int btnWidth_ = 0;
    QPoint btnMinSize_;
    TNavigateBtn focusedButton_ = nbFirst;
    bool confirmDelete_ = true;
    TNavButton* buttons_[10] = {};
    bool ownEnabled_ = true;
    const TComponent* boundSource_ = nullptr;  // compared only, never used
};

}  // namespace vey

Q_DECLARE_OPERATORS_FOR_FLAGS(vey::TNavButtonBits::Bits)
