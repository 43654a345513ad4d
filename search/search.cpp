#include "search.h"

#include "srch.h"

#include "forms/dialogs.h"
#include "forms/forms.h"

#include <QDialog>

#include <algorithm>
#include <cstring>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vey;

// The library's own dialog variable of the unit Srch (the programs have
// theirs in Varproc).
TF_Srch_Source_Code* F_Srch_Source_Code = nullptr;

VEY_SEARCH_EXPORT double GetDLLVersion(void) { return 2.0; }

// Texts handed out of the library are built on the heap: a literal's data
// would lie in the library's own image, which goes away when it is freed.

namespace {

enum Choice { ChoiceShow, ChoiceClose, ChoiceCancel };

QString captionOf(TForm* form) {
    const QString c = form->Caption();
    return c.isEmpty() ? form->Name() : c;
}

}  // namespace

VEY_SEARCH_EXPORT TForm* GetFormFromList(TForm* owner, window_list* list, bool* closeFlag) {
    if (!list || !closeFlag) return nullptr;
    const int count = std::clamp<int>(list->count, 0, WindowListCapacity);
    if (count == 0) return nullptr;
    // The window that was active before the caller is the likely choice.
    int selected = count > 1 ? 1 : 0;

    QStringList captions;
    for (int i = 0; i < count; ++i) captions << (list->windows[i] ? captionOf(list->windows[i]) : QString());

    int choice = ChoiceCancel;
    if (auto answer = dialogseam::Answer(QString::fromLatin1("Active Windows"), captions.join(QLatin1Char('\n')),
                                         {{QString::fromLatin1("Show"), ChoiceShow},
                                          {QString::fromLatin1("Close Window"), ChoiceClose},
                                          {QString::fromLatin1("Cancel"), ChoiceCancel}},
                                         0)) {
        choice = *answer;
    } else {
        // Everything of the dialog lives on this stack frame, so nothing of
        // the library is left behind once the call returns.
        QDialog dialog(owner);
        dialog.setWindowTitle(QString::fromLatin1("Active Windows"));
        dialog.resize(320, 260);
        auto* layout = new QVBoxLayout(&dialog);
        auto* view = new QListWidget(&dialog);
        view->addItems(captions);
        view->setCurrentRow(selected);
        layout->addWidget(view);
        auto* buttons = new QHBoxLayout;
        auto* show = new QPushButton(QString::fromLatin1("&Show"), &dialog);
        auto* close = new QPushButton(QString::fromLatin1("&Close Window"), &dialog);
        auto* cancel = new QPushButton(QString::fromLatin1("Cancel"), &dialog);
        show->setDefault(true);
        buttons->addWidget(show);
        buttons->addWidget(close);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        QObject::connect(show, &QPushButton::clicked, &dialog, [&] { dialog.done(ChoiceShow + 1); });
        QObject::connect(close, &QPushButton::clicked, &dialog, [&] { dialog.done(ChoiceClose + 1); });
        QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] { dialog.done(0); });
        QObject::connect(view, &QListWidget::itemDoubleClicked, &dialog, [&] { dialog.done(ChoiceShow + 1); });
        const int r = dialog.exec();
        choice = r == 0 ? ChoiceCancel : r - 1;
        selected = view->currentRow();
    }

    if (choice == ChoiceCancel || selected < 0 || selected >= count) return nullptr;
    *closeFlag = choice == ChoiceClose;
    return list->windows[selected];
}

// The search dialog of the unit Srch, compiled into the library; it is
// destroyed before it returns. The result is written as the caller's
// 256-byte short string: the length byte, then the characters, the rest
// zero.
VEY_SEARCH_EXPORT void SrchSourceCode(char* result256, TForm* caller, const search_params* params) {
    const ShortString<255> code = SrchSourceCode(caller, params);
    if (!result256) return;
    std::memset(result256, 0, 256);
    result256[0] = static_cast<char>(code.len);
    std::memcpy(result256 + 1, code.data, code.len);
}
