// What the navigator's tests share: boxes answered by a script, mouse and
// key events as the window system sends them, and a shown window to hold a
// navigator.
#pragma once

#include "forms/dialogs.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>

namespace navtest {

// Records every message box and answers it with the next scripted button
// name ("OK", "Cancel"), or with its default button when the script is out.
class Boxes {
public:
    Boxes();
    ~Boxes();
    struct Shown {
        QString title;
        QString text;
        QStringList buttons;
        int defaultIndex;
    };
    void answer(const QString& button) { script_.push_back(button); }
    const QList<Shown>& shown() const { return shown_; }

private:
    std::deque<QString> script_;
    QList<Shown> shown_;
};

void press(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::LeftButton);
void release(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
void key(QWidget* w, int qtKey);

// A top-level window, shown and active, to put controls in.
class Window : public QWidget {
public:
    explicit Window(int width = 420, int height = 60);
    void activate();
};

// Renders a widget as the screen shows it.
QImage image(QWidget* w);
// The smallest rectangle holding every pixel where a and b differ; empty
// when they are the same.
QRect difference(const QImage& a, const QImage& b);

}  // namespace navtest
