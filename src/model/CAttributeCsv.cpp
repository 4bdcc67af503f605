/*
 * Exports, imports and lists the attributes of unit functions as a table with a column for each
 * definition and a row for each function, where a mark shows which definition applies. Import
 * first validates the records, which also fills m_symbols and m_explanations, and then applies
 * them. Definitions are merged before the rows are read, because a row's mark is resolved through
 * the merged definitions. Functions refer to a definition by its key in WorkNum.TypeNo, with 0 for
 * none. Progress goes to the results through the core services and is dropped when there are none.
 */
#include "model/CAttributeCsv.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CExchangeRowMatcher.h"
#include "model/CsvUtilities.h"
#include "model/ExchangeCsv.h"
#include "model/TextUtilities.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kMaxDefinitions = 16;
constexpr int kMaxSymbolLength = stFunctionType::kMarkCapacity;
constexpr int kMaxImportedExplanation = 64;
// Counted from 0: identity, title, an empty line, symbols, explanations and column headings come
// first. BuildExport must keep this order, as Validate reads the rows by index.
constexpr int kFirstDataLine = 6;
// The cells before it hold the outline label and the function name.
constexpr int kFirstMarkCell = 2;
constexpr int kListJumpValue = -1;
const QString kMark = QStringLiteral("○");

void Log(const QString &text, uint64_t functionId = 0, int64_t value = 0)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddResultLine(text, functionId, value);
}

// The result is always false, so that a failed check can warn and leave Validate in one statement.
bool Warn(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
    return false;
}

// Without core services nobody can be asked, which counts as no.
bool AskYes(const QString &text)
{
    CCoreServices *services = CCoreServices::Instance();
    return services && services->MessageBox(text, CCoreServices::Icon::Question,
                                            CCoreServices::Buttons::YesNo) == CCoreServices::Answer::Yes;
}

QString ListTitleIn(int language)
{
    // A catalog object of its own, so that setting the language here leaves the one in use as it
    // is.
    CMessageCatalog catalog = GetMessageCatalog();
    catalog.SetLanguage(language);
    return catalog.ListOfFunctionAttributes();
}

const stFunctionType *FindBySymbol(const std::vector<stFunctionType> &types, const QString &symbol)
{
    const auto found = std::find_if(types.begin(), types.end(),
                                    [&symbol](const stFunctionType &type) { return type.mark == symbol; });
    return found == types.end() ? nullptr : &*found;
}

uint8_t SmallestFreeKey(const std::vector<stFunctionType> &types)
{
    std::set<int> used;
    for (const stFunctionType &type : types)
        used.insert(type.ID);
    // Keys start at 1 because 0 means no attribute. With 1, 2 and 4 in use the result is 3. The
    // limit on definitions that Validate enforces keeps a new key within uint8_t.
    int key = 1;
    while (used.contains(key))
        ++key;
    return uint8_t(key);
}

QString FunctionLine(const CZupFunction &function)
{
    return FillPlaceholders(QStringLiteral("    %s [%s]"), {function.GetLabel(), function.Name});
}

} // namespace

std::vector<CZupFunction *> FunctionsInOutlineOrder(CDocumentData &data)
{
    std::vector<CZupFunction *> functions;
    for (auto &[id, function] : data.functionHolder.Functions())
        functions.push_back(&function);
    // Functions of equal rank keep the order of the holder, so repeated exports list them alike.
    std::stable_sort(functions.begin(), functions.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    return functions;
}

CAttributeCsv::CAttributeCsv(CDocumentData &data) : m_data(data) {}

void CAttributeCsv::BuildExport(CCp932CsvWriter &out)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    out.AddRow(DocumentIdentityCells(m_data));
    out.AddRow({catalog.ListOfFunctionAttributes()});
    out.AddEmptyLine();
    QStringList symbols{QString(), catalog.SymbolAttribute()};
    QStringList explanations{QString(), catalog.ExplanationAttribute()};
    for (const stFunctionType &type : m_data.functionTypes) {
        symbols.append(type.mark);
        explanations.append(type.Details);
    }
    out.AddRow(symbols);
    out.AddRow(explanations);
    out.AddRow({catalog.OutlineNumber(), catalog.FunctionName()});
    for (const CZupFunction *function : FunctionsInOutlineOrder(m_data)) {
        QStringList row{function->Name};
        // The mark goes under the definition whose key the function holds; the other cells stay
        // empty. A function with key 0 gets a row without a mark unless a definition has that key.
        for (const stFunctionType &type : m_data.functionTypes)
            row.append(function->WorkNum.TypeNo == type.ID ? kMark : QString());
        out.AddLabelledRow(function->GetLabel(), row);
    }
}

