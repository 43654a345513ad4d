// The Information Unit window: a fixed text about the slide show.
#pragma once

#include "info.h"

class TF_infoinfo : public TInfoFrame {
    Q_OBJECT
public:
    explicit TF_infoinfo(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("infoinfo"); }

public slots:
    void b_okClick(QObject* Sender);
};
