// The information window and its pattern: a screen shows the lines of a
// hidden memo of its own under a title.
#pragma once

#include "forms/forms.h"
#include "forms/stdctrls.h"


class TF_info : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TMemo* infomemo MEMBER infomemo)
    Q_PROPERTY(vey::TBitBtn* b_ok MEMBER b_ok)
public:
    explicit TF_info(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("info"); }

    vey::TMemo* infomemo = nullptr;
    vey::TBitBtn* b_ok = nullptr;

public slots:
    void FormShow(QObject* Sender);
    void infomemoEnter(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
};

// Hourglass; a new information window with the memo's lines under the
// title, shown modally; default cursor and the window freed afterwards,
// also after a failure.
void ShowInformation(const QString& title, vey::TMemo* hiddenMemo);