bool CAttributeCsv::Import(const QList<QStringList> &records)
{
    // The document is not touched until every check has passed, so a refused file leaves no
    // partial import.
    if (!Validate(records))
        return false;
    Apply(records);
    return true;
}

bool CAttributeCsv::Validate(const QList<QStringList> &records)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The explanations at index 4 are the last row read without a further check, so five records
    // are enough. A file without function rows passes.
    if (records.size() < kFirstDataLine - 1)
        return Warn(catalog.BadFormat());
    // The symbols, explanations and file name as the document writes them, where CP932 read them back
    // otherwise.
    stCp932Forms forms;
    AddCp932Form(forms, DocumentFileName());
    for (const stFunctionType &type : m_data.functionTypes) {
        AddCp932Form(forms, type.mark);
        AddCp932Form(forms, type.Details);
    }
    const auto documentForms = [&forms](QStringList texts) {
        for (QString &text : texts)
            text = DocumentForm(forms, text);
        return texts;
    };
    if (DocumentForm(forms, records[0].value(0)) != DocumentFileName() &&
        !AskYes(catalog.AttributeListFromOtherDocument()))
        return false;
    // A file written under the other user-interface language is the same list.
    const QString title = records[1].value(0);
    if (title != ListTitleIn(kLanguageJapanese) && title != ListTitleIn(kLanguageEnglish) &&
        title != catalog.ListOfFunctionAttributes())
        return Warn(catalog.IncorrectFunctionAttributeFile());
    const QStringList symbols = documentForms(records[3].mid(kFirstMarkCell));
    std::set<QString> seen;
    for (const QString &symbol : symbols) {
        // A symbol identifies its column, so an empty, overlong or repeated one is refused.
        if (symbol.isEmpty() || symbol.size() > kMaxSymbolLength || !seen.insert(symbol).second)
            return Warn(catalog.BadAttributeSymbolsInFile());
    }
    const QString tooMany =
        FillPlaceholders(catalog.TooManyAttributeSymbols(), {QString::number(kMaxDefinitions)});
    if (symbols.size() > kMaxDefinitions)
        return Warn(tooMany);
    // Symbols the document already has need no new definition. With 14 definitions and 3 new
    // symbols the total is 17, over the limit of 16, and the import is refused.
    const auto added = std::count_if(symbols.begin(), symbols.end(), [this](const QString &symbol) {
        return !FindBySymbol(m_data.functionTypes, symbol);
    });
    if (qsizetype(m_data.functionTypes.size()) + added > kMaxDefinitions)
        return Warn(tooMany);
    for (qsizetype i = kFirstDataLine; i < records.size(); ++i) {
        // With three symbols a row may have up to five cells. Shorter rows are accepted.
        if (records[i].size() > kFirstMarkCell + symbols.size())
            return Warn(catalog.BadFormat());
    }
    m_symbols = symbols;
    m_explanations.clear();
    const QStringList explanations = documentForms(records[4].mid(kFirstMarkCell));
    // Driven by the symbols, so both lists get the same length and Apply can share one index. A
    // missing explanation becomes empty, and a long one is cut to 64 characters.
    for (qsizetype i = 0; i < symbols.size(); ++i)
        m_explanations.append(explanations.value(i).left(kMaxImportedExplanation));
    return true;
}

