/*
 * Builds message boxes from button sets or flag words and returns the chosen button's result. Both
 * public functions reduce their arguments to a list of buttons and pass it to showBox, which asks
 * dialogseam::Answer first and opens a modal QMessageBox only when that gives nothing. The hook
 * and the position in the scripted answers are shared by the whole process, so answers are used up
 * in the order the boxes appear.
 */
#include "forms/dialogs.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QtGlobal>

#include <utility>

namespace vey {

namespace dialogseam {

namespace {
Hook& hook() {
    static Hook h;
    return h;
}
int& answerIndex() {
    static int i = 0;
    return i;
}

QString escaped(QString text) {
    // Backslashes go first; later, this step would double the ones that the other replacements
    // add. Tabs are escaped because they separate the fields of the log line.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return text;
}
}  // namespace

// An empty hook switches this route off again.
void SetHook(Hook h) { hook() = std::move(h); }

// The hook takes precedence, and a box it answers isn't logged. The list must hold at least one
// button, since an out-of-range default falls back to index 0.
std::optional<int> Answer(const QString& title, const QString& text, const QList<Button>& buttons,
                          int defaultIndex) {
    QStringList names;
    for (const Button& b : buttons) names << b.name;
    if (defaultIndex < 0 || defaultIndex >= buttons.size()) defaultIndex = 0;

    if (hook()) {
        int index = hook()(title, text, names, defaultIndex);
        if (index < 0 || index >= buttons.size()) index = defaultIndex;
        return buttons.at(index).result;
    }

    const QString log = qEnvironmentVariable("VEY_DIALOG_LOG");
    if (log.isEmpty()) return std::nullopt;

    QFile f(log);
    // If the log can't be opened, the line is dropped but the box is still answered.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const QString line = title + QLatin1Char('\t') + escaped(text) + QLatin1Char('\t') +
                             names.join(QLatin1Char(',')) + QLatin1Char('\n');
        f.write(line.toUtf8());
    }

    int index = defaultIndex;
    const QStringList answers =
        qEnvironmentVariable("VEY_DIALOG_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (answerIndex() < answers.size()) {
        // An answer is used up even when it names no button of this box, and the default then
        // stands. With buttons Yes, No, Cancel, default Yes and answers "no,ok", the first box
        // gives No and the second gives Yes.
        const QString want = answers.at(answerIndex()++).trimmed();
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons.at(i).name.compare(want, Qt::CaseInsensitive) == 0) index = i;
    }
    return buttons.at(index).result;
}

}  // namespace dialogseam

