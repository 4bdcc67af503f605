#pragma once

#include <QDialog>

class QLabel;

// The About box (dialog 100): the program's icon, title, copyright and the
// product page link. A hidden button runs the connection test to the address
// of the setting "ConnectionTestAddress" and closes the box.
class CAboutDialog : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 100;
    static constexpr int kIconId = 128;
    static constexpr int kIcon = 2609;
    static constexpr int kTitle = 1241;
    static constexpr int kCopyright = 1242;
    static constexpr int kLink = 1208;
    static constexpr int kOptionButton = 1542;

    explicit CAboutDialog(QWidget *parent = nullptr);

    // The copyright text the build gives the program.
    static QString CopyrightText();
    void OnBnClickedOptionButton();
};
