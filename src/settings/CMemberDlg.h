#pragma once

#include "model/CListedSettings.h"

#include <QDialog>

class CDocumentData;
class QGridLayout;
class QVBoxLayout;
struct stVocabularyProblem;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The description-support list (dialog 242): member names and their state
// names with definitions, edited on a copy that replaces the document's
// vocabulary only once every check passes; on the right the list files (A),
// the logic-vocabulary files (B) and the list of another document (C).
class CMemberDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CMemberDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;
    // Runs the checks and replaces the document's vocabulary; false when a
    // check asked the user, whatever the answer.
    bool CommitList();
    const CListedSettings &Members() const { return m_members; }

  private:
    void BuildLeftHalf(QGridLayout *layout);
    void BuildRightHalf(QVBoxLayout *layout);
    void ConnectControls();
    void SetTexts();
    void FillPaths();

    void FillLists();
    void ShowSelectedMember();
    void ShowSelectedState();
    void ClearStateEdits();
    void UpdateNegationButton();
    void MemberEdited();
    void StateEdited();
    void NewMember();
    void DeleteMember();
    void DeleteAllMembers();
    void NewState();
    void DeleteState();
    void InsertNegation();
    void FindNextMember();
    void FindNextState();
    bool CheckMembers();
    bool CheckStates(size_t member);
    bool AskAndRepair(const stVocabularyProblem &problem);
    void TakeUpReading();

    void ExportSupportList();
    void ImportSupportList();
    void ExportLogicVocabulary();
    void ImportLogicVocabulary();
    void ReadOtherDocument();
    // Reads a vocabulary file of one layout family into the document; false when refused.
    bool ImportFile(const QString &path, bool supportList);

    CListedSettings *CurrentStates() const;
    int SelectedMember() const;
    int SelectedState() const;

    CDocumentData &m_data;
    CListedSettings m_members;
    bool m_memberEditsLive = true;
    bool m_stateEditsLive = true;
    int m_currentMember = -1;

    QListWidget *m_memberList = nullptr;
    QListWidget *m_stateList = nullptr;
    QLineEdit *m_memberName = nullptr;
    QPlainTextEdit *m_memberDefinition = nullptr;
    QLineEdit *m_stateName = nullptr;
    QPlainTextEdit *m_stateDefinition = nullptr;
    QPushButton *m_deleteMember = nullptr;
    QPushButton *m_newState = nullptr;
    QPushButton *m_deleteState = nullptr;
    QPushButton *m_insertNegation = nullptr;
    QRadioButton *m_halfWidth = nullptr;
    QLineEdit *m_findMemberName = nullptr;
    QLineEdit *m_findMemberDefinition = nullptr;
    QLineEdit *m_findStateName = nullptr;
    QLineEdit *m_findStateDefinition = nullptr;
    QLineEdit *m_supportExportPath = nullptr;
    QLineEdit *m_supportImportPath = nullptr;
    QLineEdit *m_logicExportPath = nullptr;
    QLineEdit *m_logicImportPath = nullptr;
    QLineEdit *m_otherDocumentPath = nullptr;
};
