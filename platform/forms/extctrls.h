// Panels: TCustomPanel, the base of panel-like controls, and TPanel, which
// publishes its properties for form layouts.
//
// A panel is a window of its own that paints its face in its colour, its
// outer and inner bevels and its caption. It places itself in its parent by
// absolute geometry; an aligned panel (Align other than alNone) follows its
// parent's size along the aligned edge. Every change of bounds goes through
// the virtual SetBounds, and the size handling (Resize, the platform's size
// message) follows each applied change at once, whether the panel is shown
// or not.
#pragma once

#include "rtl/classes.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vey {

// Control style flags that the panel honours.
enum TControlStyleFlag : unsigned {
    csAcceptsControls = 1u << 0,  // child controls may be placed on it at design time
    csSetCaption = 1u << 1,       // the caption follows the name while they are equal
    csFramed = 1u << 2,           // its parent draws a 3-D frame about it while Ctl3D is on
    csOpaque = 1u << 3,           // paints all of itself; no background erase first
};
using TControlStyle = unsigned;

class TCustomPanel : public QWidget, public TComponent {
    Q_OBJECT
public:
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TDragMode { dmManual, dmAutomatic };
    Q_ENUM(TDragMode)

    explicit TCustomPanel(TComponent* owner, QWidget* parent = nullptr);
    ~TCustomPanel() override;

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle style);

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int v) { SetBounds(v, y(), width(), height()); }
    void SetTop(int v) { SetBounds(x(), v, width(), height()); }
    void SetWidth(int v) { SetBounds(x(), y(), v, height()); }
    void SetHeight(int v) { SetBounds(x(), y(), width(), v); }
    // Every bounds change of the panel comes here.
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    // Ctl3D follows the parent's while ParentCtl3D is on; setting Ctl3D
    // switches ParentCtl3D off.
    bool Ctl3D() const;
    void SetCtl3D(bool on);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool on);

    // ShowHint likewise follows the parent's while ParentShowHint is on.
    bool ShowHint() const;
    void SetShowHint(bool on);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool on);

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }

    int DragCursor() const { return dragCursor_; }
    void SetDragCursor(int cursor) { dragCursor_ = cursor; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    // A pop-up menu (a QMenu) shown at a right click; any other object is
    // only kept.
    QObject* PopupMenu() const { return popupMenu_.data(); }
    void SetPopupMenu(QObject* menu) { popupMenu_ = menu; }

    TNotifyEvent OnResize;

protected:
    // The base bounds operation: applies the bounds and runs the size
    // handling at once, without calling the virtual SetBounds.
    void ApplyBounds(int left, int top, int width, int height);
    // The panel's look; a subclass that paints more calls it first.
    virtual void Paint(QPainter& canvas);
    // Size handling after an applied change; raises OnResize.
    virtual void Resize();
    void RealignInParent();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchParent();
    void nameChanged(const QString& name);

    TControlStyle controlStyle_ = csAcceptsControls | csSetCaption;
    TAlign align_ = alNone;
    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    QString caption_;
    QString lastName_;
    QColor color_{192, 192, 192};
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    bool tabStop_ = false;
    int tabOrder_ = -1;
    int dragCursor_ = -12;
    TDragMode dragMode_ = dmManual;
    QPointer<QObject> popupMenu_;
    QPointer<QWidget> watched_;
    bool realigning_ = false;
};

using TAlign = TCustomPanel::TAlign;
using TBevelCut = TCustomPanel::TBevelCut;
using TDragMode = TCustomPanel::TDragMode;

class TPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(vey::TCustomPanel::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(vey::TCustomPanel::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(vey::TCustomPanel::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(vey::TCustomPanel::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(vey::TCustomPanel::TDragMode DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(QObject* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
public:
    explicit TPanel(TComponent* owner, QWidget* parent = nullptr);
};

// Whether a control shows its hint: its own ShowHint, or its parent's while
// ParentShowHint is on, up to the form, whose hints are off unless its
// layout switches them on.
bool EffectiveShowHint(const QWidget* control);

}  // namespace vey
