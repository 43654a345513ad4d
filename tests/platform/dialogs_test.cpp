/*
 * Checks message boxes without showing them, by two routes. The fixture's hook receives each box's
 * title, text, button names and default index, and returns the index of the button to press. The
 * log test sets environment variables instead, which name a log file and the answers to give. Both
 * routes go through MessageDlg and MessageBox, so they also cover how a button becomes a result
 * code.
 */
#include "forms/dialogs.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vey;

namespace {

struct Seen {
    QString title, text;
    QStringList buttons;
    int defaultIndex;
};

// The hook captures this fixture, so TearDown must remove it before the fixture is destroyed.
class DialogHook : public ::testing::Test {
protected:
    void SetUp() override {
        dialogseam::SetHook([this](const QString& t, const QString& x, const QStringList& b, int d) {
            seen.push_back({t, x, b, d});
            return press < 0 ? d : press;
        });
    }
    void TearDown() override { dialogseam::SetHook(nullptr); }
    std::vector<Seen> seen;
    // Index of the button to press; a negative value presses the default one.
    int press = -1;
};

}  // namespace

TEST_F(DialogHook, MessageDialogTitlesButtonsAndDefaults) {
    struct Case {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        const char* title;
        QStringList names;
        int defaultIndex;
        int defaultResult;
    };
    const Case cases[] = {
        {mtError, mbOK, "Error", {"OK"}, 0, mrOk},
        {mtConfirmation, mbOKCancel, "Confirm", {"OK", "Cancel"}, 0, mrOk},
        {mtWarning, mbYes | mbNo, "Warning", {"Yes", "No"}, 0, mrYes},
        {mtInformation, mbYesNoCancel, "Information", {"Yes", "No", "Cancel"}, 0, mrYes},
        {mtConfirmation, mbNo | mbCancel, "Confirm", {"No", "Cancel"}, 0, mrNo},
    };
    for (const Case& c : cases) {
        // The list grows with each box, so it is emptied for the check of exactly one entry per
        // call.
        seen.clear();
        EXPECT_EQ(MessageDlg("text", c.type, c.buttons), c.defaultResult) << c.title;
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, c.title);
        EXPECT_EQ(seen[0].buttons, c.names);
        EXPECT_EQ(seen[0].defaultIndex, c.defaultIndex);
    }
    // Index 1 of OK, Cancel is Cancel, which shows that the answer and not the default decides the
    // result.
    press = 1;
    EXPECT_EQ(MessageDlg("Delete record?", mtConfirmation, mbOKCancel), mrCancel);
}

TEST_F(DialogHook, MessageBoxDefaultButtonFromItsFlags) {
    // MB_DEFBUTTON2 counts from one, the hook's index from zero: the second button, No, arrives as
    // index 1.
    EXPECT_EQ(MessageBox("Are you sure?", "CONFIRM DELETE", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "CONFIRM DELETE");
    EXPECT_EQ(seen[0].buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(seen[0].defaultIndex, 1);
    EXPECT_EQ(MessageBox("x", "Application Error", MB_OK | MB_ICONEXCLAMATION), IDOK);
}

TEST(DialogLog, BoxesAreLoggedAndAnsweredInOrder) {
    QTemporaryDir dir;
    const QString log = dir.path() + "/dialogs.log";
    qputenv("VEY_DIALOG_LOG", log.toLocal8Bit());
    qputenv("VEY_DIALOG_ANSWERS", "Cancel,No");
    EXPECT_EQ(MessageDlg("first\r\nline", mtConfirmation, mbOKCancel), mrCancel);
    EXPECT_EQ(MessageBox("second", "CONFIRM DELETE", MB_YESNO), IDNO);
    EXPECT_EQ(MessageDlg("third", mtError, mbOK), mrOk);  // answers used up: the default
    // The variables go before the first ASSERT, which could leave the test early and let them
    // reach later tests.
    qunsetenv("VEY_DIALOG_LOG");
    qunsetenv("VEY_DIALOG_ANSWERS");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each box is one line of title, text and button names split by tabs. The line break inside
    // the first text is written as backslash escapes, so it cannot split the entry.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "Confirm\tfirst\\r\\nline\tOK,Cancel\n"
              "CONFIRM DELETE\tsecond\tYes,No\n"
              "Error\tthird\tOK\n");
}
