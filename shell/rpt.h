// The report selection window: a placeholder with range fields and output buttons.
#pragma once

#include "forms/forms.h"
#include "forms/stdctrls.h"


class TF_rpt : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TMemo* infomemo MEMBER infomemo)
    Q_PROPERTY(vey::TBitBtn* b_ok MEMBER b_ok)
public:
    explicit TF_rpt(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("rpt"); }

    vey::TMemo* infomemo = nullptr;
    vey::TBitBtn* b_ok = nullptr;

public slots:
    void FormShow(QObject* Sender);
    void infomemoEnter(QObject* Sender);
    void b_okClick(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
};