void CAttributeCsv::Apply(const QList<QStringList> &records)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    CCoreServices *services = CCoreServices::Instance();
    if (services) {
        services->ShowResults();
        services->ClearResults();
    }
    Log(catalog.ImportAttributeListStartBanner());
    const bool japanese = CMessageCatalog::IsJapanese(catalog.GetLanguage());
    Log(japanese ? QStringLiteral("--- 機能属性定義の変更 ---")
                 : QStringLiteral("--- Change definitions of function attributes ---"));
    // The merge works on a copy that is stored when it is complete. Definitions absent from the
    // file stay, and existing ones keep their keys, so the references held by functions remain
    // valid.
    std::vector<stFunctionType> types = m_data.functionTypes;
    int changedDefinitions = 0;
    int addedDefinitions = 0;
    for (qsizetype i = 0; i < m_symbols.size(); ++i) {
        const QString &symbol = m_symbols[i];
        const QString &explanation = m_explanations[i];
        auto found = std::find_if(types.begin(), types.end(),
                                  [&symbol](const stFunctionType &type) { return type.mark == symbol; });
        if (found != types.end()) {
            if (found->Details == explanation)
                continue;
            Log(FillPlaceholders(catalog.AttributeExplanationChanged(),
                                 {symbol, found->Details, explanation}));
            found->Details = explanation;
            ++changedDefinitions;
            continue;
        }
        Log(FillPlaceholders(catalog.AddFunctionAttribute(), {symbol, explanation}));
        // The free key is sought in the growing copy, which already contains the definitions added
        // before, so two new symbols cannot get the same key.
        types.push_back({SmallestFreeKey(types), symbol, explanation});
        ++addedDefinitions;
    }
    m_data.functionTypes = types;
    // The count is stored separately and must follow the vector.
    m_data.functionTypeCount = types.size();
    Log(FillPlaceholders(catalog.AttributeImportSummaryWithAdded(),
                         {QString::number(m_symbols.size()), QString::number(changedDefinitions),
                          QString::number(addedDefinitions)}));
    Log(QString());
    Log(catalog.ChangeFunctionAttributesHeading());
    int rows = 0;
    int changedFunctions = 0;
    CExchangeRowMatcher matcher(m_data.functionHolder);
    for (qsizetype i = kFirstDataLine; i < records.size(); ++i) {
        ++rows;
        const QStringList &cells = records[i];
        // A row that ends before the mark cells says nothing about the attribute and leaves the
        // function alone. A row with empty mark cells does remove it.
        if (cells.size() <= kFirstMarkCell)
            continue;
        // The matcher is given the label and the row number counted from 1.
        CZupFunction *function = matcher.Find(cells[0], int(i + 1));
        if (!function)
            continue;
        // The first mark in the row decides. A mark in cell 4 gives column 2, the third symbol; no
        // mark gives -1 - 2 = -3, which the range check below turns into no definition.
        const qsizetype column = cells.indexOf(kMark, kFirstMarkCell) - kFirstMarkCell;
        const stFunctionType *type =
            column >= 0 && column < m_symbols.size() ? FindBySymbol(types, m_symbols[column]) : nullptr;
        const uint8_t key = type ? type->ID : 0;
        if (key == function->WorkNum.TypeNo)
            continue;
        const QString symbol = type ? type->mark : QString();
        // Logged before the assignments, while the function still holds its old symbol.
        Log(FillPlaceholders(catalog.FunctionAttributeChanged(),
                             {function->GetLabel(), function->WorkNum.Type, symbol}),
            function->InternalID, kListJumpValue);
        // The stored text may be cut to TypeLength; the key beside it is what export and list
        // compare.
        function->WorkNum.Type = symbol.left(FunctionDefaults::TypeLength);
        function->WorkNum.TypeNo = key;
        ++changedFunctions;
    }
    Log(FillPlaceholders(catalog.AttributeImportSummary(),
                         {QString::number(rows), QString::number(changedFunctions)}));
    Log(catalog.ImportAttributesEndBanner());
    // An import that changed nothing does not mark the document as modified.
    if (services && changedDefinitions + addedDefinitions + changedFunctions > 0)
        services->SetDocumentModified();
}

void CAttributeCsv::List()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const std::vector<CZupFunction *> functions = FunctionsInOutlineOrder(m_data);
    if (CCoreServices *services = CCoreServices::Instance()) {
        services->ShowResults();
        services->ClearResults();
    }
    Log(catalog.FunctionAttributeListStartBanner());
    // Goes through the functions again for each key, so every group keeps the outline order, and
    // closes the group with an empty line even if nothing matched.
    const auto listKey = [&functions](uint8_t key) {
        for (const CZupFunction *function : functions) {
            if (function->WorkNum.TypeNo == key)
                Log(FunctionLine(*function), function->InternalID, kListJumpValue);
        }
        Log(QString());
    };
    for (const stFunctionType &type : m_data.functionTypes) {
        Log(FillPlaceholders(catalog.FunctionAttributeSymbolExplanation(), {type.mark, type.Details}));
        listKey(type.ID);
    }
    Log(catalog.FunctionAttributeNone());
    // Key 0 gathers the functions without an attribute.
    listKey(0);
    Log(catalog.FunctionAttributeListEndBanner());
}