namespace {

// The caption may carry an & for the shortcut key; the name is the plain form used for the log and
// the answers.
struct Shown {
    QString caption;
    QString name;
    int result;
    bool isDefault;
    bool isEscape;
};

int showBox(const QString& title, const QString& text, QMessageBox::Icon icon, const QList<Shown>& buttons) {
    QList<dialogseam::Button> seamButtons;
    int defaultIndex = 0;
    for (int i = 0; i < buttons.size(); ++i) {
        seamButtons.append({buttons.at(i).name, buttons.at(i).result});
        if (buttons.at(i).isDefault) defaultIndex = i;
    }
    if (auto answer = dialogseam::Answer(title, text, seamButtons, defaultIndex)) return *answer;

    // Only the displayed text has its line ends changed; the seam received the original.
    QMessageBox box(icon, title, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QList<QPushButton*> pushed;
    QPushButton* escape = nullptr;
    for (const Shown& b : buttons) {
        QPushButton* p = box.addButton(b.caption, QMessageBox::ActionRole);
        pushed.append(p);
        if (b.isDefault) box.setDefaultButton(p);
        if (b.isEscape) escape = p;
    }
    // The buttons all have ActionRole, which doesn't mark one as the cancelling button, so it is
    // named explicitly.
    if (escape) box.setEscapeButton(escape);
    box.exec();
    const int index = static_cast<int>(pushed.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    // Reached when the clicked button isn't one of ours, for instance null. The index lookup works
    // because pushed and buttons run in parallel.
    if (index < 0) return escape ? buttons.at(pushed.indexOf(escape)).result : buttons.constLast().result;
    return buttons.at(index).result;
}

}  // namespace

int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type) {
    case mtWarning: title = QStringLiteral("Warning"); icon = QMessageBox::Warning; break;
    case mtError: title = QStringLiteral("Error"); icon = QMessageBox::Critical; break;
    case mtInformation: title = QStringLiteral("Information"); icon = QMessageBox::Information; break;
    case mtConfirmation: title = QStringLiteral("Confirm"); icon = QMessageBox::Question; break;
    case mtCustom: title = QApplication::applicationDisplayName(); break;
    }
    QList<Shown> shown;
    bool haveDefault = false;
    auto add = [&](TMsgDlgBtn b, const char* caption, const char* name, int result, bool isDefault, bool isEscape) {
        if (!(buttons & b)) return;
        // The first candidate present wins, so with both Yes and OK only Yes becomes the default.
        const bool def = isDefault && !haveDefault;
        haveDefault = haveDefault || def;
        shown.append({QString::fromLatin1(caption), QString::fromLatin1(name), result, def, isEscape});
    };
    add(mbYes, "&Yes", "Yes", mrYes, true, false);
    add(mbNo, "&No", "No", mrNo, false, false);
    add(mbOK, "&OK", "OK", mrOk, true, false);
    add(mbCancel, "&Cancel", "Cancel", mrCancel, false, true);
    // showBox needs a button, so a mask without any known bit gets a lone OK.
    if (shown.isEmpty()) shown.append({QStringLiteral("&OK"), QStringLiteral("OK"), mrOk, true, false});
    return showBox(title, msg, icon, shown);
}

// The flags hold three separate fields of four bits: the button set lowest, then the icon, then
// the default button's position.
int MessageBox(const QString& text, const QString& caption, unsigned flags) {
    QList<Shown> shown;
    auto add = [&](const char* caption, const char* name, int result, bool isEscape) {
        shown.append({QString::fromLatin1(caption), QString::fromLatin1(name), result, false, isEscape});
    };
    switch (flags & 0x0Fu) {
    case MB_OKCANCEL: add("OK", "OK", IDOK, false); add("Cancel", "Cancel", IDCANCEL, true); break;
    case MB_ABORTRETRYIGNORE:
        add("&Abort", "Abort", IDABORT, false); add("&Retry", "Retry", IDRETRY, false); add("&Ignore", "Ignore", IDIGNORE, false);
        break;
    case MB_YESNOCANCEL:
        add("&Yes", "Yes", IDYES, false); add("&No", "No", IDNO, false); add("Cancel", "Cancel", IDCANCEL, true);
        break;
    // No escape button here, so a box that ends without a click falls back to the last one, IDNO.
    case MB_YESNO: add("&Yes", "Yes", IDYES, false); add("&No", "No", IDNO, false); break;
    case MB_RETRYCANCEL: add("&Retry", "Retry", IDRETRY, false); add("Cancel", "Cancel", IDCANCEL, true); break;
    // The lone OK is also the escape button, so closing the box gives IDOK.
    default: add("OK", "OK", IDOK, true); break;
    }
    const int def = static_cast<int>((flags >> 8) & 0x0Fu);
    // MB_YESNOCANCEL with MB_DEFBUTTON2 is 0x0103, so def is 1 and No is the default.
    // MB_DEFBUTTON3 on a two-button box gives 2, which is out of range, and the first button is
    // used.
    shown[def < shown.size() ? def : 0].isDefault = true;

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & 0xF0u) {
    // Covers MB_ICONHAND too, which has the same value.
    case MB_ICONSTOP: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    return showBox(caption, text, icon, shown);
}

}  // namespace vey
