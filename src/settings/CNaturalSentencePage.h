#pragma once

#include "model/stNaturalSentenceSettings.h"

#include <QDialog>

#include <array>

class CDocumentData;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// Edits the phrases and switches with which logic becomes ordinary sentences,
// the range and the destination (dialog 770). OK stores everything in the
// document; Cancel forgets the edits.
class CNaturalSentencePage : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kGroupCount = 12;
    static constexpr int kPhraseEdits = 4;

    explicit CNaturalSentencePage(CDocumentData &data, QWidget *parent = nullptr);

    static QString GetGroupName(int group);
    static QString GetGroupHelp(int group);
    // The phrases of a group, in edit order.
    static std::vector<QString stNaturalSentenceSettings::*> GroupPhrases(int group);
    // The phrases being edited.
    const stNaturalSentenceSettings &Working() const { return m_working; }

    void accept() override;

  private:
    void ShowSelectedGroup();
    void StorePhraseEdits();
    void LoadDefaults(bool allGroups);
    void OnBrowse();

    CDocumentData &m_data;
    stNaturalSentenceSettings m_working;
    bool m_userEdits = true;
    QCheckBox *m_omitMember = nullptr;
    QCheckBox *m_omitState = nullptr;
    QCheckBox *m_omitFunction = nullptr;
    QCheckBox *m_nest = nullptr;
    QCheckBox *m_quote = nullptr;
    QCheckBox *m_elsw = nullptr;
    QCheckBox *m_middle = nullptr;
    QListWidget *m_groups = nullptr;
    QPlainTextEdit *m_help = nullptr;
    std::array<QLineEdit *, kPhraseEdits> m_phrases = {};
    QComboBox *m_language = nullptr;
    QButtonGroup *m_scope = nullptr;
    QButtonGroup *m_output = nullptr;
    QLineEdit *m_file = nullptr;
};
