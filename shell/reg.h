// The splash window shown over the main window at start-up.
#pragma once

#include "forms/forms.h"

class TF_Reg : public vey::TForm {
    Q_OBJECT
public:
    explicit TF_Reg(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("reg"); }

public slots:
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
};
