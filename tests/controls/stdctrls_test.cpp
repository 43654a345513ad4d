// The standard controls as a window's layout sets them up and as the user
// works them: the keyboard's Enter and Escape, modal results of buttons,
// edit boxes, pick-only lists, memo lines and a picture of them all.
#include "forms/formreader.h"
#include "forms/forms.h"
#include "forms/printers.h"
#include "forms/stdctrls.h"
#include "testsupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace vey;

namespace {

class TF_Keys : public TForm {
    Q_OBJECT
    Q_PROPERTY(vey::TEdit* e_name MEMBER e_name)
    Q_PROPERTY(vey::TButton* b_ok MEMBER b_ok)
    Q_PROPERTY(vey::TButton* b_cancel MEMBER b_cancel)
    Q_PROPERTY(vey::TButton* b_other MEMBER b_other)
    Q_PROPERTY(vey::TMemo* m_info MEMBER m_info)
public:
    explicit TF_Keys(TComponent* owner) : TForm(owner) {}
    TEdit* e_name = nullptr;
    TButton* b_ok = nullptr;
    TButton* b_cancel = nullptr;
    TButton* b_other = nullptr;
    TMemo* m_info = nullptr;
    QStringList calls;
    int resultSeenByHandler = -1;
public slots:
    void b_okClick(QObject*) {
        calls << QStringLiteral("ok");
        resultSeenByHandler = ModalResult();
    }
    void b_cancelClick(QObject*) { calls << QStringLiteral("cancel"); }
    void b_otherClick(QObject*) { calls << QStringLiteral("other"); }
    void m_infoEnter(QObject*) { b_ok->setFocus(); }
};

const char* const kKeysLayout = R"(
object F_Keys: TF_Keys
  ClientWidth = 300
  ClientHeight = 200
  object e_name: TEdit
    Left = 8
    Top = 8
    Width = 200
    Height = 22
  end
  object m_info: TMemo
    Left = 8
    Top = 40
    Width = 200
    Height = 60
    ReadOnly = True
    TabStop = False
    Lines = (
      'first line'
      ''
      'third line')
    OnEnter = m_infoEnter
  end
  object b_ok: TBitBtn
    Left = 8
    Top = 150
    Width = 80
    Height = 27
    Kind = bkOK
    Caption = '&OK'
    OnClick = b_okClick
  end
  object b_cancel: TBitBtn
    Left = 100
    Top = 150
    Width = 80
    Height = 27
    Kind = bkCancel
    Caption = 'Cancel'
    OnClick = b_cancelClick
  end
  object b_other: TButton
    Left = 200
    Top = 150
    Width = 80
    Height = 27
    Caption = 'Other'
    OnClick = b_otherClick
  end
end
)";

std::unique_ptr<TF_Keys> keysForm() {
    auto form = std::make_unique<TF_Keys>(nullptr);
    ReadFormLayout(form.get(), QString::fromLatin1(kKeysLayout));
    return form;
}

TEST(Buttons, KindOkAndCancelGiveDefaultCancelAndModalResults) {
    auto form = keysForm();
    auto* ok = static_cast<TBitBtn*>(form->b_ok);
    auto* cancel = static_cast<TBitBtn*>(form->b_cancel);
    EXPECT_TRUE(ok->Default());
    EXPECT_FALSE(ok->Cancel());
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(cancel->Cancel());
    EXPECT_FALSE(cancel->Default());
    EXPECT_EQ(cancel->ModalResult(), mrCancel);
    // The caption of the layout wins over the kind's own.
    EXPECT_EQ(ok->Caption(), QStringLiteral("&OK"));
    EXPECT_FALSE(ok->GlyphPixmap().isNull());
    EXPECT_EQ(form->b_other->ModalResult(), mrNone);
}

