// The Information Unit window: a fixed text about the slide show.
#pragma once

#include "forms/forms.h"
#include "forms/stdctrls.h"


class TF_infoinfo : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TMemo* infomemo MEMBER infomemo)
    Q_PROPERTY(vey::TBitBtn* b_ok MEMBER b_ok)
public:
    explicit TF_infoinfo(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("infoinfo"); }

    vey::TMemo* infomemo = nullptr;
    vey::TBitBtn* b_ok = nullptr;

public slots:
    void FormShow(QObject* Sender);
    void infomemoEnter(QObject* Sender);
    void b_okClick(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
};
