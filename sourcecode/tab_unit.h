// The source code maintenance screen. Until the screen itself is built it
// is a bare window that keeps its exists flag and offers the view switches
// the main window calls.
#pragma once

#include "forms/forms.h"

class TFGL_sourcecode : public vey::TForm {
    Q_OBJECT
public:
    explicit TFGL_sourcecode(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("tab_unit"); }

public slots:
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
    void b_freeformClick(QObject* Sender);
    void b_gridClick(QObject* Sender);
};
