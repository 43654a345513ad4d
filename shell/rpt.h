// The report selection window: a placeholder with range fields and output buttons.
#pragma once

#include "info.h"

class TF_rpt : public TInfoFrame {
    Q_OBJECT
public:
    explicit TF_rpt(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("rpt"); }

public slots:
    void b_okClick(QObject* Sender);
};
