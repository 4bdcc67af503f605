#pragma once

#include <QDialog>
#include <QString>

class CDocumentData;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the folder whose C/C++ sources become unit functions and runs the
// conversion; it stays open for further conversions until the user closes it.
class CC2zupMainDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CC2zupMainDlg(CDocumentData &data, QWidget *parent = nullptr);

    // The logic text in the work folder; empty when the system gives no data folder.
    QString LogicTextPath() const { return m_logicTextPath; }
    void SetFolder(const QString &folder);
    // Converts the folder and imports the result; false when nothing was imported.
    bool OnConvert();

  private:
    // The step hook's thousandths.
    static constexpr int kProgressRange = 1000;

    void BuildControls();
    void OnInitDialog();
    void OnRefer();

    QString m_logicTextPath;
    QLabel *m_folderLabel = nullptr;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_refer = nullptr;
    QPushButton *m_convert = nullptr;
    QPushButton *m_cancel = nullptr;
};
