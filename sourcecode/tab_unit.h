// Tab_unit: the maintenance screen of the General Ledger source codes, a
// window over <company>.GL_SOURCE_CODE with a free-form and a grid view, a
// note page, locate fields and a search by right click.
//
// One source, two builds.
//
//  - glshell (the plain build, compiled into vey_shell): the screen is a
//    window beside the SDI main window F_SDIMain. Its File menu merges into
//    the main window's menu bar while it is active, the main window's
//    navigator and buttons are bound and enabled on activation and disabled
//    on close, the view comes from interface_style, and the search loads
//    SEARCH.DLL through LoadDll for one call of its export SrchSourceCode
//    (search/search.h), released through ReleaseDll.
//
//  - glbench (VEY_STANDALONE defined): the screen is the program's main
//    window. Nothing of the main window is touched (this build does not
//    include sdimain.h at all), its menu stays its own, its own FreeForm and
//    Grid buttons stay visible, every show starts the free-form view, and the
//    search calls the program's own SrchSourceCode of unit Srch (srch.h,
//    which the build that defines VEY_STANDALONE must put on the include
//    path) instead of loading the library.
//
//    The build system carries the seam: sourcecode/CMakeLists.txt defines the
//    interface library vey_tab_unit_standalone, which compiles tab_unit.cpp
//    into the program that links it, with VEY_STANDALONE, the include paths
//    of this unit and of bench/, and the shared units Varproc and Info
//    (vey_varproc). glbench links it instead of vey_shell:
//
//        target_link_libraries(glbench PRIVATE vey_tab_unit_standalone)
//
//    and supplies srch.cpp with the entry SrchSourceCode.
//
// Both builds open the table only when the company is not the slide show,
// and hand what the user types to the table only as key values.
#pragma once

#include "db/database.h"
#include "db/datasource.h"
#include "db/field.h"
#include "db/table.h"
#include "dbctrls/dbctrls.h"
#include "dbctrls/dbgrids.h"
#include "entry/ovccontroller.h"
#include "entry/ovcdbfields.h"
#include "entry/ovcfields.h"
#include "forms/buttons.h"
#include "forms/extctrls.h"
#include "forms/forms.h"
#include "forms/menus.h"
#include "forms/stdctrls.h"
#include "forms/tabs.h"
#include "rtl/shortstring.h"