// Enter goes to the focused button, else to the default button; Escape to
// the cancel button, wherever the focus is.
TEST(Buttons, EnterAndEscapeOfAWindow) {
    struct Case {
        const char* focus;
        Qt::Key key;
        const char* pressed;
    };
    const Case cases[] = {
        {"e_name", Qt::Key_Return, "ok"},     {"e_name", Qt::Key_Enter, "ok"},
        {"e_name", Qt::Key_Escape, "cancel"}, {"b_other", Qt::Key_Return, "other"},
        {"b_cancel", Qt::Key_Return, "cancel"}, {"b_other", Qt::Key_Escape, "cancel"},
    };
    for (const Case& c : cases) {
        auto form = keysForm();
        form->Show();
        QWidget* focus = form->findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        focus->setFocus();
        QTest::keyClick(focus, c.key);
        QApplication::processEvents();
        EXPECT_EQ(form->calls, QStringList{QString::fromLatin1(c.pressed)}) << c.focus << " key " << c.key;
        form->Hide();
    }
}

TEST(Buttons, EnterPressesNothingWhenTheDefaultButtonIsDisabled) {
    auto form = keysForm();
    form->Show();
    form->b_ok->setEnabled(false);
    form->e_name->setFocus();
    QTest::keyClick(form->e_name, Qt::Key_Return);
    EXPECT_TRUE(form->calls.isEmpty());
}

