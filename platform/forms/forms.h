// Application, screen and forms.
//
// TApplication stands over QApplication: it owns the forms, knows the main
// form (the first one created), runs the message loop until the main form
// closes, and is the default handler of exceptions raised in event handlers
// (a message box; EAbort silently). TScreen keeps the forms ordered by most
// recent activation and the screen cursor. TForm is a top-level window whose
// components come from its layout in resources/forms.
#pragma once

#include "forms/dialogs.h"
#include "rtl/classes.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class QEventLoop;
class QFocusEvent;

namespace vey {

class TForm;
class TMainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCursor : int { crDefault = 0, crArrow = -2, crHourGlass = -11 };

// Brings the platform up: the Qt application, the application object and
// the screen. Call once at the start of main().
void InitPlatform(int& argc, char** argv);

class TApplication : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TApplication(QObject* parent = nullptr);
    ~TApplication() override;

    QString Title() const { return title_; }
    void SetTitle(const QString& title);

    TForm* MainForm() const { return mainForm_; }

    // Creates a form owned by the application; the first one created becomes
    // the main form. The form is hidden unless its layout says Visible.
    template <class F>
    void CreateForm(F*& reference) {
        // The reference is set before the form's creation handler runs, as
        // handlers may already use it.
        reference = nullptr;
        F* form = new F(this);
        reference = form;
        try {
            initForm(form);
        } catch (...) {
            // A form whose creation failed is freed, as the platform's
            // failing constructors free their object.
            reference = nullptr;
            delete form;
            throw;
        }
    }

    // Shows the main form, then dispatches messages until the main form is
    // closed or Terminate is called.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    // The default handler: shows the message (EAbort is silent).
    void HandleException(const std::exception& e);
    void ShowException(const std::exception& e);

    int MessageBox(const QString& text, const QString& caption, unsigned flags);

    // Called by forms.
    void initForm(TForm* form);
    void formGone(TForm* form);

private:
    QString title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool running_ = false;
};

class TScreen : public QObject {
    Q_OBJECT
public:
    explicit TScreen(QObject* parent = nullptr);

    int FormCount() const { return static_cast<int>(forms_.size()); }
    // The open forms, the most recently active first.
    TForm* Forms(int index) const { return forms_.at(index); }
    QList<TForm*> VisibleForms() const;
    TForm* ActiveForm() const;

    int Cursor() const { return cursor_; }
    void SetCursor(int cursor);

    void addForm(TForm* form);
    void removeForm(TForm* form);
    void activated(TForm* form);

private:
    QList<TForm*> forms_;
    int cursor_ = crDefault;
};

// The platform's handler of exceptions that escape a program's start-up:
// shows the message in an error box and ends the program with exit code 1.
[[noreturn]] void HandleUnhandledException(const std::exception& e);

extern TApplication* Application;
extern TScreen* Screen;

class TForm : public QWidget, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(vey::TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_MOC_INCLUDE("forms/menus.h")
public:
    // The layout of the form is read by Init(), once the derived class is
    // complete, so that its handlers can be bound by name.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Reads the layout named after the form's class ("TF_Login" reads
    // login.form unless LayoutName says otherwise), binds handlers, calls
    // Loaded on every component, then OnCreate.
    void Init();
    virtual QString LayoutName() const;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    void Show();
    void Hide();
    // Shows the form modally and runs a nested loop until ModalResult is
    // set; returns it. The opener frees the form afterwards.
    int ShowModal();
    // Asks OnClose for the close action and carries it out; closing the main
    // form ends the application.
    void Close();
    // Frees the form once control returns to the loop.
    void Release();
    void BringToFront();

    // Set by the layout reader when the layout says Visible = True.
    void SetVisibleAfterCreate(bool visible) { visibleAfterCreate_ = visible; }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    bool Modal() const { return modalLoop_ != nullptr; }

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetBounds(int left, int top, int width, int height);

    // The window's main menu (menus.h): its menu bar shows across the top
    // of the window unless the menu merges into the main window's.
    TMainMenu* Menu() const;
    void SetMenu(TMainMenu* menu);

    // Component by name among those the form owns.
    template <class T>
    T* Find(const QString& name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TNotifyEvent OnDestroy;
    TEvent<TObject*, TCloseAction*> OnClose;
    TEvent<TObject*, bool*> OnCloseQuery;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

    // Where a derived form finds its components once the layout is read.
    virtual void BindComponents() {}

private:
    bool doClose();

    int modalResult_ = mrNone;
    QPointer<QObject> menu_;
    QEventLoop* modalLoop_ = nullptr;
    bool initialised_ = false;
    bool visibleAfterCreate_ = false;
    bool closing_ = false;
    bool released_ = false;
};

// Creates a form owned by owner, with its layout read.
template <class F>
F* NewForm(TComponent* owner) {
    F* form = new F(owner);
    try {
        form->Init();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}

}  // namespace vey