class TFGL_sourcecode : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TTabSet* TabSet1 MEMBER TabSet1)
    Q_PROPERTY(vey::TNotebook* Notebook1 MEMBER Notebook1)
    Q_PROPERTY(vey::TScrollBox* scrb_freeform MEMBER scrb_freeform)
    Q_PROPERTY(vey::TBitBtn* b_info MEMBER b_info)
    Q_PROPERTY(vey::TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(vey::TOvcDbSimpleField* source_code MEMBER source_code)
    Q_PROPERTY(vey::TLabel* Label6 MEMBER Label6)
    Q_PROPERTY(vey::TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(vey::TOvcDbSimpleField* source_desc MEMBER source_desc)
    Q_PROPERTY(vey::TLabel* l_Locate MEMBER l_Locate)
    Q_PROPERTY(vey::TOvcSimpleField* sle_locate MEMBER sle_locate)
    Q_PROPERTY(vey::TMemo* memo_source_code MEMBER memo_source_code)
    Q_PROPERTY(vey::TButton* b_grid MEMBER b_grid)
    Q_PROPERTY(vey::TLabel* Label5 MEMBER Label5)
    Q_PROPERTY(vey::TMemo* Memo1 MEMBER Memo1)
    Q_PROPERTY(vey::TLabel* Label7 MEMBER Label7)
    Q_PROPERTY(vey::TLabel* Label8 MEMBER Label8)
    Q_PROPERTY(vey::TScrollBox* scrb_grid MEMBER scrb_grid)
    Q_PROPERTY(vey::TLabel* l_loc_grid MEMBER l_loc_grid)
    Q_PROPERTY(vey::TOvcSimpleField* sle_locgrid MEMBER sle_locgrid)
    Q_PROPERTY(vey::TDBGrid* DBGrid1 MEMBER DBGrid1)
    Q_PROPERTY(vey::TButton* b_freeform MEMBER b_freeform)
    Q_PROPERTY(vey::TBitBtn* b_infogrid MEMBER b_infogrid)
    Q_PROPERTY(vey::TMemo* m_infogrid MEMBER m_infogrid)
    Q_PROPERTY(vey::TScrollBox* ScrollBox2 MEMBER ScrollBox2)
    Q_PROPERTY(vey::TPanel* Note_Caption_Panel MEMBER Note_Caption_Panel)
    Q_PROPERTY(vey::TPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(vey::TDBMemo* source_note MEMBER source_note)
    Q_PROPERTY(vey::TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(vey::TOvcDbSimpleField* ro_source_code MEMBER ro_source_code)
    Q_PROPERTY(vey::TLabel* Label4 MEMBER Label4)
    Q_PROPERTY(vey::TOvcDbSimpleField* ro_source_desc MEMBER ro_source_desc)
    Q_PROPERTY(vey::TMainMenu* MainMenu1 MEMBER MainMenu1)
    Q_PROPERTY(vey::TMenuItem* search MEMBER search)
    Q_PROPERTY(vey::TMenuItem* m_insert MEMBER m_insert)
    Q_PROPERTY(vey::TMenuItem* m_save MEMBER m_save)
    Q_PROPERTY(vey::TMenuItem* m_delete MEMBER m_delete)
    Q_PROPERTY(vey::TMenuItem* m_cancel MEMBER m_cancel)
    Q_PROPERTY(vey::TMenuItem* m_refresh MEMBER m_refresh)
    Q_PROPERTY(vey::TMenuItem* m_first MEMBER m_first)
    Q_PROPERTY(vey::TMenuItem* m_previous MEMBER m_previous)
    Q_PROPERTY(vey::TMenuItem* m_next MEMBER m_next)
    Q_PROPERTY(vey::TMenuItem* m_last MEMBER m_last)
    Q_PROPERTY(vey::TMenuItem* m_search MEMBER m_search)
    Q_PROPERTY(vey::TMenuItem* m_editlist MEMBER m_editlist)
    Q_PROPERTY(vey::TMenuItem* m_printersetup MEMBER m_printersetup)
    Q_PROPERTY(vey::TMenuItem* m_close_window MEMBER m_close_window)
    Q_PROPERTY(vey::TMenuItem* m_exit MEMBER m_exit)
    Q_PROPERTY(vey::TOvcController* DefaultController MEMBER DefaultController)
    Q_PROPERTY(vey::TDatabase* DB_GL_SOURCE_CODE MEMBER DB_GL_SOURCE_CODE)
    Q_PROPERTY(vey::TTable* Table1 MEMBER Table1)
    Q_PROPERTY(vey::TStringField* Table1SOURCE_CODE MEMBER Table1SOURCE_CODE)
    Q_PROPERTY(vey::TStringField* Table1SOURCE_DESC MEMBER Table1SOURCE_DESC)
    Q_PROPERTY(vey::TStringField* Table1SOURCE_NOTE MEMBER Table1SOURCE_NOTE)
    Q_PROPERTY(vey::TDataSource* DataSource1 MEMBER DataSource1)
public:
    explicit TFGL_sourcecode(vey::TComponent* owner);
    ~TFGL_sourcecode() override;
    QString LayoutName() const override { return QStringLiteral("tab_unit"); }

    vey::TTabSet* TabSet1 = nullptr;
    vey::TNotebook* Notebook1 = nullptr;
    vey::TScrollBox* scrb_freeform = nullptr;
    vey::TBitBtn* b_info = nullptr;
    vey::TLabel* Label1 = nullptr;
    vey::TOvcDbSimpleField* source_code = nullptr;
    vey::TLabel* Label6 = nullptr;
    vey::TLabel* Label3 = nullptr;
    vey::TOvcDbSimpleField* source_desc = nullptr;
    vey::TLabel* l_Locate = nullptr;
    vey::TOvcSimpleField* sle_locate = nullptr;
    vey::TMemo* memo_source_code = nullptr;
    vey::TButton* b_grid = nullptr;
    vey::TLabel* Label5 = nullptr;
    vey::TMemo* Memo1 = nullptr;
    vey::TLabel* Label7 = nullptr;
    vey::TLabel* Label8 = nullptr;
    vey::TScrollBox* scrb_grid = nullptr;
    vey::TLabel* l_loc_grid = nullptr;
    vey::TOvcSimpleField* sle_locgrid = nullptr;
    vey::TDBGrid* DBGrid1 = nullptr;
    vey::TButton* b_freeform = nullptr;
    vey::TBitBtn* b_infogrid = nullptr;
    vey::TMemo* m_infogrid = nullptr;
    vey::TScrollBox* ScrollBox2 = nullptr;
    vey::TPanel* Note_Caption_Panel = nullptr;
    vey::TPanel* Panel1 = nullptr;
    vey::TDBMemo* source_note = nullptr;
    vey::TLabel* Label2 = nullptr;
    vey::TOvcDbSimpleField* ro_source_code = nullptr;
    vey::TLabel* Label4 = nullptr;
    vey::TOvcDbSimpleField* ro_source_desc = nullptr;
    vey::TMainMenu* MainMenu1 = nullptr;
    vey::TMenuItem* search = nullptr;
    vey::TMenuItem* m_insert = nullptr;
    vey::TMenuItem* m_save = nullptr;
    vey::TMenuItem* m_delete = nullptr;
    vey::TMenuItem* m_cancel = nullptr;
    vey::TMenuItem* m_refresh = nullptr;
    vey::TMenuItem* m_first = nullptr;
    vey::TMenuItem* m_previous = nullptr;
    vey::TMenuItem* m_next = nullptr;
    vey::TMenuItem* m_last = nullptr;
    vey::TMenuItem* m_search = nullptr;
    vey::TMenuItem* m_editlist = nullptr;
    vey::TMenuItem* m_printersetup = nullptr;
    vey::TMenuItem* m_close_window = nullptr;
    vey::TMenuItem* m_exit = nullptr;
    vey::TOvcController* DefaultController = nullptr;
    vey::TDatabase* DB_GL_SOURCE_CODE = nullptr;
    vey::TTable* Table1 = nullptr;
    vey::TStringField* Table1SOURCE_CODE = nullptr;
    vey::TStringField* Table1SOURCE_DESC = nullptr;
    vey::TStringField* Table1SOURCE_NOTE = nullptr;
    vey::TDataSource* DataSource1 = nullptr;

public slots:
    // Creation: menu merging, view, login values, table names, the table
    // opened in Live mode, tab_unit_open. A failing step ends creation there,
    // its message goes to the application's handler, and the window shows
    // all the same.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
    void TabSet1Click(QObject* Sender);
    void DataSource1StateChange(QObject* Sender);
    void DataSource1DataChange(QObject* Sender, vey::TField* Field);
    // Asks before every deletion; No aborts it silently (EAbort).
    void Table1BeforeDelete(vey::TDataSet* DataSet);
    void table1NewRecord(vey::TDataSet* DataSet);
    void table1AfterPost(vey::TDataSet* DataSet);
    void table1AfterCancel(vey::TDataSet* DataSet);

    // The view switches; the main window calls them too. The sender is not
    // looked at.
    void b_freeformClick(QObject* Sender);
    void b_gridClick(QObject* Sender);

    void m_insertClick(QObject* Sender);
    void m_saveClick(QObject* Sender);
    void m_deleteClick(QObject* Sender);
    void m_cancelClick(QObject* Sender);
    void m_refreshClick(QObject* Sender);
    void m_firstClick(QObject* Sender);
    void m_previousClick(QObject* Sender);
    void m_nextClick(QObject* Sender);
    void m_lastClick(QObject* Sender);
    void m_searchClick(QObject* Sender);
    void m_editlistClick(QObject* Sender);
    void m_printersetupClick(QObject* Sender);
    void m_close_windowClick(QObject* Sender);
    void m_exitClick(QObject* Sender);
    void b_infoClick(QObject* Sender);
    void b_infogridClick(QObject* Sender);

    // Locate: the view shown decides which field is meant, not the sender.
    void sle_locateEnter(QObject* Sender);
    void sle_locateExit(QObject* Sender);

    // The search: right button only, never while inserting.
    void source_codeMouseDown(QObject* Sender, vey::TMouseButton Button, vey::TShiftState Shift, int X, int Y);

protected:
    void BindComponents() override;

private:
    bool inserting() const;
    bool freeformShown() const;
    void showFreeform();
    void showGrid();
    // Live mode: a key search to the nearest record at or after code.
    void applyLiveKey(const vey::ShortString<255>& code);
    // Other modes: Table1 reopened on the range from code to code followed
    // by character 127.
    void applyRange(const vey::ShortString<255>& code);
    // The picked code of one search, through the library or the program's
    // own entry; false when the library could not be loaded (the loader has
    // said so). Failures of the call raise.
    bool pickCode(vey::ShortString<255>* picked);
};
