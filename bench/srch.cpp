#include "srch.h"

#include "db/engine.h"
#include "forms/dialogs.h"
#include "rtl/exceptions.h"

#include <QPointer>

#include <algorithm>
#include <cstring>

using namespace vey;

// Every text of this unit is built with QString::fromLatin1 (L below): this
// source is also part of SEARCH.DLL, and a literal's data would lie in the
// library's image, which is gone once the library is freed.

ShortString<255> srch_user_name;
ShortString<255> srch_password;
ShortString<255> srch_company;
ShortString<255> srch_alias_name;
ShortString<255> srch_selected_code;

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

bool slideShow() { return srch_company == "SLIDE"; }

// A text of the block as it arrived: the length byte is outside input, so
// it is never trusted beyond the field's room.
template <std::size_t N>
std::string_view blockText(const ShortString<N>& field) {
    return {field.data, std::min<std::size_t>(field.len, N)};
}

// Clears memory that held a password; the volatile access keeps the
// compiler from dropping the stores as dead.
void wipe(void* p, std::size_t n) {
    volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
    while (n--) *b++ = 0;
}

template <class T>
T* component(TForm* form, const char* name) {
    T* c = form->Find<T>(L(name));
    if (!c) throw Exception(L("Component ") + L(name) + L(" missing from the search dialog's layout"));
    return c;
}

}  // namespace

TF_Srch_Source_Code::TF_Srch_Source_Code(TComponent* owner) : TForm(owner) {}

TF_Srch_Source_Code::~TF_Srch_Source_Code() {
    if (F_Srch_Source_Code == this) F_Srch_Source_Code = nullptr;
}

QString TF_Srch_Source_Code::LayoutName() const { return L("srch"); }

void TF_Srch_Source_Code::BindComponents() {
    Panel1 = component<TPanel>(this, "Panel1");
    Label1 = component<TLabel>(this, "Label1");
    sle_Locate = component<TEdit>(this, "sle_Locate");
    b_locate = component<TButton>(this, "b_locate");
    b_select = component<TButton>(this, "b_select");
    b_done = component<TBitBtn>(this, "b_done");
    DBGrid1 = component<TDBGrid>(this, "DBGrid1");
    DataSource1 = component<TDataSource>(this, "DataSource1");
    q_search = component<TQuery>(this, "q_search");
    q_searchSOURCE_CODE = component<TStringField>(this, "q_searchSOURCE_CODE");
    q_searchSOURCE_DESC = component<TStringField>(this, "q_searchSOURCE_DESC");
    DB_SRCH = component<TDatabase>(this, "DB_SRCH");
}

void TF_Srch_Source_Code::FormCreate(QObject*) {
    // The platform creates a form's components even when its creation
    // handler fails; the failure goes to the application's handler and the
    // dialog opens with what it has.
    try {
        DB_SRCH->SetAliasName(srch_alias_name.qstr());
        DB_SRCH->Params().append(L("USER NAME=") + srch_user_name.qstr());
        DB_SRCH->Params().append(L("PASSWORD=") + srch_password.qstr());
        // The company code becomes part of the query's text: only a plain
        // identifier may stand there.
        engine::CheckPlainIdentifier(srch_company.qstr(), L("company code"));
        q_search->SQL()[2] = srch_company.qstr();
        if (!slideShow()) q_search->Open();
        Screen->SetCursor(crDefault);
    } catch (const std::exception& e) {
        Application->HandleException(e);
    }
}

void TF_Srch_Source_Code::FormActivate(QObject*) { sle_Locate->setFocus(); }

void TF_Srch_Source_Code::makeDefault(TButton* button) {
    for (TButton* b : {static_cast<TButton*>(b_locate), b_select, static_cast<TButton*>(b_done)})
        if (b != button) b->SetDefault(false);
    button->SetDefault(true);
}

void TF_Srch_Source_Code::sle_LocateEnter(QObject*) { makeDefault(b_locate); }

void TF_Srch_Source_Code::DBGrid1Enter(QObject*) { makeDefault(b_select); }

void TF_Srch_Source_Code::b_locateClick(QObject*) {
    const ShortString<255> wanted = sle_Locate->text();
    // A query left closed by a failed creation has nothing to scan.
    if (CompareShort(wanted, "!") >= 0 && !slideShow() && q_search->Active()) {
        TField* code = q_search->FieldByName(L("Source_Code"));
        q_search->DisableControls();
        try {
            // The rows come ordered by code, so the first one not below the
            // typed text is where the list stops; past the last row the last
            // one stays current.
            q_search->First();
            while (!q_search->Eof()) {
                if (CompareShort(ShortString<255>(code->AsString()), wanted.view()) < 0)
                    q_search->Next();
                else
                    break;
            }
        } catch (...) {
            q_search->EnableControls();
            throw;
        }
        q_search->EnableControls();
    }
    makeDefault(b_select);
    DBGrid1->setFocus();
}

void TF_Srch_Source_Code::b_selectClick(QObject*) {
    if (!slideShow()) {
        const bool row = q_search->Active() && !q_search->IsEmpty();
        srch_selected_code = row ? q_search->FieldByName(L("Source_Code"))->AsString() : QString();
    }
    SetModalResult(mrOk);
}

void TF_Srch_Source_Code::b_doneClick(QObject*) { SetModalResult(mrCancel); }

void TF_Srch_Source_Code::FormClose(QObject*, TCloseAction* Action) {
    q_search->Close();
    *Action = caFree;
}

ShortString<255> SrchSourceCode(TForm*, const search_params* params) {
    search_params block;
    if (params)
        std::memcpy(static_cast<void*>(&block), static_cast<const void*>(params), sizeof block);
    else
        std::memset(static_cast<void*>(&block), 0, sizeof block);
    ShortString<255> result;
    srch_selected_code = "";

    QPointer<TF_Srch_Source_Code> dialog;
    try {
        srch_user_name = blockText(block.user_name);
        srch_password = blockText(block.password);
        srch_company = blockText(block.company);
        srch_alias_name = blockText(block.alias_name);
        wipe(&block, sizeof block);

        // No owner: the dialog is centred on the screen whoever asked.
        dialog = new TF_Srch_Source_Code(nullptr);
        F_Srch_Source_Code = dialog;
        dialog->Init();
        if (dialog->ShowModal() == mrOk) result = srch_selected_code;
        if (dialog) dialog->Close();
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtError, mbOK, 0);
    } catch (...) {
        MessageDlg(L("Unknown Error"), mtError, mbOK, 0);
    }
    wipe(&block, sizeof block);
    wipe(&srch_password, sizeof srch_password);

#ifdef VEY_SEARCH_LIBRARY
    // Nothing of the library may wait in the event queue once it is freed:
    // deleting the dialog also drops its pending deferred release.
    delete dialog.data();
#else
    // The close action has asked for the release; this only covers a
    // failure that came before it.
    if (dialog) dialog->Release();
#endif
    return result;
}
