// The information window and its pattern: a screen shows the lines of a
// hidden memo of its own under a title.
#pragma once

#include "forms/forms.h"
#include "forms/stdctrls.h"

// The frame the shell's small modal windows share: a read-only memo that
// hands the focus on to the OK button, the end of the opener's hourglass
// when shown, and a close that only hides (the opener frees the window).
class TInfoFrame : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TMemo* infomemo MEMBER infomemo)
    Q_PROPERTY(vey::TBitBtn* b_ok MEMBER b_ok)
public:
    explicit TInfoFrame(vey::TComponent* owner);

    vey::TMemo* infomemo = nullptr;
    vey::TBitBtn* b_ok = nullptr;

public slots:
    void FormShow(QObject* Sender);
    void infomemoEnter(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
};

class TF_info : public TInfoFrame {
    Q_OBJECT
public:
    explicit TF_info(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("info"); }
};

// Hourglass; a new information window with the memo's lines under the
// title, shown modally; default cursor and the window freed afterwards,
// also after a failure.
void ShowInformation(const QString& title, vey::TMemo* hiddenMemo);
