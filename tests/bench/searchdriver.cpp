/*
 * Lets a test act on a modal dialog while the call that opened it is still blocked. A timer armed
 * beforehand polls the open forms from the dialog's own event loop and hands the matching one to
 * the test's action. The other helpers work on that form, finding its components through part(),
 * which throws when one is missing.
 */
#include "searchdriver.h"

#include "db/field.h"
#include "dbctrls/dbgrids.h"
#include "forms/stdctrls.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace vey;

namespace searchtest {

void whenSearchShows(std::function<void(TForm*)> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act = std::move(act)] {
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TForm* f = Screen->Forms(i);
            // Active first: the dialog puts the focus in place when it is.
            if (f->isVisible() && f->Modal() && f->isActiveWindow() && f->Caption() == QString::fromLatin1(Caption)) {
                // Stopped before act runs: act may process events itself, and a timer still
                // ticking would then start act a second time.
                timer->stop();
                timer->deleteLater();
                act(f);
                return;
            }
        }
        // With a tick every 10 ms this gives up on the 501st, after about 5 s.
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the search dialog did not show";
        }
    });
    timer->start();
}

void failMissing(const char* name) { throw std::runtime_error(std::string("no component ") + name); }

void typeLocate(TForm* dialog, const QString& text) {
    TEdit* edit = part<TEdit>(dialog, "sle_Locate");
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
}

void clickButton(TForm* dialog, const char* name) { part<TButton>(dialog, name)->Click(); }

void pressKey(TForm* dialog, int key) {
    QWidget* target = QApplication::focusWidget();
    // Without a focused widget in this dialog, the dialog itself gets the key.
    if (!target || target->window() != dialog) target = dialog;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

QString currentCode(TForm* dialog) {
    auto* q = part<TDataSet>(dialog, "q_search");
    if (!q->Active() || q->IsEmpty()) return {};
    return q->FieldByName(QStringLiteral("SOURCE_CODE"))->AsString();
}

QStringList shownCodes(TForm* dialog) {
    auto* grid = part<TDBGrid>(dialog, "DBGrid1");
    QStringList codes;
    for (int r = 0; r < grid->RowCount(); ++r) codes << grid->CellText(r, 0);
    return codes;
}

}  // namespace searchtest
