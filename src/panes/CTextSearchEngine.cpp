#include "panes/CTextSearchEngine.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"

namespace {

enum class ScopeValue : int32_t { MemberNames = 0, StateNames = 1, Both = 2 };

constexpr int32_t kFullAgreement = 100;

// Parts of a for line that hold member names, each followed two parts later by its state name.
constexpr int kForMemberParts[] = {0, 4, 8};
constexpr int kStateOffset = 2;

bool HasMemberInPartZero(uint8_t kind)
{
    switch (kind) {
    case LineKind::If:
    case LineKind::Do:
    case LineKind::Switch:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
    case LineKind::For:
        return true;
    default:
        return false;
    }
}

bool HasStateInPartTwo(uint8_t kind)
{
    return kind != LineKind::Switch && HasMemberInPartZero(kind);
}

} // namespace

CTextSearchEngine::CTextSearchEngine(const CDocumentData &data, CResultLineSink *sink,
                                     const std::atomic<int32_t> *stopFlag)
    : m_data(data), m_sink(sink), m_stopFlag(stopFlag)
{
}

void CTextSearchEngine::ReportSimilarNames()
{
    if (!m_sink)
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stSimilarNameSettings &settings = m_data.similar;
    m_sink->Clear();
    m_sink->AddLine(catalog.SimilarWordsStartBanner(), 0, 0);
    m_count = 0;
    const bool nothingCanMatch = settings.Agreement == kFullAgreement && settings.Complete;
    if (!nothingCanMatch) {
        const auto scope = static_cast<ScopeValue>(settings.Scope);
        if (scope == ScopeValue::MemberNames || scope == ScopeValue::Both)
            RunPass(Pass::MemberNames);
        if (scope == ScopeValue::StateNames || scope == ScopeValue::Both)
            RunPass(Pass::StateNames);
    }
    if (m_count > 0)
        m_sink->AddLine(QString(), 0, 0);
    if (m_count > settings.Show) {
        const QString limit = QString::number(stSimilarNameSettings::kShowLimit);
        m_sink->AddLine(FillPlaceholders(catalog.TooManySimilarWords(), {limit}), 0, 0);
        return;
    }
    m_sink->AddLine(FillPlaceholders(catalog.SimilarWordsEndBanner(), {QString::number(m_count)}), 0, 0);
}

void CTextSearchEngine::RunPass(Pass pass)
{
    CompareNames(pass, CollectNames(pass));
}

std::vector<CTextSearchEngine::stNameOccurrence> CTextSearchEngine::CollectNames(Pass pass) const
{
    std::vector<stNameOccurrence> names;
    const int32_t minimumLength = m_data.similar.Length;
    auto add = [&](uint64_t id, qsizetype index, const QString &name, const QString &member) {
        if (name.size() >= minimumLength)
            names.push_back({id, index, name, member});
    };
    for (const auto &[id, function] : m_data.functionHolder.Functions()) {
        QString switchMember;
        for (qsizetype index = 0; index < function.Lines.size(); ++index) {
            const stLogicLine &line = function.Lines[index];
            const auto &parts = line.Parts;
            if (line.ConstNo == LineKind::Switch)
                switchMember = parts[0].Text;
            if (pass == Pass::MemberNames) {
                if (HasMemberInPartZero(line.ConstNo))
                    add(id, index, parts[0].Text, QString());
                if (line.ConstNo == LineKind::For) {
                    add(id, index, parts[kForMemberParts[1]].Text, QString());
                    add(id, index, parts[kForMemberParts[2]].Text, QString());
                }
                continue;
            }
            if (line.ConstNo == LineKind::Case)
                add(id, index, parts[0].Text, switchMember);
            if (HasStateInPartTwo(line.ConstNo))
                add(id, index, parts[kStateOffset].Text, parts[0].Text);
            if (line.ConstNo == LineKind::For) {
                for (int member : {kForMemberParts[1], kForMemberParts[2]})
                    add(id, index, parts[member + kStateOffset].Text, parts[member].Text);
            }
        }
    }
    return names;
}

void CTextSearchEngine::CompareNames(Pass pass, const std::vector<stNameOccurrence> &names)
{
    const stSimilarNameSettings &settings = m_data.similar;
    for (size_t i = 0; i < names.size(); ++i) {
        if (StopRequested())
            return;
        const stNameOccurrence &first = names[i];
        if (first.name.size() < settings.Length)
            continue;
        bool listed = false;
        for (size_t j = i + 1; j < names.size(); ++j) {
            if (m_count > settings.Show)
                return;
            const stNameOccurrence &other = names[j];
            if (pass == Pass::StateNames && other.member != first.member)
                continue;
            if (other.name.size() < settings.Length || !AreSimilar(first.name, other.name))
                continue;
            ++m_count;
            if (!listed) {
                m_sink->AddLine(QString(), 0, 0);
                AddNameLine(pass, true, first);
                listed = true;
            }
            AddNameLine(pass, false, other);
        }
    }
}

bool CTextSearchEngine::AreSimilar(const QString &a, const QString &b) const
{
    const stSimilarNameSettings &settings = m_data.similar;
    if (settings.Complete && a == b)
        return false;
    return int64_t(ComputeTextSimilarity(a, b)) >= settings.Agreement;
}

void CTextSearchEngine::AddNameLine(Pass pass, bool first, const stNameOccurrence &occurrence)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const CZupFunction *function = m_data.functionHolder.FindById(occurrence.functionId);
    const QString label = function ? function->GetLabel() : QString();
    const QString line = QString::number(occurrence.lineIndex + 1);
    QString text;
    if (pass == Pass::MemberNames) {
        const QString pattern = first ? catalog.SimilarMemberNameAnd() : catalog.MemberNamesAreSimilar();
        text = FillPlaceholders(pattern, {occurrence.name, label, line});
    } else {
        const QString pattern =
            first ? catalog.SimilarMemberStateNameAnd() : catalog.SameMemberStateNamesAreSimilar();
        text = FillPlaceholders(pattern, {occurrence.member, occurrence.name, label, line});
    }
    m_sink->AddLine(text, occurrence.functionId, occurrence.lineIndex);
}

bool CTextSearchEngine::StopRequested() const
{
    return m_stopFlag && m_stopFlag->load(std::memory_order_relaxed) == kStop;
}
