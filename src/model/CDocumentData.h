#pragma once

#include "model/CFunctionHolder.h"
#include "model/ConstructionTable.h"
#include "model/stAuxiliaryVerb.h"
#include "model/stDocumentFileSettings.h"
#include "model/stDocumentHeader.h"
#include "model/stEnvironmentSettings.h"
#include "model/stFunctionType.h"
#include "model/stHierarchicalIndexSettings.h"
#include "model/stInconsistency.h"
#include "model/stLogicLine.h"
#include "model/stLogicViewSettings.h"
#include "model/stMemberEntry.h"
#include "model/stNaturalSentenceSettings.h"
#include "model/stParticleSettings.h"
#include "model/stPrintSettings.h"
#include "model/stQuantifier.h"
#include "model/stSmdlTableSet.h"
#include "model/stSttCssSettings.h"
#include "model/stTableMakerSettings.h"
#include "model/stTivraNames.h"
#include "model/stUniqueLabelSettings.h"
#include "model/stVocabularyPaths.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Everything of the open document: its identity, the unit functions, the
// vocabularies, the construct table, the fonts and one settings record per
// feature that keeps settings in the document.
class CDocumentData
{
  public:
    // The notation language of every document: Japanese.
    static constexpr int32_t kNotationLanguage = 1;
    static constexpr int32_t kDefaultMaximumNumberOfTabs = 3;
    static constexpr int32_t kDefaultAutoSaveInterval = 10;
    static constexpr int32_t kDefaultFuncHeaderFormHeight = 34;

    CDocumentData();
    ~CDocumentData();
    CDocumentData(const CDocumentData &) = delete;
    CDocumentData &operator=(const CDocumentData &) = delete;
    // Takes every member of a document read into other data, off the interface thread say;
    // the records keep their places. The index tree is left for the caller to build again.
    CDocumentData &operator=(CDocumentData &&read);

    // Releases the allocated tables and marks that no document is set up.
    void Clear();
    // Sets every member to the defaults of a new document, then creates the root.
    void ResetToDefaults();
    // The same defaults for a document about to be read: until the reader is done and
    // sets documentExists there is no document, and the views show none meanwhile.
    void ResetForReading();

    stMemberEntry *FindMember(const QString &name);
    stStateEntry *FindMemberState(const QString &memberName, const QString &stateName);
    // Registers the member and the states the logic lines use with it, and
    // reports each registration as a results-pane line; nothing happens for
    // an empty name or without a user interface to report to.
    void RegisterMemberName(const QString &name);
    // Adds another document's vocabulary; nothing is removed or overwritten.
    void MergeMemberNames(const std::vector<stMemberEntry> &entries);
    const stAuxiliaryVerb *FindAuxiliaryVerb(const QString &text) const;
    // The function type with the id, or an empty type.
    stFunctionType &GetFunctionAttribute(uint8_t id, stFunctionType &out) const;
    // Gives the format to every member and state part that holds exactly the name.
    void ApplyFormatToName(const QString &name, const stCharFormat &format);
    void SetDefaultGroupNames();

    int32_t documentExists = 0;
    stDocumentHeader header;
    stVersionHistory versionHistory;
    uint16_t functionCount = 0;
    stIDTableSettings idTable;
    uint64_t constructCount = 0;
    uint64_t functionTypeCount = 2;
    uint64_t auxiliaryVerbCount = 0;

    stCharFormat ConstructionFont;
    stCharFormat AuVerbFont1;
    stCharFormat AuVerbFont2;
    stCharFormat StructureDiagramFont;
    stCharFormat ExplanationFont;
    stCharFormat LogicFont;

    stTitleTable titleTable;
    stLogicViewSettings logicView;
    stHierarchicalIndexSettings indexView;
    stTivraNames tivraNames;
    stFuzzwordSettings fuzzwords;
    stTestTableSettings testTable;
    stVersionControlSettings versionControl;
    stWorkTable workTable;
    stProcessNames processNames;
    stNaturalSentenceSettings naturalSentence;
    ConstructionTable constructionTable;
    std::vector<stFunctionType> functionTypes;
    std::vector<stAuxiliaryVerb> auxiliaryVerbs;
    QString memoText;
    stCharFormat memoFont;
    stPrintSettings printSettings;
    QDateTime printTime;
    QDateTime outputTime;
    stHeaderIOSettings headerIO;
    stTableMakerSettings decisionTable;
    stDecisionTableFormat decisionTableFormat;
    stVocabularyPaths vocabularyPaths;
    stTableMakerSettings testSpecification;
    stCharFormat outputFont;
    int32_t layoutBusy = 0;
    stSimilarNameSettings similar;
    stSimilarNameSettings similarGlobal;
    std::vector<std::unique_ptr<stNonInconsistency>> nonInconsistencies;
    std::vector<std::unique_ptr<stInconsistency>> inconsistencies;
    stTraceFileNames fileNames;
    stContentExportSettings exportExplanations;
    stRtfExportSettings rtfExport;
    int32_t MaximumNumberOfTabs = kDefaultMaximumNumberOfTabs;
    int32_t AutoSaveOnOff = 1;
    int32_t AutoSaveInterval = kDefaultAutoSaveInterval;
    int32_t FuncHeaderFormHeight = kDefaultFuncHeaderFormHeight;
    QList<stQuantifier> quantifiers;
    stParticleSettings particles;
    stEnvironmentSettings environment;
    CFunctionHolder functionHolder;
    std::vector<stMemberEntry> memberNames;
    stSttCssSettings sttCss;
    stSmdlTableSet smdlTables;
    stSpecSettings specSettings;
    stUniqueLabelSettings uniqueLabels;

  private:
    void ResetDocument(int exists);
    void ResetHeaderAndHistory();
    void ResetFonts();
    void ResetTables();
    void ResetFeatureSettings();
    int RegisterStatesFromFunction(const QString &memberName, const CZupFunction &function);
};

// The one document data of the process.
CDocumentData &GetDocumentData();
