#include "tab_unit.h"

#include "forms/dialogs.h"
#include "info.h"
#include "rtl/exceptions.h"
#include "rtl/system.h"
#include "varproc.h"

#ifdef VEY_STANDALONE
#include "srch.h"
#else
#include "sdimain.h"
#include "search.h"
#include "win/libloader.h"
#endif

using namespace vey;

namespace {

const char* const Slide = "SLIDE";
const char* const KeyFieldName = "SOURCE_CODE";

// The program's one search block, filled anew before every search.
search_params srch_params;

// The hourglass for the length of an action, also when it fails.
class HourGlass {
public:
    HourGlass() { Screen->SetCursor(crHourGlass); }
    ~HourGlass() { Screen->SetCursor(crDefault); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

// Switches the table's data-aware controls off for a key search and on
// again on every way out, so that a failing search does not leave the
// views frozen.
class ControlsOff {
public:
    explicit ControlsOff(TDataSet* dataSet) : dataSet_(dataSet) { dataSet_->DisableControls(); }
    ~ControlsOff() { dataSet_->EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    TDataSet* dataSet_;
};

bool isSlideShow() { return company == Slide; }

}  // namespace

TFGL_sourcecode::TFGL_sourcecode(TComponent* owner) : TForm(owner) {}

TFGL_sourcecode::~TFGL_sourcecode() {
    if (FGL_sourcecode == this) FGL_sourcecode = nullptr;
}

void TFGL_sourcecode::BindComponents() {
    // The layout binds only the "On" events by name; the table's Before and
    // After events are bound here.
    Table1->BeforeDelete = [this](TDataSet* d) { Table1BeforeDelete(d); };
    Table1->OnNewRecord = [this](TDataSet* d) { table1NewRecord(d); };
    Table1->AfterPost = [this](TDataSet* d) { table1AfterPost(d); };
    Table1->AfterCancel = [this](TDataSet* d) { table1AfterCancel(d); };
}

bool TFGL_sourcecode::inserting() const { return DataSource1->State() == dsInsert; }

bool TFGL_sourcecode::freeformShown() const { return !scrb_freeform->isHidden(); }

// ---------------------------------------------------------------- the window's life

void TFGL_sourcecode::FormCreate(QObject*) {
    try {
#ifndef VEY_STANDALONE
        // The File menu (group 0) takes the place of the main window's
        // while this window is active; the main window's view buttons take
        // the place of the screen's own.
        MainMenu1->SetAutoMerge(true);
        b_freeform->hide();
        b_grid->hide();
#endif
        TabSet1->SetTabs(Notebook1->Pages());
        TabSet1->SetTabIndex(0);
        Notebook1->SetPageIndex(0);
#ifndef VEY_STANDALONE
        if (interface_style == "FREEFORM")
            showFreeform();
        else
            showGrid();
#endif
        if (!isSlideShow()) {
            b_info->hide();
            DB_GL_SOURCE_CODE->Params().append(QStringLiteral("USER NAME=") + user_name.qstr());
            DB_GL_SOURCE_CODE->Params().append(QStringLiteral("PASSWORD=") + user_password.qstr());
            // The company is the owner of the table; the table refuses any
            // owner that is not a plain identifier before SQL sees it.
            Table1->SetTableName(company.qstr() + QStringLiteral(".GL_SOURCE_CODE"));
            Table1->SetIndexName(company.qstr() + QStringLiteral(".GLPK_SOURCE_CODE"));
            if (data_access == "Live") {
                Table1->Open();
            } else {
                l_Locate->SetCaption(QStringLiteral("Retrieve:"));
                l_loc_grid->SetCaption(QStringLiteral("Retrieve:"));
            }
        }
        tab_unit_open = true;
    } catch (const std::exception& e) {
        // Creation ends at the failing step; the window opens all the same,
        // its table closed.
        Application->HandleException(e);
    }
    Show();
}

void TFGL_sourcecode::FormShow(QObject*) {
    SetBounds(2, 80, 637, 305);
#ifdef VEY_STANDALONE
    // Every run of the development program starts in the free-form view.
    b_freeformClick(this);
#endif
}

void TFGL_sourcecode::FormActivate(QObject*) {
#ifndef VEY_STANDALONE
    if (!F_SDIMain) return;
    F_SDIMain->VEYNav->SetEnabled(false);
    F_SDIMain->VEYNav->SetDataSource(DataSource1);
    F_SDIMain->VEYNav->SetEnabled(true);
    F_SDIMain->b_freeform->SetEnabled(true);
    F_SDIMain->b_grid->SetEnabled(true);
    F_SDIMain->b_editlist->SetEnabled(true);
    F_SDIMain->b_printersetup->SetEnabled(true);
#endif
}

void TFGL_sourcecode::FormClose(QObject*, TCloseAction* Action) {
    // An edit or insert in progress is dropped without a question.
    Table1->Close();
#ifndef VEY_STANDALONE
    if (F_SDIMain) {
        F_SDIMain->VEYNav->SetEnabled(false);
        F_SDIMain->b_freeform->SetEnabled(false);
        F_SDIMain->b_grid->SetEnabled(false);
        F_SDIMain->b_editlist->SetEnabled(false);
        F_SDIMain->b_printersetup->SetEnabled(false);
    }
#endif
    *Action = caFree;
    tab_unit_open = false;
}

void TFGL_sourcecode::TabSet1Click(QObject*) { Notebook1->SetPageIndex(TabSet1->TabIndex()); }

// ---------------------------------------------------------------- the data source and the table

void TFGL_sourcecode::DataSource1StateChange(QObject*) {
    // Deleting, searching and the lists make no sense for a record that is
    // not stored yet.
    const bool enabled = !inserting();
    m_delete->SetEnabled(enabled);
    m_search->SetEnabled(enabled);
    m_editlist->SetEnabled(enabled);
    m_printersetup->SetEnabled(enabled);
#ifndef VEY_STANDALONE
    if (F_SDIMain) {
        F_SDIMain->b_freeform->SetEnabled(enabled);
        F_SDIMain->b_grid->SetEnabled(enabled);
        F_SDIMain->b_editlist->SetEnabled(enabled);
        F_SDIMain->b_printersetup->SetEnabled(enabled);
    }
#endif
}

void TFGL_sourcecode::DataSource1DataChange(QObject*, TField*) {
    // The code of a stored record is its key and is never changed here; a
    // new record's code is typed into the field.
    if (inserting()) {
        source_code->SetReadOnly(false);
        source_code->SetTabStop(true);
        SetCaption(QStringLiteral("Source_Code - INSERT MODE"));
    } else {
        source_code->SetReadOnly(true);
        source_code->SetTabStop(false);
        SetCaption(QStringLiteral("Source_Code"));
    }
}

void TFGL_sourcecode::Table1BeforeDelete(TDataSet*) {
    if (Application->MessageBox(QStringLiteral("Are you sure you want\r\nto delete this record?"),
                                QStringLiteral("CONFIRM DELETE"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        Abort();
}

void TFGL_sourcecode::table1NewRecord(TDataSet*) { source_code->SetColor(QColor(255, 255, 255)); }

// Yellow marks the field that offers the search, which a new record does not.
void TFGL_sourcecode::table1AfterPost(TDataSet*) { source_code->SetColor(QColor(255, 255, 0)); }
void TFGL_sourcecode::table1AfterCancel(TDataSet*) { source_code->SetColor(QColor(255, 255, 0)); }

// ---------------------------------------------------------------- views

void TFGL_sourcecode::showFreeform() {
    scrb_freeform->SetAlign(TCustomPanel::alClient);
    scrb_freeform->show();
    scrb_grid->hide();
    Table1SOURCE_NOTE->SetVisible(true);
}

void TFGL_sourcecode::showGrid() {
    scrb_grid->SetAlign(TCustomPanel::alClient);
    scrb_grid->show();
    scrb_freeform->hide();
    // The grid shows the code and the description; the note has its page.
    Table1SOURCE_NOTE->SetVisible(false);
}

void TFGL_sourcecode::b_freeformClick(QObject*) { showFreeform(); }
void TFGL_sourcecode::b_gridClick(QObject*) { showGrid(); }

// ---------------------------------------------------------------- the File menu

void TFGL_sourcecode::m_insertClick(QObject*) {
    TabSet1->SetTabIndex(0);
    Notebook1->SetPageIndex(0);
    Table1->Insert();
    if (freeformShown())
        source_code->setFocus();
    else
        DBGrid1->setFocus();
}

void TFGL_sourcecode::m_saveClick(QObject*) { Table1->Post(); }
void TFGL_sourcecode::m_deleteClick(QObject*) { Table1->Delete(); }
void TFGL_sourcecode::m_cancelClick(QObject*) { Table1->Cancel(); }
void TFGL_sourcecode::m_refreshClick(QObject*) { Table1->Refresh(); }
void TFGL_sourcecode::m_firstClick(QObject*) { Table1->First(); }
void TFGL_sourcecode::m_previousClick(QObject*) { Table1->Prior(); }
void TFGL_sourcecode::m_nextClick(QObject*) { Table1->Next(); }
void TFGL_sourcecode::m_lastClick(QObject*) { Table1->Last(); }

void TFGL_sourcecode::m_searchClick(QObject*) { source_codeMouseDown(this, mbRight, ssRight, 0, 0); }

void TFGL_sourcecode::m_editlistClick(QObject*) {}

void TFGL_sourcecode::m_printersetupClick(QObject*) {
#ifndef VEY_STANDALONE
    if (F_SDIMain) F_SDIMain->PrinterSetupDialog1->Execute();
#endif
}

void TFGL_sourcecode::m_close_windowClick(QObject*) { Close(); }

void TFGL_sourcecode::m_exitClick(QObject*) { Halt(0); }

void TFGL_sourcecode::b_infoClick(QObject*) {
    ShowInformation(QStringLiteral("Source Code Information"), memo_source_code);
}

void TFGL_sourcecode::b_infogridClick(QObject*) {
    ShowInformation(QStringLiteral("FreeForm Vs. Grid Interface"), m_infogrid);
}

// ---------------------------------------------------------------- moving to a code

void TFGL_sourcecode::applyRange(const ShortString<255>& code) {
    // Every code that begins with the text and continues below character
    // 127. Closing first drops an unsaved edit or insert.
    Table1->Close();
    Table1->SetRangeStart();
    Table1->FieldByName(QString::fromLatin1(KeyFieldName))->SetAsString(code.qstr());
    Table1->SetRangeEnd();
    Table1->FieldByName(QString::fromLatin1(KeyFieldName))->SetAsString(code.qstr() + QChar(127));
    Table1->ApplyRange();
    Table1->Open();
}

void TFGL_sourcecode::applyLiveKey(const ShortString<255>& code) {
    Table1->SetKey();
    Table1->FieldByName(QString::fromLatin1(KeyFieldName))->SetAsString(code.qstr());
    Table1->GotoNearest();
}

// ---------------------------------------------------------------- locate

void TFGL_sourcecode::sle_locateEnter(QObject*) {
    // While a new record is entered the locate fields take no input.
    if (!inserting()) return;
    if (freeformShown()) {
        sle_locate->SetAsString(QString());
        source_code->setFocus();
    } else {
        sle_locgrid->SetAsString(QString());
        DBGrid1->setFocus();
    }
}

void TFGL_sourcecode::sle_locateExit(QObject*) {
    if (isSlideShow()) return;
    HourGlass cursor;
    if (freeformShown())
        sle_locgrid->SetAsString(sle_locate->AsString());
    else
        sle_locate->SetAsString(sle_locgrid->AsString());
    const ShortString<255> text(sle_locate->AsString());

    if (!(data_access == "Live")) {
        applyRange(text);
        return;
    }
    if (!inserting() && !text.blank()) {
        // One repaint, at the record found.
        ControlsOff off(Table1);
        Table1->First();
        applyLiveKey(text);
    }
    sle_locate->SetAsString(QString());
    sle_locgrid->SetAsString(QString());
}

// ---------------------------------------------------------------- search

bool TFGL_sourcecode::pickCode(ShortString<255>* picked) {
#ifdef VEY_STANDALONE
    *picked = SrchSourceCode(this, &srch_params);
    return true;
#else
    const std::uint16_t library = LoadDll(ShortString<255>(dll_dir.str() + "SEARCH.DLL"));
    // The loader has shown its own message.
    if (library < 32) return false;
    required_dlls[SEARCH_DLL].module_handle = library;
    ++required_dlls[SEARCH_DLL].usage_count;

    // A missing entry or a failing call leaves the load recorded; the DLL
    // manager's exit procedure frees it.
    auto entry = reinterpret_cast<decltype(&::SrchSourceCode)>(GetProcAddress(library, "SrchSourceCode"));
    if (!entry) throw Exception(QStringLiteral("SrchSourceCode not found"));
    char result[256] = {};
    entry(result, this, &srch_params);
    *picked = std::string_view(result + 1, static_cast<unsigned char>(result[0]));
    ReleaseDll("SEARCH");
    return true;
#endif
}

void TFGL_sourcecode::source_codeMouseDown(QObject*, TMouseButton Button, TShiftState, int, int) {
    if (inserting() || Button != mbRight) return;
    srch_params.user_name = user_name;
    srch_params.password = user_password;
    srch_params.company = company;
    srch_params.alias_name = alias_name;

    HourGlass cursor;
    try {
        ShortString<255> picked;
        if (!pickCode(&picked)) return;
        if (picked.blank() || isSlideShow()) return;
        if (!(data_access == "Live")) {
            applyRange(picked);
        } else {
            ControlsOff off(Table1);
            applyLiveKey(picked);
        }
    } catch (...) {
        // Whatever failed, the library or the table, the user hears of it
        // in one way.
        MessageDlg(QStringLiteral("Wrong Version of \"Search.DLL\"!"), mtError, mbOK);
    }
}
