/*
 * Sets up the Qt application with one application object and one screen object, and turns Qt's
 * window events into the form events that handlers bind to. InitPlatform has to run first, since
 * Application and Screen stay null until then. A form enters the screen's list in its constructor,
 * reads its layout in Init, and leaves both globals in its destructor. Closing takes one of two
 * paths: a modal form stores a result that ends its nested loop, while others go through doClose,
 * which ends the program when the form is the main one. Handlers may delete the form they are
 * called for, so the closing code watches it through a QPointer.
 */
#include "forms/forms.h"

#include "forms/formreader.h"
#include "forms/menus.h"
#include "rtl/exceptions.h"
#include "rtl/system.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QEventLoop>
#include <QFont>
#include <QTimer>

namespace vey {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

// Exceptions raised in event handlers end here, not in Qt's loop.
class PlatformApplication : public QApplication {
public:
    PlatformApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    // Qt delivers events through here, in nested loops too, so an exception stops at the innermost
    // delivery and a modal loop keeps running. The event is then reported as not handled.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (Application) Application->HandleException(e);
        } catch (...) {
            if (Application) Application->HandleException(Exception(QStringLiteral("Unknown error")));
        }
        return false;
    }
};

void installFontSubstitutes() {
    // The fonts the layouts name, mapped to installed fonts of the same kind.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("System"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Century Schoolbook SWA"),
                               {QStringLiteral("C059"), QStringLiteral("Century Schoolbook L"), QStringLiteral("DejaVu Serif"),
                                QStringLiteral("Liberation Serif"), QStringLiteral("Serif")});
}

}  // namespace

// The QApplication comes first because the application and screen objects take it as their parent.
// The null checks keep a repeated call from creating second objects.
void InitPlatform(int& argc, char** argv) {
    if (!QApplication::instance()) new PlatformApplication(argc, argv);
    installFontSubstitutes();
    if (!Application) Application = new TApplication(QApplication::instance());
    if (!Screen) Screen = new TScreen(QApplication::instance());
}

void HandleUnhandledException(const std::exception& e) {
    const auto* ex = dynamic_cast<const Exception*>(&e);
    const QString msg = ex ? ex->Message() : QString::fromLocal8Bit(e.what());
    vey::MessageBox(msg, QStringLiteral("Error"), MB_OK | MB_ICONSTOP);
    Halt(1);
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication(QObject* parent) : QObject(parent) {}
TApplication::~TApplication() {
    if (Application == this) Application = nullptr;
}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
    QApplication::setApplicationDisplayName(title);
}

// The main form is recorded only after Init returns. A form whose Init throws therefore never
// becomes the main form, and MainForm() is still null while the first form's OnCreate runs.
void TApplication::initForm(TForm* form) {
    form->Init();
    if (!mainForm_) mainForm_ = form;
}

