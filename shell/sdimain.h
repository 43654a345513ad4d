// The SDI main window: a strip across the top of the screen with the menu
// bar and, below it, the button bar with the navigator. It shows no data of
// its own; every screen is a window of its own that it opens.
#pragma once

#include "forms/forms.h"
#include "forms/stdctrls.h"
#include "db/database.h"
#include "forms/buttons.h"
#include "forms/extctrls.h"
#include "forms/menus.h"
#include "forms/printers.h"
#include "veynav.h"


// Declares the main window, which other windows also work on directly through the global
// F_SDIMain. The menus and button bar are unlocked by the login, and the setup screen disables the
// navigator and some buttons when it becomes active. The slots open windows, forward clicks or end
// the program. The window must be created before the login is confirmed, since TF_Login checks
// sdimain_open and then uses these members without a null test.
class TF_SDIMain : public vey::TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TMainMenu* MainMenu MEMBER MainMenu)
    Q_PROPERTY(vey::TMenuItem* m_File MEMBER m_File)
    Q_PROPERTY(vey::TMenuItem* m_Maintenance MEMBER m_Maintenance)
    Q_PROPERTY(vey::TMenuItem* m_MarketSegment MEMBER m_MarketSegment)
    Q_PROPERTY(vey::TMenuItem* m_processing MEMBER m_processing)
    Q_PROPERTY(vey::TMenuItem* m_reports MEMBER m_reports)
    Q_PROPERTY(vey::TMenuItem* m_utilities MEMBER m_utilities)
    Q_PROPERTY(vey::TMenuItem* m_Help MEMBER m_Help)
    Q_PROPERTY(vey::TPanel* BtnBar MEMBER BtnBar)
    Q_PROPERTY(vey::TVEYNavigator* VEYNav MEMBER VEYNav)
    Q_PROPERTY(vey::TSpeedButton* b_freeform MEMBER b_freeform)
    Q_PROPERTY(vey::TSpeedButton* b_grid MEMBER b_grid)
    Q_PROPERTY(vey::TSpeedButton* b_selectwindow MEMBER b_selectwindow)
    Q_PROPERTY(vey::TSpeedButton* b_editlist MEMBER b_editlist)
    Q_PROPERTY(vey::TSpeedButton* b_printersetup MEMBER b_printersetup)
    Q_PROPERTY(vey::TSpeedButton* b_CloseActiveForm MEMBER b_CloseActiveForm)
    Q_PROPERTY(vey::TSpeedButton* b_exit MEMBER b_exit)
    Q_PROPERTY(vey::TBitBtn* BitBtn1 MEMBER BitBtn1)
    Q_PROPERTY(vey::TMemo* sdimemo MEMBER sdimemo)
    Q_PROPERTY(vey::TPrinterSetupDialog* PrinterSetupDialog1 MEMBER PrinterSetupDialog1)
    Q_PROPERTY(vey::TDatabase* DataBase MEMBER DataBase)
public:
    explicit TF_SDIMain(vey::TComponent* owner);
    QString LayoutName() const override { return QStringLiteral("sdimain"); }

    vey::TMainMenu* MainMenu = nullptr;
    // The seven menu items from here to m_Help are enabled together by TF_Login::enableMainWindow;
    // a new top-level menu that should wait for the login must be added to its list.
    vey::TMenuItem* m_File = nullptr;
    vey::TMenuItem* m_Maintenance = nullptr;
    vey::TMenuItem* m_MarketSegment = nullptr;
    vey::TMenuItem* m_processing = nullptr;
    vey::TMenuItem* m_reports = nullptr;
    vey::TMenuItem* m_utilities = nullptr;
    vey::TMenuItem* m_Help = nullptr;
    // Enabled and made visible only by a successful login.
    vey::TPanel* BtnBar = nullptr;
    // Disabled by TF_Setup::FormActivate, as are the free-form, grid, edit list and printer setup
    // buttons.
    vey::TVEYNavigator* VEYNav = nullptr;
    vey::TSpeedButton* b_freeform = nullptr;
    vey::TSpeedButton* b_grid = nullptr;
    vey::TSpeedButton* b_selectwindow = nullptr;
    vey::TSpeedButton* b_editlist = nullptr;
    vey::TSpeedButton* b_printersetup = nullptr;
    vey::TSpeedButton* b_CloseActiveForm = nullptr;
    vey::TSpeedButton* b_exit = nullptr;
    vey::TBitBtn* BitBtn1 = nullptr;
    // Holds the text that BitBtn1Click passes to ShowInformation.
    vey::TMemo* sdimemo = nullptr;
    vey::TPrinterSetupDialog* PrinterSetupDialog1 = nullptr;
    // Disconnected by the login after DB_LOGIN has connected, but left alone for the company
    // SLIDE.
    vey::TDatabase* DataBase = nullptr;

public slots:
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    // Repainting shows and activates the splash again for as long as reg_open is set.
    void FormPaint(QObject* Sender);
    // Clears sdimain_open, after which a login attempt with all fields filled ends in the error
    // message and a halt.
    void FormClose(QObject* Sender, vey::TCloseAction* Action);
    void PrinterSetup1Click(QObject* Sender);
    void b_printersetupClick(QObject* Sender);
    void Exit1Click(QObject* Sender);
    void b_exitClick(QObject* Sender);
    void TabUnit1Click(QObject* Sender);
    void InfoUnit1Click(QObject* Sender);
    void SalesPitch1Click(QObject* Sender);
    void Brochure1Click(QObject* Sender);
    void OrderForm1Click(QObject* Sender);
    void SetupUnit1Click(QObject* Sender);
    // Like b_gridClick, does nothing unless the maintenance screen is second in the order of
    // activity.
    void b_freeformClick(QObject* Sender);
    void b_gridClick(QObject* Sender);
    void b_selectwindowClick(QObject* Sender);
    void b_editlistClick(QObject* Sender);
    void b_CloseActiveFormClick(QObject* Sender);
    void BitBtn1Click(QObject* Sender);
};
