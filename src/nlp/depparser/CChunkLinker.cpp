#include "nlp/depparser/CChunkLinker.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Nouns that close a subordinate clause: "押した場合、", "開いているとき、", "受信した後、".
constexpr std::string_view kClauseNouns[] = {"場合", "とき", "時",   "際",   "後",  "前",
                                             "ため", "間",   "うち", "以降", "以後"};
// Particles after a predicate that make its clause a condition, a time or a cause.
constexpr std::string_view kConditionParticles[] = {"ば",   "と",   "ので", "から",
                                                    "ても", "でも", "なら", "のに"};
// The particles of a chained predicate: "読んで", "鳴らして".
constexpr std::string_view kChainParticles[] = {"て", "で"};
// Particles that join two nouns of a list: "温度と湿度", "電圧や電流", "AかB".
constexpr std::string_view kCoordinators[] = {"と", "や", "か", "とか"};
// Conjunctions that join two nouns or two clauses: "温度及び湿度", "高く、かつ低い".
constexpr std::string_view kCoordinatingConjunctions[] = {"及び", "および", "又は", "または", "若しくは",
                                                          "もしくは", "並びに", "ならびに", "かつ", "且つ",
                                                          "あるいは", "或いは"};
// Particles of a subject or a comparison, which an adjective before its noun can take too.
constexpr std::string_view kSubjectParticles[] = {"が", "は", "も", "より", "の"};

template <size_t N> bool IsOneOf(std::string_view word, const std::string_view (&words)[N])
{
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool IsAttributive(const stParsedToken &token)
{
    const std::string &form = token.Field(stParsedToken::kConjugation);
    return form == "基本形" || form.starts_with("体言接続");
}

bool IsListMark(const stParsedToken &token)
{
    return token.IsComma() || token.surface == "・" || token.surface == "･";
}

} // namespace

CChunkLinker::CChunkLinker(const std::vector<stParsedToken> &tokens, const std::vector<stParsedChunk> &chunks)
    : m_tokens(tokens), m_chunks(chunks), m_last(chunks.empty() ? 0 : chunks.size() - 1)
{
    for (size_t n = 0; n < m_chunks.size(); ++n)
        m_roles.push_back(ReadRole(n));
    m_nextNoun = NextWhere([this](size_t m) { return StartsWithNoun(m); });
    m_nextMain = NextWhere([this](size_t m) { return IsMainPredicate(m); });
    for (Reach reach : {Reach::AnyPredicate, Reach::NotAdjectiveBeforeNoun, Reach::Verb})
        m_nextReach[size_t(reach)] = NextWhere([this, reach](size_t m) { return Reaches(reach, m); });
    m_nextClosedClause = NextWhere([this](size_t m) { return IsClosedByNounClause(m); });
    m_nextChainTarget = NextWhere([this](size_t m) { return IsChainTarget(m); });
    m_nextClauseVerb = NextWhere([this](size_t m) {
        return Holds(m, "動詞") && (m_roles[m] != Role::Chain || EndsWithComma(m));
    });
}

long CChunkLinker::Link(size_t n) const
{
    if (n >= m_last)
        return -1;
    switch (m_roles[n]) {
    case Role::Adnominal:
        return long(m_nextNoun[n + 1]);
    case Role::Relative:
    case Role::ListItem:
        return long(n + 1);
    case Role::ItemBeforeConjunction:
        return long(n + 2);
    case Role::Conjunction:
        return n > 0 && m_roles[n - 1] == Role::ItemBeforeConjunction
                   ? long(n + 1)
                   : long(m_nextReach[size_t(Reach::AnyPredicate)][n + 1]);
    case Role::Condition:
        return long(m_nextMain[n + 1]);
    case Role::Chain:
        return long(m_nextChainTarget[n + 1]);
    case Role::Topic:
        return long(m_last);
    case Role::Complement:
        break;
    }
    return ComplementHead(n);
}

// The chunk after n of a kind, for every n; the last chunk where none follows.
template <typename Test> std::vector<size_t> CChunkLinker::NextWhere(Test test) const
{
    std::vector<size_t> next(m_chunks.size(), m_last);
    for (size_t m = m_last; m-- > 0;)
        next[m] = test(m) ? m : next[m + 1];
    return next;
}

