/*
 * Holds a document's settings, tables and unit functions, and puts them back to their defaults.
 * Both public resets run through ResetDocument, which empties everything, refills the default
 * tables and only then creates the root function. The member-name methods share memberNames:
 * registering a name scans the logic lines for its states, and merging adds entries from elsewhere
 * without overwriting explanations. GetDocumentData picks the document the calling thread works
 * on.
 */
#include "model/CDocumentData.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CThreadDocumentScope.h"
#include "model/TextUtilities.h"
#include "model/TivraDefaults.h"
#include "model/WordUses.h"

#include <algorithm>

namespace {
constexpr uint32_t kAuVerbFont2Color = 0x0000FF;
constexpr uint8_t kAuVerbFont2ColorNo = 12;
constexpr int32_t kExplanationExportRange = 2;

struct DefaultFunctionType
{
    uint8_t id;
    const char16_t *mark;
    const char16_t *japanese;
    const char16_t *english;
};
constexpr DefaultFunctionType kDefaultFunctionTypes[] = {
    {1, u"FS", u"機能安全", u"functional safety"},
    {2, u"SE", u"セキュリティ", u"security"},
};

constexpr const char16_t *kDefaultAuxiliaryVerbs[] = {u"となった", u"になった", u"に変わった", u"である",
                                                      u"であった"};

constexpr const char16_t *kDefaultGroupNames[] = {u"検討途中", u"外部への問い", u"差し戻し", u"構文関係"};

bool IsConditionOrAction(uint8_t kind)
{
    // For these kinds the code below takes part 0 of the line as the member name and part 2 as its
    // state.
    return kind == LineKind::If || kind == LineKind::Do || kind == LineKind::TransitState ||
           kind == LineKind::Attribute;
}

} // namespace

CDocumentData::CDocumentData() : functionHolder(this) {}

CDocumentData &CDocumentData::operator=(CDocumentData &&read) = default;

CDocumentData::~CDocumentData()
{
    Clear();
    functionHolder.Clear();
}

void CDocumentData::Clear()
{
    // Unit functions are not touched here; the destructor and ResetDocument empty functionHolder
    // separately.
    documentExists = 0;
    functionTypes.clear();
    auxiliaryVerbs.clear();
    nonInconsistencies.clear();
    inconsistencies.clear();
}

void CDocumentData::ResetToDefaults()
{
    ResetDocument(1);
}

void CDocumentData::ResetForReading()
{
    // The same full reset as ResetToDefaults, new root included, except that documentExists is
    // left at 0.
    ResetDocument(0);
}

void CDocumentData::ResetDocument(int exists)
{
    // Everything is reset before the root is created, so that neither the
    // previous document's settings nor its unit functions reach the new one
    // and the root takes the new document's defaults.
    Clear();
    functionHolder.Clear();
    functionHolder.RootIndexItem().Reset();
    GetWordUses().ClearDocumentLists();
    ResetHeaderAndHistory();
    ResetFonts();
    ResetTables();
    ResetFeatureSettings();
    // Has to follow Clear(), which sets the flag to 0.
    documentExists = exists;

    CZupFunction *root = functionHolder.CreateFunction(QString());
    functionHolder.SetRoot(root);
    functionHolder.Update();
    functionHolder.UpdateViews();
}

void CDocumentData::ResetHeaderAndHistory()
{
    header = stDocumentHeader();
    versionHistory = stVersionHistory();
    functionCount = 0;
    layoutBusy = 0;
    memoText.clear();
    memberNames.clear();
    uniqueLabels = stUniqueLabelSettings();
    // One clock reading serves both times, so they start out equal.
    printTime = QDateTime::currentDateTime();
    outputTime = printTime;
}

