#pragma once

#include "model/CListedSettings.h"
#include "model/Construction.h"
#include "settings/CEnvironmentPage.h"

#include <QList>

#include <set>

class CDocumentData;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// One auxiliary verb of the syntax-symbol page. A verb loaded from the
// document keeps the lines that refer to its id; the default verbs only reuse
// ids and find their lines by text.
class CAuxiliaryVerbListedSettingsItem : public CListedSettingsItem
{
  public:
    CAuxiliaryVerbListedSettingsItem(QString text, bool aware, int id, bool linkedById);

    bool IsInvalid() const override;

    bool aware = false;
    int id = -1; // -1 until the page stores the verb
    bool linkedById = true;
};

// The syntax-symbol page (dialog 809): the keywords and colours of the
// constructs, the particle words the logic editor inserts and the table of
// auxiliary verbs. Everything lives in working copies until the page applies.
class CSyntaxSymbolDialog : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 809;
    enum ControlId {
        SymbolGroup = 1096,
        Constructs = 1069,
        DefaultKeyword = 1133,
        Keyword = 1049,
        KeywordColor = 1040,
        KeywordDefault = 1650,
        AllDefault = 1546,
        ParticleGroup = 1625,
        IfParticle = 1627,
        SwitchParticle = 1184,
        DoInfix = 1179,
        DoSuffix = 1218,
        ForParticle = 1219,
        ForInfix = 1220,
        ForSuffix = 1221,
        WhileParticle = 1222,
        LanguageLabel = 1770,
        Language = 1518,
        ParticleDefault = 1628,
        VerbGroup = 1174,
        Verbs = 1001,
        NewVerb = 1009,
        DeleteVerb = 1011,
        DefaultVerbs = 1649,
        VerbText = 1005,
        VerbAware = 1007,
        VerbHelp = 2627,
    };
    static constexpr int kKeywordLimit = 16;
    static constexpr int kVerbLimit = 32;
    static constexpr size_t kMaxVerbs = 32;

    explicit CSyntaxSymbolDialog(CDocumentData &data, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Check() override;
    bool Apply() override;

  private:
    void BuildSymbolGroup(class QGridLayout *grid);
    void BuildParticleGroup(class QGridLayout *grid);
    void BuildVerbGroup(class QGridLayout *grid);
    void ShowSelectedConstruct();
    void OnKeywordEdited(const QString &text);
    void OnColorChosen(int index);
    void OnKeywordDefault();
    void OnAllDefault();
    void SetColor(int position, uint8_t index);
    void SetRowText(int position);
    bool ValidateSymbols();

    void ShowSelectedAuxiliaryVerb();
    void StoreAuxiliaryVerbEdit();
    void RefillAuxiliaryVerbList();
    void OnNewVerb();
    void OnDeleteVerb();
    void OnDefaultVerbs();
    void OnDefaultParticles();
    bool ValidateAuxiliaryVerbs();
    int NextFreeAuxiliaryVerbId();
    bool ApplyAuxiliaryVerbs();
    bool ApplyParticles();

    CDocumentData &m_data;
    QList<Construction> m_working;
    CListedSettings m_verbs;
    std::set<int> m_usedIds;
    bool m_verbsChanged = false;
    bool m_defaultsRestored = false;
    bool m_editGuard = true;
    bool m_listGuard = true;
    QListWidget *m_constructs = nullptr;
    QLineEdit *m_defaultKeyword = nullptr;
    QLineEdit *m_keyword = nullptr;
    QComboBox *m_color = nullptr;
    QPushButton *m_keywordDefault = nullptr;
    QLineEdit *m_particles[8] = {};
    QComboBox *m_language = nullptr;
    QListWidget *m_verbList = nullptr;
    QLineEdit *m_verbText = nullptr;
    QCheckBox *m_verbAware = nullptr;
    QPushButton *m_deleteVerb = nullptr;
};
