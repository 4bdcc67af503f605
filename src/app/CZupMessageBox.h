#pragma once

#include "model/CCoreServices.h"

#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

// Every message box of the program: caption "Zup", plain text, the language's
// button texts, and the exclamation icon for the question boxes without an icon.
class CZupMessageBox
{
  public:
    // The box, not yet shown.
    static std::unique_ptr<QMessageBox> Create(const QString &text, QMessageBox::Icon icon,
                                               QMessageBox::StandardButtons buttons, int language,
                                               QWidget *parent = nullptr);
    // Shows the box over the active modal window, else the active window, and
    // returns the button the user chose.
    static QMessageBox::StandardButton Show(const QString &text, QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons, int language);
    // The core's question in the terms of the box.
    static CCoreServices::Answer Ask(const QString &text, CCoreServices::Icon icon,
                                     CCoreServices::Buttons buttons, int language);
};