void TApplication::formGone(TForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Run() {
    if (!mainForm_ || terminated_) return;
    running_ = true;
    mainForm_->Show();
    // OnShow may already have called Terminate. Asking Qt to exit before exec() starts has no
    // effect on it, so the flag is tested here or the loop would run on.
    if (!terminated_) QApplication::exec();
    running_ = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    QApplication::exit(0);
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

void TApplication::HandleException(const std::exception& e) {
    if (dynamic_cast<const EAbort*>(&e)) return;
    ShowException(e);
}

// Adds a closing full stop where there is none: "Disk full" is shown as "Disk full.", while
// "Done." and an empty message stay as they are.
void TApplication::ShowException(const std::exception& e) {
    const auto* ex = dynamic_cast<const Exception*>(&e);
    QString msg = ex ? ex->Message() : QString::fromLocal8Bit(e.what());
    if (!msg.isEmpty() && !msg.endsWith(QLatin1Char('.'))) msg += QLatin1Char('.');
    vey::MessageBox(msg, title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags) {
    return vey::MessageBox(text, caption, flags);
}

// ---------------------------------------------------------------- TScreen

TScreen::TScreen(QObject* parent) : QObject(parent) {}

QList<TForm*> TScreen::VisibleForms() const {
    QList<TForm*> list;
    for (TForm* f : forms_)
        if (f->isVisible()) list.append(f);
    return list;
}

// When no form has the window system's focus, the first visible one counts as active. That is the
// most recently activated one, because activated() moves forms to the front and new forms join at
// the end.
TForm* TScreen::ActiveForm() const {
    for (TForm* f : forms_)
        if (f->isActiveWindow()) return f;
    const QList<TForm*> visible = VisibleForms();
    return visible.isEmpty() ? nullptr : visible.first();
}

// Qt keeps override cursors on a stack, so the old one is popped before the next is pushed. Going
// from crHourGlass (-11) to crArrow (-2) pops the wait cursor and pushes the arrow; going to
// crDefault only pops.
void TScreen::SetCursor(int cursor) {
    if (cursor == cursor_) return;
    if (cursor_ != crDefault) QApplication::restoreOverrideCursor();
    cursor_ = cursor;
    if (cursor == crHourGlass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (cursor == crArrow)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
}

void TScreen::addForm(TForm* form) {
    if (!forms_.contains(form)) forms_.append(form);
}

void TScreen::removeForm(TForm* form) { forms_.removeAll(form); }

void TScreen::activated(TForm* form) {
    if (forms_.removeAll(form) > 0) forms_.prepend(form);
}

// ---------------------------------------------------------------- TForm

TForm::TForm(TComponent* owner) : QWidget(nullptr), TComponent(owner) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    RegisterEvent(QStringLiteral("OnCreate"), &OnCreate);
    RegisterEvent(QStringLiteral("OnShow"), &OnShow);
    RegisterEvent(QStringLiteral("OnHide"), &OnHide);
    RegisterEvent(QStringLiteral("OnActivate"), &OnActivate);
    RegisterEvent(QStringLiteral("OnDeactivate"), &OnDeactivate);
    RegisterEvent(QStringLiteral("OnPaint"), &OnPaint);
    RegisterEvent(QStringLiteral("OnDestroy"), &OnDestroy);
    RegisterEvent(QStringLiteral("OnClose"), &OnClose);
    RegisterEvent(QStringLiteral("OnCloseQuery"), &OnCloseQuery);
    if (Screen) Screen->addForm(this);
}

TForm::~TForm() {
    // A form deleted during its own modal run must release the loop in ShowModal, which then sees
    // the form is gone and returns mrCancel without touching members.
    if (modalLoop_) modalLoop_->quit();
    menus::FormDeactivated(this);
    SetMenu(nullptr);
    if (Screen) Screen->removeForm(this);
    if (Application) Application->formGone(this);
}

// An empty name makes Init skip the layout; a derived form returns the name to load.
QString TForm::LayoutName() const { return {}; }

// The flag is set before the work, so a call made again from a handler does nothing. Components
// are bound before OnCreate so that it can use them, and showing comes last so that OnCreate
// precedes OnShow.
void TForm::Init() {
    if (initialised_) return;
    initialised_ = true;
    const QString layout = LayoutName();
    if (!layout.isEmpty()) LoadFormLayout(this, layout);
    BindComponents();
    OnCreate(this);
    if (visibleAfterCreate_) Show();
}

void TForm::Show() {
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm::Hide() { hide(); }

void TForm::BringToFront() {
    raise();
    activateWindow();
}

int TForm::ShowModal() {
    if (isVisible() || modalLoop_) throw Exception(QStringLiteral("Cannot make a visible window modal"));
    QEventLoop loop;
    modalLoop_ = &loop;
    modalResult_ = mrNone;
    // Modality is set while the form is hidden, because Qt applies a change only when the window
    // is next shown.
    setWindowModality(Qt::ApplicationModal);
    Show();
    QPointer<TForm> self(this);
    // An OnShow handler may already have set a result, in which case the loop is never entered.
    if (modalResult_ == mrNone) loop.exec();
    if (!self) return mrCancel;
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    // The loop can also end without a result, as when Terminate makes Qt leave its loops; that
    // counts as cancelled.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return modalResult_;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (!modalLoop_ || result == mrNone) return;
    // The modal run ends once control is back in the loop, so a button's own
    // click handler still runs after the button set the result.
    QPointer<TForm> self(this);
    QTimer::singleShot(0, this, [self] {
        // Tested again because the result may have been reset to mrNone, or the modal run may have
        // ended, since this step was queued.
        if (!self || !self->modalLoop_ || self->modalResult_ == mrNone) return;
        bool canClose = true;
        self->OnCloseQuery(self.data(), &canClose);
        TCloseAction action = caHide;
        if (canClose) self->OnClose(self.data(), &action);
        if (!self) return;
        if (!canClose || action == caNone) {
            // A refused close clears the result, so the form stays open and a later result can
            // start the sequence again.
            self->modalResult_ = mrNone;
            return;
        }
        self->modalLoop_->quit();
    });
}

void TForm::Close() {
    if (modalLoop_) {
        SetModalResult(mrCancel);
        return;
    }
    doClose();
}

// Returns true when the form was closed or deleted by a handler, false when the close was refused
// or one is already in progress. The closing_ flag stops a handler that calls Close from starting
// the sequence again.
bool TForm::doClose() {
    if (closing_) return false;
    closing_ = true;
    QPointer<TForm> self(this);
    bool canClose = true;
    OnCloseQuery(this, &canClose);
    TCloseAction action = caHide;
    if (canClose && self) OnClose(this, &action);
    if (!self) return true;
    closing_ = false;
    if (!canClose || action == caNone) return false;
    // Tested before the action is carried out, so for the main form caFree and caMinimize also end
    // the program; only caNone or a refused query keeps it open.
    if (Application && Application->MainForm() == this) {
        hide();
        Application->Terminate();
        return true;
    }
    switch (action) {
    case caMinimize: showMinimized(); break;
    case caFree: hide(); Release(); break;
    default: hide(); break;
    }
    return true;
}

// OnDestroy is raised here, while the form is still whole, and not by the destructor. The flag
// keeps a second call from raising it twice.
void TForm::Release() {
    if (released_) return;
    released_ = true;
    OnDestroy(this);
    deleteLater();
}

TWindowState TForm::WindowState() const {
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized) return wsMinimized;
    if (s & Qt::WindowMaximized) return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    // Only these two bits are replaced, so other states such as full screen survive.
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == wsMinimized) s |= Qt::WindowMinimized;
    if (state == wsMaximized) s |= Qt::WindowMaximized;
    setWindowState(s);
}

// Qt holds resize() within the size limits: a form fixed at 300 by 200 and asked for 400 by 250
// would otherwise not change.
void TForm::SetBounds(int left, int top, int width, int height) {
    move(left, top);
    // A window of fixed size (single or dialog border) takes the new size
    // as its fixed size.
    if (minimumSize() == maximumSize())
        setFixedSize(width, height);
    else
        resize(width, height);
}

// The QPointer becomes null when the menu is deleted, so a stale menu reads as none.
TMainMenu* TForm::Menu() const { return qobject_cast<TMainMenu*>(menu_.data()); }

void TForm::SetMenu(TMainMenu* menu) {
    TMainMenu* old = Menu();
    if (old == menu) return;
    menu_ = menu;
    if (old) old->detachForm(this);
    if (menu) menu->attachForm(this);
}

void TForm::closeEvent(QCloseEvent* event) {
    // The window's close command goes through the platform's close.
    event->ignore();
    Close();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // raise no OnShow.
    if (!event->spontaneous()) OnShow(this);
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        menus::FormDeactivated(this);
        OnHide(this);
    }
}

void TForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    OnPaint(this);
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The screen's order is updated first, so an OnActivate handler already finds this form at
        // the front of the list.
        if (Screen) Screen->activated(this);
        menus::FormActivated(this);
        OnActivate(this);
        break;
    case QEvent::WindowDeactivate:
        OnDeactivate(this);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

}  // namespace vey