void CDocumentData::ResetFonts()
{
    // Only a plain start: ResetTables later replaces it with the construction table's default
    // format, so the fonts have to be reset before the tables.
    ConstructionFont = stCharFormat();
    AuVerbFont1 = stCharFormat();
    AuVerbFont2 = stCharFormat();
    AuVerbFont2.Color = kAuVerbFont2Color;
    AuVerbFont2.ColorNo = kAuVerbFont2ColorNo;
    StructureDiagramFont = stCharFormat();
    ExplanationFont = stCharFormat();
    LogicFont = stCharFormat();
    memoFont = stCharFormat();
    outputFont = stCharFormat();
}

void CDocumentData::ResetTables()
{
    constructionTable = ConstructionTable();
    constructCount = constructionTable.Constructs.size();
    constructionTable.BuildDefaults();
    ConstructionFont = constructionTable.DefaultFormat;

    // The language is looked at once, during the reset, and the chosen wording is stored in each
    // entry as plain text.
    const bool japanese = GetMessageCatalog().GetLanguage() == kLanguageJapanese;
    functionTypes.clear();
    for (const DefaultFunctionType &type : kDefaultFunctionTypes) {
        stFunctionType entry;
        entry.ID = type.id;
        entry.mark = QString::fromUtf16(type.mark);
        entry.Details =
            japanese ? QString::fromUtf16(type.japanese) : Capitalize(QString::fromUtf16(type.english));
        functionTypes.push_back(entry);
    }
    functionTypeCount = functionTypes.size();

    auxiliaryVerbs.clear();
    // Ids follow the order of the default list from 1, so the five verbs get 1 to 5; reordering
    // the list would change which id a verb has.
    uint8_t id = 1;
    for (const char16_t *verb : kDefaultAuxiliaryVerbs) {
        stAuxiliaryVerb entry;
        entry.ID = id++;
        entry.text = QString::fromUtf16(verb);
        auxiliaryVerbs.push_back(entry);
    }
    auxiliaryVerbCount = auxiliaryVerbs.size();

    LoadDefaultQuantifiers(quantifiers);
}

void CDocumentData::ResetFeatureSettings()
{
    idTable = stIDTableSettings();
    titleTable = stTitleTable();
    logicView = stLogicViewSettings();
    indexView = stHierarchicalIndexSettings();
    SetDefaultGroupNames();
    fuzzwords = stFuzzwordSettings();
    testTable = stTestTableSettings();
    versionControl = stVersionControlSettings();
    workTable = stWorkTable();
    processNames = stProcessNames();

    naturalSentence = stNaturalSentenceSettings();
    if (kNotationLanguage != 0)
        LoadJapaneseSentencePhrases(naturalSentence);
    else
        LoadEnglishSentencePhrases(naturalSentence);
    // Set after the phrases are loaded, so this value stands whatever the loader put there.
    naturalSentence.Language = kNotationLanguage;

    printSettings = stPrintSettings();
    headerIO = stHeaderIOSettings();
    decisionTable = stTableMakerSettings();
    decisionTableFormat = stDecisionTableFormat();
    vocabularyPaths = stVocabularyPaths();
    testSpecification = stTableMakerSettings();
    similar = stSimilarNameSettings();
    similarGlobal = stSimilarNameSettings();
    fileNames = stTraceFileNames();
    exportExplanations = stContentExportSettings();
    // Fields that differ from their struct's own defaults are set after the struct is replaced;
    // the other way round the replacement would wipe them.
    exportExplanations.Domain = kExplanationExportRange;
    rtfExport = stRtfExportSettings();
    MaximumNumberOfTabs = kDefaultMaximumNumberOfTabs;
    AutoSaveOnOff = 1;
    AutoSaveInterval = kDefaultAutoSaveInterval;
    FuncHeaderFormHeight = kDefaultFuncHeaderFormHeight;

    particles = stParticleSettings();
    particles.Language = kNotationLanguage;
    LoadDefaultParticleWords(particles, kNotationLanguage);

    environment.ResetToDefaults();
    sttCss = stSttCssSettings();
    smdlTables = stSmdlTableSet();
    specSettings = stSpecSettings();
}