TEST(Buttons, OkButtonSetsTheModalResultBeforeItsHandlerAndEndsTheModalRun) {
    auto form = keysForm();
    // Ends a modal run that the keys failed to end, so the test fails
    // rather than hangs.
    QTimer::singleShot(5000, form.get(), [&] { form->SetModalResult(mrAbort); });
    QTimer::singleShot(0, form.get(), [&] {
        form->e_name->setFocus();
        QTest::keyClick(form->e_name, Qt::Key_Return);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->resultSeenByHandler, mrOk);
    EXPECT_EQ(form->calls, QStringList{QStringLiteral("ok")});
    EXPECT_FALSE(form->isVisible());

    QTimer::singleShot(0, form.get(), [&] { QTest::keyClick(form->e_name, Qt::Key_Escape); });
    EXPECT_EQ(form->ShowModal(), mrCancel);

    // A button without a modal result leaves the modal run going.
    form->calls.clear();
    QTimer::singleShot(0, form.get(), [&] {
        form->b_other->Click();
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        form->b_ok->Click();
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->calls, (QStringList{QStringLiteral("other"), QStringLiteral("ok")}));
}

TEST(Memo, LinesFromTheLayoutAndReplacedByCode) {
    auto form = keysForm();
    EXPECT_EQ(form->m_info->Lines(), (QStringList{QStringLiteral("first line"), QString(), QStringLiteral("third line")}));
    form->m_info->SetLines({QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(form->m_info->Lines(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    form->m_info->SetLines({});
    EXPECT_TRUE(form->m_info->Lines().isEmpty());
    EXPECT_TRUE(form->m_info->ReadOnly());
    EXPECT_TRUE(form->m_info->WordWrap());
}

TEST(Memo, NotATabStopYetAClickGivesItTheFocusAndItsEnterHandlerRuns) {
    auto form = keysForm();
    form->Show();
    QApplication::setActiveWindow(form.get());
    form->e_name->setFocus();
    QTest::mouseClick(form->m_info->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    // The handler passes the focus on to the OK button.
    EXPECT_TRUE(form->b_ok->hasFocus());
    EXPECT_FALSE(form->m_info->hasFocus());
    EXPECT_FALSE(form->m_info->TabStop());
}

TEST(Edit, UpperCaseAndPasswordEntry) {
    TForm form(nullptr);
    ReadFormLayout(&form, QStringLiteral(R"(
object F: TForm
  object e_upper: TEdit
    CharCase = ecUpperCase
    MaxLength = 6
  end
  object e_word: TEdit
    CharCase = ecUpperCase
    PasswordChar = '*'
  end
end
)"));
    auto* upper = form.Find<TEdit>(QStringLiteral("e_upper"));
    auto* word = form.Find<TEdit>(QStringLiteral("e_word"));
    ASSERT_TRUE(upper && word);
    int changes = 0;
    upper->OnChange = [&](TObject*) { ++changes; };

    QTest::keyClicks(upper, QStringLiteral("ab1cdefg"));
    EXPECT_EQ(upper->Text(), QStringLiteral("AB1CDE"));
    EXPECT_GE(changes, 6);
    upper->SetText(QStringLiteral("mixed"));
    EXPECT_EQ(upper->Text(), QStringLiteral("MIXED"));

    QTest::keyClicks(word, QStringLiteral("secret"));
    EXPECT_EQ(word->Text(), QStringLiteral("SECRET"));
    EXPECT_EQ(word->displayText(), QStringLiteral("******"));
    word->SetPasswordChar(QString());
    EXPECT_EQ(word->displayText(), QStringLiteral("SECRET"));

    upper->SetMaxLength(0);
    upper->SetCharCase(TEdit::ecNormal);
    QTest::keyClicks(upper, QStringLiteral("abcdefghij"));
    EXPECT_EQ(upper->Text(), QStringLiteral("MIXEDabcdefghij"));
}

TEST(Edit, EnterAndExitFollowTheFocus) {
    TForm form(nullptr);
    auto* a = new TEdit(&form, &form);
    auto* b = new TEdit(&form, &form);
    QStringList calls;
    a->OnEnter = [&](TObject*) { calls << QStringLiteral("enter a"); };
    a->OnExit = [&](TObject*) { calls << QStringLiteral("exit a"); };
    form.Show();
    QApplication::setActiveWindow(&form);
    a->setFocus();
    b->setFocus();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("enter a"), QStringLiteral("exit a")}));
}

TEST(ComboBox, PickOnlyListTakesNoTypedText) {
    TForm form(nullptr);
    ReadFormLayout(&form, QStringLiteral(R"(
object F: TForm
  object cbx: TComboBox
    Style = csDropDownList
    Items = ( 'ACME' 'SLIDE' )
  end
  object cbx_free: TComboBox
    Items = ( 'ACME' )
  end
end
)"));
    auto* cbx = form.Find<TComboBox>(QStringLiteral("cbx"));
    auto* free = form.Find<TComboBox>(QStringLiteral("cbx_free"));
    ASSERT_TRUE(cbx && free);
    EXPECT_FALSE(cbx->isEditable());
    EXPECT_EQ(cbx->ItemIndex(), -1);
    EXPECT_EQ(cbx->Text(), QString());

    cbx->AddItem(QStringLiteral("ZED"));
    EXPECT_EQ(cbx->ItemIndex(), -1);
    EXPECT_EQ(cbx->Items(), (QStringList{QStringLiteral("ACME"), QStringLiteral("SLIDE"), QStringLiteral("ZED")}));

    // Typing only searches the list.
    int changes = 0;
    cbx->OnChange = [&](TObject*) { ++changes; };
    form.Show();
    cbx->setFocus();
    QTest::keyClicks(cbx, QStringLiteral("S"));
    EXPECT_EQ(cbx->Text(), QStringLiteral("SLIDE"));
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(cbx, QStringLiteral("Q"));
    EXPECT_TRUE(cbx->Items().contains(cbx->Text()));

    cbx->SetText(QStringLiteral("NOWHERE"));
    EXPECT_EQ(cbx->ItemIndex(), -1);
    EXPECT_EQ(cbx->Text(), QString());
    cbx->SetText(QStringLiteral("ACME"));
    EXPECT_EQ(cbx->ItemIndex(), 0);
    const int byUser = changes;
    cbx->SetItemIndex(2);
    EXPECT_EQ(cbx->Text(), QStringLiteral("ZED"));
    EXPECT_EQ(changes, byUser);
    cbx->ClearItems();
    EXPECT_EQ(cbx->ItemIndex(), -1);
    EXPECT_EQ(cbx->ItemCount(), 0);

    // A drop-down takes any text.
    EXPECT_TRUE(free->isEditable());
    EXPECT_EQ(free->ItemIndex(), -1);
    free->SetText(QStringLiteral("OTHER"));
    EXPECT_EQ(free->Text(), QStringLiteral("OTHER"));
    EXPECT_EQ(free->ItemIndex(), -1);
}

TEST(Label, AutoSizeFollowsTheTextAndFixedSizeStays) {
    TForm form(nullptr);
    ReadFormLayout(&form, QStringLiteral(R"(
object F: TForm
  object l_auto: TLabel
    Left = 4
    Top = 4
    Width = 300
    Height = 40
    Caption = 'Hi'
  end
  object l_fixed: TLabel
    Left = 4
    Top = 50
    Width = 197
    Height = 37
    Alignment = taCenter
    AutoSize = False
    WordWrap = True
    Caption = 'A long text that wraps inside the box.'
  end
end
)"));
    auto* autoL = form.Find<TLabel>(QStringLiteral("l_auto"));
    auto* fixed = form.Find<TLabel>(QStringLiteral("l_fixed"));
    ASSERT_TRUE(autoL && fixed);
    EXPECT_LT(autoL->width(), 100);
    const int before = autoL->width();
    autoL->SetCaption(QStringLiteral("A much longer caption than before"));
    EXPECT_GT(autoL->width(), before);
    EXPECT_EQ(fixed->size(), QSize(197, 37));
    EXPECT_TRUE(fixed->alignment() & Qt::AlignHCenter);

    fixed->SetColor(QColor(255, 255, 255));
    fixed->SetFontColor(QColor(0, 255, 0));
    fixed->SetFontSize(12);
    fixed->SetCaption(QStringLiteral("** Login Successful! **"));
    EXPECT_EQ(fixed->size(), QSize(197, 37));
    EXPECT_EQ(fixed->Color(), QColor(255, 255, 255));
    EXPECT_EQ(fixed->FontColor(), QColor(0, 255, 0));
    EXPECT_EQ(fixed->font().pointSize(), 12);
    EXPECT_TRUE(fixed->autoFillBackground());
}

TEST(PrinterSetup, UnderTheSeamTheDialogIsLoggedAndAnswered) {
    QStringList seen;
    int answer = 0;
    dialogseam::SetHook([&](const QString& title, const QString&, const QStringList& buttons, int defaultIndex) {
        seen << title + QLatin1Char('|') + buttons.join(QLatin1Char(',')) + QLatin1Char('|') + QString::number(defaultIndex);
        return answer;
    });
    TPrinterSetupDialog dialog(nullptr);
    EXPECT_TRUE(dialog.Execute());
    answer = 1;
    EXPECT_FALSE(dialog.Execute());
    dialogseam::SetHook(nullptr);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Printer Setup|OK,Cancel|0"), QStringLiteral("Printer Setup|OK,Cancel|0")}));
}

TEST(Screens, AWindowWithEveryStandardControl) {
    // A picture file for the image: a framed yellow face with a teal bar.
    QTemporaryDir tmp;
    const QString picture = tmp.path() + QStringLiteral("/logo.png");
    {
        QPixmap p(70, 16);
        p.fill(QColor(255, 255, 0));
        QPainter painter(&p);
        painter.fillRect(0, 6, 70, 4, QColor(0, 128, 128));
        painter.drawRect(0, 0, 69, 15);
        painter.end();
        ASSERT_TRUE(p.save(picture));
    }
    TForm form(nullptr);
    ReadFormLayout(&form, QStringLiteral(R"(
object F_Controls: TForm
  ClientWidth = 320
  ClientHeight = 250
  Caption = 'Standard controls'
  Color = clSilver
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = 'Enter Name:'
  end
  object l_box: TLabel
    Left = 160
    Top = 8
    Width = 150
    Height = 30
    AutoSize = False
    Alignment = taCenter
    WordWrap = True
    Color = clWhite
    Font.Color = clRed
    Font.Style = [fsBold]
    Caption = 'ERROR! Required field blank.'
  end
  object sle_name: TEdit
    Left = 8
    Top = 44
    Width = 140
    Height = 20
    CharCase = ecUpperCase
    Text = 'user_name'
  end
  object sle_word: TEdit
    Left = 160
    Top = 44
    Width = 150
    Height = 20
    PasswordChar = '*'
    Text = 'secret'
  end
  object cbx_comp: TComboBox
    Left = 8
    Top = 72
    Width = 140
    Height = 20
    Style = csDropDownList
    Items = ( 'SLIDE' )
    ItemIndex = 0
  end
  object i_logo: TImage
    Left = 160
    Top = 72
    Width = 150
    Height = 40
    Picture = '%1'
    Stretch = True
  end
  object memo: TMemo
    Left = 8
    Top = 120
    Width = 302
    Height = 70
    ScrollBars = ssVertical
    Lines = (
      'A memo holds lines of text that wrap at its width when they are longer than the box is wide.'
      'Second line.')
  end
  object b_ok: TBitBtn
    Left = 8
    Top = 200
    Width = 77
    Height = 27
    Kind = bkOK
    Caption = '&OK'
  end
  object b_cancel: TBitBtn
    Left = 92
    Top = 200
    Width = 77
    Height = 27
    Kind = bkCancel
    Caption = 'Cancel'
  end
  object b_top: TBitBtn
    Left = 176
    Top = 196
    Width = 50
    Height = 44
    Kind = bkHelp
    Layout = blGlyphTop
    Caption = 'Help'
  end
  object b_continue: TButton
    Left = 232
    Top = 200
    Width = 80
    Height = 27
    Caption = 'Continue'
    Font.Style = [fsBold]
  end
end
)").arg(picture));
    form.Show();
    QApplication::processEvents();
    const QString path = veytest::saveScreen(&form, QStringLiteral("controls_standard"));
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 250));
    // The white box of the label and the masked password.
    EXPECT_EQ(image.pixelColor(162, 10), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(4, 100), QColor(192, 192, 192));
    // The picture is stretched over the whole image control.
    EXPECT_EQ(image.pixelColor(290, 80), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(200, 92), QColor(0, 128, 128));
    EXPECT_EQ(form.Find<TEdit>(QStringLiteral("sle_word"))->displayText(), QStringLiteral("******"));
    EXPECT_EQ(form.Find<TEdit>(QStringLiteral("sle_name"))->Text(), QStringLiteral("USER_NAME"));
    EXPECT_EQ(form.Find<TComboBox>(QStringLiteral("cbx_comp"))->Text(), QStringLiteral("SLIDE"));
}

}  // namespace

#include "stdctrls_test.moc"

// OnEnter and OnExit follow the focus between the controls of a window; the
// focus leaving with the window (another window active, a pop-up) and
// coming back runs neither, while the first focus a window gives does.
TEST(Edit, EnterAndExitOnlyForMovesWithinTheWindow) {
    QWidget window;
    TEdit edit(nullptr, &window);
    int enters = 0, exits = 0;
    edit.OnEnter = [&](QObject*) { ++enters; };
    edit.OnExit = [&](QObject*) { ++exits; };
    struct Case {
        QEvent::Type type;
        Qt::FocusReason reason;
        int enters, exits;
    };
    const Case cases[] = {
        {QEvent::FocusIn, Qt::ActiveWindowFocusReason, 1, 0},  // the window's first focus
        {QEvent::FocusOut, Qt::ActiveWindowFocusReason, 1, 0},
        {QEvent::FocusIn, Qt::ActiveWindowFocusReason, 1, 0},
        {QEvent::FocusOut, Qt::PopupFocusReason, 1, 0},
        {QEvent::FocusIn, Qt::PopupFocusReason, 1, 0},
        {QEvent::FocusOut, Qt::MouseFocusReason, 1, 1},
        {QEvent::FocusIn, Qt::TabFocusReason, 2, 1},
    };
    for (const Case& c : cases) {
        QFocusEvent e(c.type, c.reason);
        QApplication::sendEvent(&edit, &e);
        EXPECT_EQ(enters, c.enters) << c.reason;
        EXPECT_EQ(exits, c.exits) << c.reason;
    }
}
