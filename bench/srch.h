// Srch: the source code search dialog of glbench, and its entry
// SrchSourceCode, which lists the source codes of the company named in the
// search block, lets the user move through them by the beginning of a code
// and hands back the code picked.
//
// The same source is compiled into SEARCH.DLL (with VEY_SEARCH_LIBRARY
// defined), where the library's export of that name calls it for glshell.
// What differs there is forced by the library's lifetime: the dialog is
// destroyed before the entry returns instead of by a deferred release, and
// every text built here comes from the heap (QString::fromLatin1), never
// from a literal whose data lies in the library's image. For the same
// reason the dialog keeps no published pointer properties: the layout
// reader would register their meta-types from the library's copy, which
// goes away with the library. Its components are found by name once the
// layout is read (BindComponents).
//
// The entry always returns normally: failures inside it are shown in an
// error box; a failure while the dialog is created (the database refusing
// the connection or the query) goes to the application's handler and the
// dialog opens with an empty list.
#pragma once

#include "db/database.h"
#include "db/datasource.h"
#include "db/field.h"
#include "db/query.h"
#include "dbctrls/dbgrids.h"
#include "forms/extctrls.h"
#include "forms/forms.h"
#include "forms/stdctrls.h"
#include "rtl/shortstring.h"
#include "varproc.h"

// The values of the current search, taken from the block. They stay until
// the next call overwrites them, except the password, which is wiped as soon
// as the dialog has ended.
extern vey::ShortString<255> srch_user_name;
extern vey::ShortString<255> srch_password;
extern vey::ShortString<255> srch_company;
extern vey::ShortString<255> srch_alias_name;
// The code taken by Select; emptied at the start of every call.
extern vey::ShortString<255> srch_selected_code;

class TF_Srch_Source_Code : public vey::TForm {
    Q_OBJECT
public:
    explicit TF_Srch_Source_Code(vey::TComponent* owner);
    ~TF_Srch_Source_Code() override;
    QString LayoutName() const override;

    vey::TPanel* Panel1 = nullptr;
    vey::TLabel* Label1 = nullptr;
    vey::TEdit* sle_Locate = nullptr;
    vey::TButton* b_locate = nullptr;
    vey::TButton* b_select = nullptr;
    vey::TBitBtn* b_done = nullptr;
    vey::TDBGrid* DBGrid1 = nullptr;
    vey::TDataSource* DataSource1 = nullptr;
    vey::TQuery* q_search = nullptr;
    vey::TStringField* q_searchSOURCE_CODE = nullptr;
    vey::TStringField* q_searchSOURCE_DESC = nullptr;
    vey::TDatabase* DB_SRCH = nullptr;

public slots:
    // Database settings from the block, the company line of the query, and
    // the query opened unless the company is the slide show.
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
    void sle_LocateEnter(QObject* Sender);
    void DBGrid1Enter(QObject* Sender);
    // Moves the list to the first code not below the typed text.
    void b_locateClick(QObject* Sender);
    // Takes the current code and ends the dialog with mrOk.
    void b_selectClick(QObject* Sender);
    void b_doneClick(QObject* Sender);

protected:
    void BindComponents() override;

private:
    void makeDefault(vey::TButton* button);
};

// Shows the search dialog for the company of the block (copied before
// anything else; caller is accepted and not used) and returns the code
// picked, or an empty string when the user cancelled, the list was empty,
// the company is "SLIDE" or params is null. Returns once the dialog ended.
vey::ShortString<255> SrchSourceCode(vey::TForm* caller, const search_params* params);