void CDocumentData::SetDefaultGroupNames()
{
    // Each group first gets a numbered name in both languages, counted from 1 although the index
    // starts at 0.
    for (int i = 0; i < stTivraNames::kGroupCount; ++i) {
        tivraNames.GroupName[i] = QStringLiteral("グループ%1").arg(i + 1);
        tivraNames.GroupNameE[i] = Capitalize(QStringLiteral("group %1").arg(i + 1));
    }
    // Overwrites the first four Japanese names only: GroupName[0] changes from グループ1 to 検討途中,
    // while GroupNameE[0] keeps its numbered name. This needs kGroupCount to be at least 4.
    for (size_t i = 0; i < std::size(kDefaultGroupNames); ++i)
        tivraNames.GroupName[i] = QString::fromUtf16(kDefaultGroupNames[i]);
    for (int i = 0; i < stTivraNames::kAttributeCount; ++i) {
        const stTivraAttributeLook &look = TivraAttributeDefaults[i];
        // Both names are stored whatever language the catalogue is set to; colour, shape and group
        // come from the row of the defaults table with the same index.
        tivraNames.attributes[i] = {GetDefaultTivraAttributeNameIn(i, kLanguageJapanese),
                                    GetDefaultTivraAttributeNameIn(i, kLanguageEnglish), look.ColorNo,
                                    look.Shape, look.GroupNo};
    }
}

stMemberEntry *CDocumentData::FindMember(const QString &name)
{
    // The match is exact and case-sensitive, and the first entry wins. The result points into
    // memberNames, so do not keep it across a change to that list.
    const auto found = std::find_if(memberNames.begin(), memberNames.end(),
                                    [&name](const stMemberEntry &entry) { return entry.name == name; });
    return found == memberNames.end() ? nullptr : &*found;
}

stStateEntry *CDocumentData::FindMemberState(const QString &memberName, const QString &stateName)
{
    // States are looked up inside one member, so two members may each have a state of the same
    // name.
    stMemberEntry *member = FindMember(memberName);
    if (!member)
        return nullptr;
    const auto found =
        std::find_if(member->states.begin(), member->states.end(),
                     [&stateName](const stStateEntry &state) { return state.name == stateName; });
    return found == member->states.end() ? nullptr : &*found;
}

void CDocumentData::RegisterMemberName(const QString &name)
{
    CCoreServices *services = CCoreServices::Instance();
    // Without services nothing is registered at all, not even the name.
    if (name.isEmpty() || !services)
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    services->ClearResults();
    // A known name is only reported, yet the scan below still runs, so registering it again picks
    // up states written since the last time.
    if (FindMember(name)) {
        services->AddResultLine(catalog.MemberNameAlreadyRegistered(name), 0, 0);
    } else {
        services->AddResultLine(catalog.MemberNameRegistered(name), 0, 0);
        // The name must be in the list before the scan, because RegisterStatesFromFunction looks
        // the member up to add states to it.
        memberNames.push_back({name, QString(), {}});
        services->SetDocumentModified();
    }
    int count = 0;
    for (auto &[id, function] : functionHolder.Functions())
        count += RegisterStatesFromFunction(name, function);
    services->AddResultLine(
        FillPlaceholders(catalog.StateNamesRegisteredCount(), QStringList{QString::number(count)}), 0, 0);
}

int CDocumentData::RegisterStatesFromFunction(const QString &memberName, const CZupFunction &function)
{
    constexpr int kMemberPart = 0;
    constexpr int kStatePart = 2;
    // Relies on its caller: the services must be there and memberName must be registered, since
    // neither pointer is checked below. RegisterMemberName sees to both.
    CCoreServices *services = CCoreServices::Instance();
    const QString pattern = GetMessageCatalog().StateNameRegisteredAtLine();
    int count = 0;
    for (qsizetype index = 0; index < function.Lines.size(); ++index) {
        const stLogicLine &line = function.Lines[index];
        if (!IsConditionOrAction(line.ConstNo) || line.Parts[kMemberPart].Text != memberName)
            continue;
        const QString &state = line.Parts[kStatePart].Text;
        // A line without a state names no state to register.
        if (state.isEmpty() || FindMemberState(memberName, state))
            continue;
        // Adding the state at once lets FindMemberState skip later repeats, in this function and
        // the next ones: lines with the states A, B, A add two entries and count 2.
        FindMember(memberName)->states.push_back({state, QString()});
        const QString text =
            FillPlaceholders(pattern, QStringList{function.GetLabel(), QString::number(index + 1), state});
        // The message shows the line number from 1, while the jump value passed along is the index
        // from 0.
        services->AddResultLine(text, function.InternalID, index);
        services->SetDocumentModified();
        ++count;
    }
    return count;
}

