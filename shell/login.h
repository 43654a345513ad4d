// The login window: user name, password and company; proves them through
// the database (or accepts them for the slide show) and opens the main
// window's button bar.
#pragma once

#include "forms/forms.h"
#include "forms/stdctrls.h"
#include "db/database.h"
#include "forms/timers.h"


class TF_Login : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TLabel* l_warning MEMBER l_warning)
    Q_PROPERTY(vey::TEdit* sle_name MEMBER sle_name)
    Q_PROPERTY(vey::TEdit* sle_word MEMBER sle_word)
    Q_PROPERTY(vey::TComboBox* cbx_comp MEMBER cbx_comp)
    Q_PROPERTY(vey::TBitBtn* b_ok MEMBER b_ok)
    Q_PROPERTY(vey::TBitBtn* b_cancel MEMBER b_cancel)
    Q_PROPERTY(vey::TTimer* Timer1 MEMBER Timer1)
    Q_PROPERTY(vey::TDatabase* DB_LOGIN MEMBER DB_LOGIN)
public:
    explicit TF_Login(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("login"); }

    vey::TLabel* l_warning = nullptr;
    vey::TEdit* sle_name = nullptr;
    vey::TEdit* sle_word = nullptr;
    vey::TComboBox* cbx_comp = nullptr;
    vey::TBitBtn* b_ok = nullptr;
    vey::TBitBtn* b_cancel = nullptr;
    vey::TTimer* Timer1 = nullptr;
    vey::TDatabase* DB_LOGIN = nullptr;

public slots:
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void b_okClick(QObject* Sender);
    void b_cancelClick(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);

private:
    void showSuccess();
    void enableMainWindow();
};
