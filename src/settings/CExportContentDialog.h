#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

// Asks which unit functions' contents to export and into which RTF file
// (dialog 801). The choice of the last OK is kept for the life of the process.
class CExportContentDialog : public QDialog
{
    Q_OBJECT

  public:
    struct stMemory
    {
        QString path;
        int range = 0; // 0 the current unit function, 1 with its descendants, 2 all
    };
    // The choice shared with the content-export command.
    static stMemory &Memory();

    explicit CExportContentDialog(QWidget *parent = nullptr);

    void accept() override;

  private:
    QButtonGroup *m_range = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_ok = nullptr;
};

// The content-export command: the dialog, then the chosen contents joined into
// the chosen file, with the completion or failure message.
void RunContentExport(QWidget *parent);
