// The setup screen: the four General Ledger settings kept as rows of module
// 'GL' in the company's control table VEY_CONTROL (data access mode,
// out-of-balance posting, year-end close, next journal number).
//
// Opened modally by the main window, which frees it afterwards; the screen
// never frees itself. With the company "SLIDE" it touches no database.
// Saving writes only the items the user has changed at some time during the
// run (setup_changed), and a saved data access mode becomes data_access.
#pragma once

#include "db/database.h"
#include "db/query.h"
#include "entry/ovccontroller.h"
#include "entry/ovcfields.h"
#include "forms/forms.h"
#include "forms/stdctrls.h"

#include <array>

// Items by number: 1 data access, 2 out-of-balance posting, 3 year-end
// close, 4 next journal number. Set by the user's change of the item in any
// setup window; nothing clears them before the program ends.
extern std::array<bool, 5> setup_changed;  // index 0 unused

class TF_Setup : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(vey::TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(vey::TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(vey::TLabel* Label4 MEMBER Label4)
    Q_PROPERTY(vey::TComboBox* cbx_data_access MEMBER cbx_data_access)
    Q_PROPERTY(vey::TComboBox* cbx_out_of_bal MEMBER cbx_out_of_bal)
    Q_PROPERTY(vey::TComboBox* cbx_year_end MEMBER cbx_year_end)
    Q_PROPERTY(vey::TOvcNumericField* sle_journal_no MEMBER sle_journal_no)
    Q_PROPERTY(vey::TBitBtn* b_ok MEMBER b_ok)
    Q_PROPERTY(vey::TBitBtn* b_close MEMBER b_close)
    Q_PROPERTY(vey::TBitBtn* b_info MEMBER b_info)
    Q_PROPERTY(vey::TMemo* memo_setup MEMBER memo_setup)
    Q_PROPERTY(vey::TOvcController* OvcController1 MEMBER OvcController1)
    Q_PROPERTY(vey::TQuery* q_load MEMBER q_load)
    Q_PROPERTY(vey::TQuery* q_save MEMBER q_save)
    Q_PROPERTY(vey::TDatabase* DB_SETUP MEMBER DB_SETUP)
public:
    explicit TF_Setup(vey::TComponent* owner);
    ~TF_Setup() override;
    QString LayoutName() const override { return QStringLiteral("setup"); }

    // The line of each statement that holds the company code.
    static constexpr int LoadSchemaLine = 7;
    static constexpr int SaveSchemaLine = 1;

    vey::TLabel* Label1 = nullptr;
    vey::TLabel* Label2 = nullptr;
    vey::TLabel* Label3 = nullptr;
    vey::TLabel* Label4 = nullptr;
    vey::TComboBox* cbx_data_access = nullptr;
    vey::TComboBox* cbx_out_of_bal = nullptr;
    vey::TComboBox* cbx_year_end = nullptr;
    vey::TOvcNumericField* sle_journal_no = nullptr;
    vey::TBitBtn* b_ok = nullptr;
    vey::TBitBtn* b_close = nullptr;
    vey::TBitBtn* b_info = nullptr;
    vey::TMemo* memo_setup = nullptr;
    vey::TOvcController* OvcController1 = nullptr;
    vey::TQuery* q_load = nullptr;
    vey::TQuery* q_save = nullptr;
    vey::TDatabase* DB_SETUP = nullptr;

public slots:
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
    void cbx_data_accessChange(QObject* Sender);
    void cbx_out_of_balChange(QObject* Sender);
    void cbx_year_endChange(QObject* Sender);
    void sle_journal_noChange(QObject* Sender);
    void b_okClick(QObject* Sender);
    void b_closeClick(QObject* Sender);
    void b_infoClick(QObject* Sender);

private:
    void loadControls();
    void userChanged(int item);

    // Whether this window's control of an item holds a value, from the load
    // or from the user. A control that holds none (after a failed load) is
    // never written, so a flag from an earlier window cannot store blanks.
    std::array<bool, 5> filled_{};
};
