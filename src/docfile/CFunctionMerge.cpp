#include "docfile/CFunctionMerge.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/FunctionHolderElement.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"
#include "model/IndexItemPlacement.h"
#include "model/TextUtilities.h"
#include "model/TreeLimits.h"

#include <pugixml.hpp>

namespace {

enum class Synchronisation : int32_t { Never = 0, Synchronous = 2 };

void AddResultLine(const QString &text, uint64_t functionId = 0)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddResultLine(text, functionId, 0);
}

} // namespace

CFunctionMerge::CFunctionMerge(CDocumentData &data, CFunctionHolder &source) : m_data(data), m_source(source)
{
}

CZupFunction *CFunctionMerge::Merge(CZupFunction &chosen)
{
    std::set<CZupFunction *> sources;
    CollectReachableFunctions(&chosen, sources, &m_source);
    // A document past the limit could no longer be saved: such a merge is refused whole.
    if (m_data.functionHolder.Functions().size() + sources.size() > TreeLimits::UnitFunctions) {
        ShowErrorBox(TreeLimitMessage(TreeLimit::UnitFunctions));
        return nullptr;
    }
    const CMessageCatalog &catalog = GetMessageCatalog();
    CCoreServices *services = CCoreServices::Instance();
    if (services) {
        services->ShowResults();
        services->ClearResults();
    }
    AddResultLine(catalog.CombineFunctionsStartBanner());
    MergeFunctions(sources);
    AllowDuplicateNamesWhenNeeded();
    StopSynchronisingWhenNeeded();
    MarkDocumentModified();
    ValidateAttributes();
    CFunctionHolder &holder = m_data.functionHolder;
    holder.RefreshAuxiliaryVerbIds();
    // The copies keep the names and indentation their file stored, or none.
    RefreshLineState(holder, m_data.constructionTable, m_data.quantifiers);
    holder.Update();
    holder.UpdateViews();
    AddResultLine(catalog.CombineFunctionsEndBanner());
    return m_copies.at(&chosen);
}

void CFunctionMerge::MergeFunctions(const std::set<CZupFunction *> &sources)
{
    m_copies.clear();
    for (CZupFunction *source : sources) {
        CZupFunction *copy = m_data.functionHolder.CreateRawFunction(source->Name);
        m_copies.emplace(source, copy);
        CopyFunctionForMerge(*source, *copy);
    }
    for (const auto &[source, copy] : m_copies) {
        ReaimChildren(*copy);
        ReaimFnLines(*copy);
    }
    ReportCopies();
}

void CFunctionMerge::ReaimChildren(CZupFunction &copy) const
{
    // Every child of a merged unit function is merged too; a child without a
    // copy would point into the other file's holder, which the merge does not outlive.
    QList<CZupFunction *> children;
    for (CZupFunction *child : std::as_const(copy.Children)) {
        const auto found = m_copies.find(child);
        if (found != m_copies.end())
            children.append(found->second);
    }
    copy.Children = children;
}

void CFunctionMerge::ReaimFnLines(CZupFunction &copy) const
{
    for (stLogicLine &line : copy.Lines) {
        if (line.ConstNo != LineKind::Fn)
            continue;
        const auto found = m_copies.find(m_source.FindById(line.FunctionDescriptor));
        if (found != m_copies.end())
            line.FunctionDescriptor = found->second->InternalID;
    }
}

void CFunctionMerge::ReportCopies() const
{
    // The copies are all unplaced and alike in outline order; they are listed
    // in the order of their sources in the other file.
    const QString pattern = GetMessageCatalog().AddFunctionNamed();
    for (const CZupFunction *source : FunctionsInOutlineOrder(m_source)) {
        const auto found = m_copies.find(source);
        if (found != m_copies.end())
            AddResultLine(FillPlaceholders(pattern, {found->second->Name}), found->second->InternalID);
    }
}

void CFunctionMerge::AllowDuplicateNamesWhenNeeded()
{
    stEnvironmentSettings &environment = m_data.environment;
    QString name;
    if (environment.EnableDuplicateFunctionName != 0 || !m_data.functionHolder.FindDuplicateName(name))
        return;
    environment.EnableDuplicateFunctionName = 1;
    AddResultLine(GetMessageCatalog().SettingOffDuplicateFunctionNames(name));
}

void CFunctionMerge::StopSynchronisingWhenNeeded()
{
    stEnvironmentSettings &environment = m_data.environment;
    if (environment.SynchronizeFn != int32_t(Synchronisation::Synchronous))
        return;
    for (const auto &[id, function] : m_data.functionHolder.Functions()) {
        if (!function.ChildrenMatchFnLines(&m_data.functionHolder)) {
            environment.SynchronizeFn = int32_t(Synchronisation::Never);
            AddResultLine(GetMessageCatalog().SettingBecomesNeverSynchronize());
            return;
        }
    }
}

void CFunctionMerge::ValidateAttributes()
{
    for (auto &[id, function] : m_data.functionHolder.Functions())
        function.ValidateAttribute();
}

bool ReadSourceDocument(const QByteArray &text, CFunctionHolder &holder, CDocumentData &data,
                        const QString &path)
{
    pugi::xml_document document;
    if (!document.load_buffer(text.constData(), size_t(text.size()), CXmlSerializer::kParseOptions,
                              pugi::encoding_utf8))
        return false;
    const pugi::xml_node root = FindFirstDescendant(document, "Zup");
    if (!root)
        return false;
    // The document that opening the file shows: right after a new version was stored,
    // that version, as the file then holds no working document of its own.
    const pugi::xml_node working = CXmlSerializer::ChooseSourceDocument(root);
    if (!working)
        return false;
    const pugi::xml_node holderElement = FindFirstDescendant(working, "FunctionHolder");
    if (!holderElement) {
        ShowErrorBox(GetMessageCatalog().CannotCombineOldFormat());
        return false;
    }
    // Refused before a single record is built, as at open.
    if (const QString refusal = TreeLimitMessage(ExceededTreeLimitOfFunctionHolder(holderElement));
        !refusal.isEmpty()) {
        ShowErrorBox(refusal);
        return false;
    }
    CXmlSerializer serializer(data);
    if (const stFunctionIdFault fault = ReadFunctionHolder(serializer, holderElement, holder)) {
        ShowErrorBox(FunctionIdFaultMessage(fault));
        return false;
    }
    if (const QString refusal = LogicLengthRefusal(holder, path); !refusal.isEmpty()) {
        ShowErrorBox(refusal);
        return false;
    }
    if (const QString refusal = LogicNestingRefusal(holder); !refusal.isEmpty()) {
        ShowErrorBox(refusal);
        return false;
    }
    // The functions join this document: its own tables give their lines their derived state.
    RefreshLineState(holder, data.constructionTable, data.quantifiers);
    holder.RecomputeOutline();
    return true;
}

void CopyFunctionForMerge(const CZupFunction &source, CZupFunction &target)
{
    CopyFunctionForIsolation(source, target);
    target.UniqueLabel.clear();
    target.CodeSymbol = source.CodeSymbol;
}
