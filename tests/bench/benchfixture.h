// A company with a search block for it, on each available engine, and the
// message boxes that showed meanwhile (answered with their default button).
#pragma once

#include "dbfixture.h"
#include "varproc.h"

#include "db/engine.h"
#include "forms/dialogs.h"

#include <QCoreApplication>
#include <QRandomGenerator>

struct ShownBox {
    QString title;
    QString text;
};

class BenchDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (postgres()) {
            // The search block has room for five characters of company code.
            admin_->Run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(company_));
            company_ = QStringLiteral("S%1").arg(QRandomGenerator::global()->bounded(1000, 10000));
            vey::engine::CreateCompany(QStringLiteral("VEY"), company_);
            admin_->UseCompany(company_);
        }
        vey::dialogseam::SetHook([this](const QString& title, const QString& text, const QStringList&, int defaultIndex) {
            boxes_.append({title, text});
            return defaultIndex;
        });
    }
    void TearDown() override {
        vey::dialogseam::SetHook(nullptr);
        // Forms release themselves once control is back in the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbTest::TearDown();
    }

    search_params block(const QString& company, const QString& alias = QStringLiteral("VEY")) const {
        search_params p;
        p.user_name = user_;
        p.password = password_;
        p.company = company;
        p.alias_name = alias;
        return p;
    }

    QList<ShownBox> boxes_;
};