const stParsedToken *CChunkLinker::LastWord(size_t n) const
{
    for (size_t k = m_chunks[n].tokens.size(); k-- > 0;) {
        const stParsedToken &token = Token(n, k);
        if (!token.IsSymbol() && !token.IsParticle())
            return &token;
    }
    return nullptr;
}

bool CChunkLinker::Holds(size_t n, std::string_view pos) const
{
    return std::any_of(m_chunks[n].tokens.begin(), m_chunks[n].tokens.end(),
                       [&](size_t index) { return m_tokens[index].IsPos(pos); });
}

bool CChunkLinker::HoldsPredicate(size_t n) const
{
    return Holds(n, "動詞") || Holds(n, "形容詞") || Holds(n, "助動詞");
}

bool CChunkLinker::HoldsNumber(size_t n) const
{
    return std::any_of(m_chunks[n].tokens.begin(), m_chunks[n].tokens.end(), [&](size_t index) {
        return m_tokens[index].IsPos("名詞") && m_tokens[index].Field(stParsedToken::kSubcategory) == "数";
    });
}

bool CChunkLinker::StartsWithNoun(size_t n) const
{
    for (size_t k = 0; k < m_chunks[n].tokens.size(); ++k) {
        const stParsedToken &token = Token(n, k);
        if (!token.IsPos("接頭詞") && !token.IsSymbol())
            return token.IsPos("名詞");
    }
    return false;
}

bool CChunkLinker::EndsWithComma(size_t n) const
{
    return m_tokens[m_chunks[n].tokens.back()].IsComma();
}

bool CChunkLinker::EndsWithListMark(size_t n) const
{
    return IsListMark(m_tokens[m_chunks[n].tokens.back()]);
}

// Nouns only, but for a coordinating particle at the end: "温度、", "赤・", "温度と".
bool CChunkLinker::IsBareNoun(size_t n) const
{
    const stParsedChunk &chunk = m_chunks[n];
    for (size_t index : chunk.tokens) {
        const stParsedToken &token = m_tokens[index];
        if (token.IsSymbol() || token.IsPos("名詞") || token.IsPos("接頭詞"))
            continue;
        if (index != chunk.func || !token.IsParticle() || !IsOneOf(token.surface, kCoordinators))
            return false;
    }
    return true;
}

bool CChunkLinker::IsClauseNoun(size_t n) const
{
    const stParsedToken *word = LastWord(n);
    if (!word || !word->IsPos("名詞") || !IsOneOf(word->Field(stParsedToken::kBaseForm), kClauseNouns))
        return false;
    const std::string &func = Func(n).surface;
    return !Func(n).IsParticle() || (func != "の" && func != "を" && func != "が");
}

// "場合、" of "価格以上の場合、": the noun before "の" is the predicate of that clause.
bool CChunkLinker::IsClosedByNounClause(size_t n) const
{
    return n > 0 && m_roles[n - 1] == Role::Adnominal && IsClauseNoun(n) && !HoldsPredicate(n);
}

bool CChunkLinker::IsMainPredicate(size_t n) const
{
    return m_roles[n] == Role::Chain || (m_roles[n] == Role::Complement && Func(n).IsPredicate());
}

// A chained predicate goes on to the next predicate, but past a relative clause on an
// ordinary noun ("鳴らし、記録したデータを送信する"); "高く、湿度が低い場合" joins the clause of "場合".
bool CChunkLinker::IsChainTarget(size_t n) const
{
    return HoldsPredicate(n) && (m_roles[n] != Role::Relative || IsClauseNoun(n + 1));
}

// "印刷中、": a noun of a state in progress before a comma sets the situation of the clause.
bool CChunkLinker::IsSituation(size_t n) const
{
    const stParsedToken *word = LastWord(n);
    return word && EndsWithComma(n) && word->IsPos("名詞") && word->Field(stParsedToken::kSubcategory) == "接尾" &&
           word->surface == "中";
}

