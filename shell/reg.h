// The splash window: the trade-name logo and the product name in front of
// the main window; Continue, or its timer, leads to the login.
#pragma once

#include "forms/forms.h"
#include "forms/stdctrls.h"
#include "forms/timers.h"


class TF_Reg : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TImage* i_veyco_logo MEMBER i_veyco_logo)
    Q_PROPERTY(vey::TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(vey::TButton* b_continue MEMBER b_continue)
    Q_PROPERTY(vey::TTimer* Timer1 MEMBER Timer1)
public:
    explicit TF_Reg(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("reg"); }

    vey::TImage* i_veyco_logo = nullptr;
    vey::TLabel* Label1 = nullptr;
    vey::TButton* b_continue = nullptr;
    vey::TTimer* Timer1 = nullptr;

public slots:
    void FormCreate(QObject* Sender);
    void b_continueClick(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
};
