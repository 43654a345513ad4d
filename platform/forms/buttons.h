// The speed button: a flat picture button that is painted on its parent and
// never takes the keyboard focus.
//
// Its state is up, disabled, down or exclusive (held down as a member of a
// group). A left press on an enabled button puts it down, takes the mouse
// capture and starts tracking: while tracking it is down with the pointer
// over it and up with the pointer elsewhere. The release ends the tracking
// and the capture, puts it up and, when the pointer is over the button,
// clicks it once. Painting a disabled button puts it in the disabled state
// and ends its tracking; painting an enabled button that is in the disabled
// state puts it up. A click runs the click handler whatever the enabled
// state.
//
// The glyph holds NumGlyphs images of equal width side by side: the first
// for the enabled button, the second for the disabled one (the disabled look
// is drawn from the first when there is no second).
//
// Exceptions that a handler raises inside the mouse handling go to the
// application's default handler, as they do from any event of the platform.
#pragma once

#include "rtl/classes.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

namespace vey {

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

// The platform's shift state of Qt's modifier keys and pressed buttons.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// The platform's mouse button of a Qt button; false for buttons it has none for.
bool MouseButtonOf(Qt::MouseButton button, TMouseButton* out);
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;

class TSpeedButton : public QWidget, public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
public:
    explicit TSpeedButton(TComponent* owner, QWidget* parent = nullptr);
    ~TSpeedButton() override;

    TButtonState State() const { return state_; }
    bool Tracking() const { return tracking_; }
    // Whether this button holds the mouse capture: from a left press on the
    // enabled button until the release, or until the capture is taken away
    // (another window becomes active, or SetMouseCapture(false)).
    bool MouseCapture() const { return capture_; }
    void SetMouseCapture(bool on) { capture_ = on; }

    QPixmap Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    bool Down() const { return down_; }
    void SetDown(bool down);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }
    bool ShowHint() const;
    void SetShowHint(bool on);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool on) { parentShowHint_ = on; }

    // The button's own enabled flag, as it paints: a disabled parent
    // keeps the mouse away from it but does not change its look.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return isVisibleTo(parentWidget()); }
    void SetVisible(bool on) { setVisible(on); }
    void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

    // Runs OnClick (after the group's Down handling), whatever the enabled
    // state.
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Face and glyph in the look of the current state.
    virtual void Paint(QPainter& canvas);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void pressed(QMouseEvent* event, bool doubleClick);
    void setState(TButtonState state);

    TButtonState state_ = bsUp;
    bool tracking_ = false;
    bool capture_ = false;
    bool held_ = false;  // a mouse button pressed on this button is still down
    QPixmap glyph_;
    int numGlyphs_ = 1;
    QString caption_;
    bool allowAllUp_ = false;
    int groupIndex_ = 0;
    bool down_ = false;
    QString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
};

// The system's focus rectangle: a dotted frame drawn by inversion inside
// (left, top, right, bottom), right and bottom edges exclusive. Drawing it
// twice in the same place removes it.
void DrawFocusRect(QPainter& canvas, int left, int top, int right, int bottom);

// Hands an exception raised inside an event of a control to the
// application's default handler. Call from a catch block only.
void HandleControlException();

}  // namespace vey
