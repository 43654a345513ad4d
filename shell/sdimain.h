// The SDI main window: the menu and button bar across the top of the screen.
#pragma once

#include "forms/forms.h"

class TF_SDIMain : public vey::TForm {
    Q_OBJECT
public:
    explicit TF_SDIMain(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("sdimain"); }

public slots:
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
};