bool CChunkLinker::Reaches(Reach reach, size_t n) const
{
    switch (reach) {
    case Reach::AnyPredicate:
        return HoldsPredicate(n);
    case Reach::NotAdjectiveBeforeNoun:
        return HoldsPredicate(n) && (m_roles[n] != Role::Relative || Holds(n, "動詞"));
    case Reach::Verb:
        return Holds(n, "動詞");
    }
    return false;
}

CChunkLinker::Role CChunkLinker::ReadRole(size_t n) const
{
    const stParsedToken &func = Func(n);
    if ((func.IsParticle() && func.surface == "の" && func.Field(stParsedToken::kSubcategory) == "連体化") ||
        Token(n, 0).IsPos("連体詞"))
        return Role::Adnominal;
    if (IsCoordinatingConjunction(n))
        return Role::Conjunction;
    if (IsClauseNoun(n) || IsSituation(n))
        return Role::Condition;
    if (HoldsPredicate(n))
        return ReadPredicateRole(n);
    if (IsListItem(n))
        return Role::ListItem;
    if (n + 2 <= m_last && IsBareNoun(n) && IsCoordinatingConjunction(n + 1) && StartsWithNoun(n + 2))
        return Role::ItemBeforeConjunction;
    if (func.IsParticle() && func.surface == "は" && StartsWithNoun(n) && m_chunks[n].func > 0 &&
        m_tokens[m_chunks[n].func - 1].IsPos("名詞"))
        return Role::Topic;
    return Role::Complement;
}

CChunkLinker::Role CChunkLinker::ReadPredicateRole(size_t n) const
{
    const stParsedToken &func = Func(n);
    const bool comma = EndsWithComma(n);
    if (func.IsParticle()) {
        // "鳴らしてから、": an action after which the next one comes.
        if (func.surface == "から" && m_chunks[n].func > 0 && m_tokens[m_chunks[n].func - 1].IsParticle() &&
            IsOneOf(m_tokens[m_chunks[n].func - 1].surface, kChainParticles))
            return Role::Chain;
        if (func.Field(stParsedToken::kSubcategory) != "接続助詞")
            return Role::Complement;
        return IsOneOf(func.surface, kConditionParticles) ? Role::Condition : Role::Chain;
    }
    if (!func.IsPredicate())
        return Role::Complement;
    if (IsAttributive(func) && !comma && n < m_last && StartsWithNoun(n + 1))
        return Role::Relative;
    const std::string &form = func.Field(stParsedToken::kConjugation);
    if (form == "仮定形")
        return Role::Condition;
    return comma || form.starts_with("連用") ? Role::Chain : Role::Complement;
}

// A number joins a list of numbers only: "1番、2番の" but not "3秒以上、ボタンを".
bool CChunkLinker::IsListItem(size_t n) const
{
    if (n >= m_last || !IsBareNoun(n) || !StartsWithNoun(n + 1))
        return false;
    const bool coordinated = EndsWithListMark(n) || Func(n).IsParticle();
    return coordinated && (!HoldsNumber(n) || HoldsNumber(n + 1));
}

bool CChunkLinker::IsCoordinatingConjunction(size_t n) const
{
    const stParsedToken *word = LastWord(n);
    return word && word->IsPos("接続詞") && IsOneOf(word->surface, kCoordinatingConjunctions);
}

long CChunkLinker::ComplementHead(size_t n) const
{
    const std::string &particle = Func(n).IsParticle() ? Func(n).surface : std::string();
    const Reach reach = particle == "を"                       ? Reach::Verb
                        : IsOneOf(particle, kSubjectParticles) ? Reach::AnyPredicate
                                                               : Reach::NotAdjectiveBeforeNoun;
    // An object set off by a comma belongs to the predicate that ends the clause, past a
    // predicate in its "て" form: "出力を、室温に応じて調整する".
    const bool setOff = reach == Reach::Verb && EndsWithComma(n);
    const size_t predicate = setOff ? m_nextClauseVerb[n + 1] : m_nextReach[size_t(reach)][n + 1];
    const size_t closed = m_nextClosedClause[n + 1];
    return long(closed < predicate ? closed - 1 : predicate);
}
