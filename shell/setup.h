// The setup screen over the control table. Until the screen itself is
// built it is a bare window that keeps its exists flag.
#pragma once

#include "forms/forms.h"

class TF_Setup : public vey::TForm {
    Q_OBJECT
public:
    explicit TF_Setup(vey::TComponent* owner);
    ~TF_Setup() override;
    QString LayoutName() const override { return QStringLiteral("setup"); }

public slots:
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
};