void CDocumentData::MergeMemberNames(const std::vector<stMemberEntry> &entries)
{
    for (const stMemberEntry &entry : entries) {
        stMemberEntry *member = FindMember(entry.name);
        if (!member) {
            // A new member is taken over whole, with its states. If the same name comes again
            // later in entries, it is merged into this one.
            memberNames.push_back(entry);
            continue;
        }
        // What the document already says wins; an incoming explanation only fills an empty one. A
        // member explained as "x" keeps "x" when the entry says "y".
        if (member->explanation.isEmpty())
            member->explanation = entry.explanation;
        for (const stStateEntry &state : entry.states) {
            stStateEntry *existing = FindMemberState(entry.name, state.name);
            if (!existing) {
                // Only the member's own states grow here, not memberNames, so the member pointer
                // stays good through the loop.
                member->states.push_back(state);
                continue;
            }
            if (existing->explanation.isEmpty())
                existing->explanation = state.explanation;
        }
    }
}

const stAuxiliaryVerb *CDocumentData::FindAuxiliaryVerb(const QString &text) const
{
    // Empty text finds nothing, even if an entry with empty text were in the list.
    if (text.isEmpty())
        return nullptr;
    const auto found = std::find_if(auxiliaryVerbs.begin(), auxiliaryVerbs.end(),
                                    [&text](const stAuxiliaryVerb &verb) { return verb.text == text; });
    return found == auxiliaryVerbs.end() ? nullptr : &*found;
}

stFunctionType &CDocumentData::GetFunctionAttribute(uint8_t id, stFunctionType &out) const
{
    // Reset first, so id 0 or an unknown id gives a default entry and not what the caller had in
    // out. The returned reference is out itself, a copy, so changing it does not alter the table.
    out = stFunctionType();
    if (id == 0)
        return out;
    const auto found = std::find_if(functionTypes.begin(), functionTypes.end(),
                                    [id](const stFunctionType &type) { return type.ID == id; });
    if (found != functionTypes.end())
        out = *found;
    return out;
}

void CDocumentData::ApplyFormatToName(const QString &name, const stCharFormat &format)
{
    constexpr int kFirstPart = 0;
    constexpr int kThirdPart = 2;
    // The whole text of the part must equal the name; a part that merely contains it keeps its
    // format. An empty name would match empty parts. Neither the modified flag nor the views are
    // touched, so that is left to the caller.
    auto apply = [&](stLinePart &part) {
        if (part.Text == name)
            part.Format = format;
    };
    for (auto &[id, function] : functionHolder.Functions()) {
        for (stLogicLine &line : function.Lines) {
            if (IsConditionOrAction(line.ConstNo)) {
                apply(line.Parts[kFirstPart]);
                apply(line.Parts[kThirdPart]);
            } else if (line.ConstNo == LineKind::Switch || line.ConstNo == LineKind::Case) {
                // Of these two kinds only the first part is compared; a name in their third part
                // keeps its format.
                apply(line.Parts[kFirstPart]);
            }
        }
    }
}

CDocumentData &GetDocumentData()
{
    // CCoreServices::Instance makes the same check, so a bound thread gets its document and its
    // services from one binding.
    if (CDocumentData *bound = CThreadDocumentScope::Current().data)
        return *bound;
    // Built on the first call from a thread without a binding. The language makes that
    // construction thread-safe, but not later use of the shared document.
    static CDocumentData data;
    return data;
}
