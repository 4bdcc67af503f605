#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class CDocumentData;
class CSmdlXfer;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the Simulink model whose subsystems become unit functions and runs the
// conversion; it stays open for further conversions until the user closes it.
class CSmdlMainDlg : public QDialog
{
    Q_OBJECT

  public:
    static const QString kModelOpenFailedMessage;
    static const QString kModelReadFailedMessage;
    static const QString kConvertFailedMessage;
    static const QString kReplaceQuestion;

    explicit CSmdlMainDlg(CDocumentData &data, QWidget *parent = nullptr);

    QString ModelPath() const { return m_modelPath; }
    QString ModelFolder() const { return m_modelFolder; }
    QString LogicTextPath() const { return m_logicTextPath; }
    // Lets the user choose the model file; a cancelled choice keeps the previous one.
    void OnRefer();
    // Converts the model and imports the result; false when nothing was imported, and
    // then the document and its tables are as they were.
    bool OnConvert();

  private:
    void BuildControls();
    void OnInitDialog();
    void ChooseModel(const QString &path);
    bool Convert();
    // The model into memory under a progress window whose Cancel stops it; false, after
    // saying why or that it was stopped, when nothing was converted.
    bool ConvertUnderProgress(CSmdlXfer &converter) const;
    // True when the logic text and the listing may be written over what the model's folder holds.
    bool MayReplaceOutputs() const;
    // Names the blocks the conversion left out in the results pane.
    static void ReportLeftOutBlocks(const QStringList &blocks);

    QString m_modelPath;
    QString m_modelFolder;
    QString m_logicTextPath;
    QLabel *m_fileLabel = nullptr;
    QLineEdit *m_model = nullptr;
    QPushButton *m_refer = nullptr;
    QPushButton *m_convert = nullptr;
    QPushButton *m_cancel = nullptr;
};
