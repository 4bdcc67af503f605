/*
 * Turns the parsed chunks of a sentence into statements: conditions and predicates, each cut into
 * its texts. The chunks are linked into a tree and classified by the rule sets, then three passes
 * settle which of them head a statement, and finally a statement is built for each head. The head
 * marks are the shared state: the text functions walk the tree and leave out marked dependents, so
 * all marking must be finished before a statement is built. What the rules cannot read is kept as
 * whole text, either as a condition or as an unanalysed statement.
 */
#include "nlp/analysis/CChunkSequence.h"

#include "nlp/analysis/CAttributeChunkRules.h"
#include "nlp/analysis/CChunkRules.h"
#include "nlp/analysis/CObjectChunkRules.h"
#include "nlp/analysis/CRelationChunkRules.h"

#include <stdexcept>

namespace {

// Such a chunk carries the condition word but no object or predicate of its own, so its predicate
// must come from a dependent chunk.
bool IsPureRelation(const stAnalysedChunk &chunk)
{
    return chunk.IsRelation && !chunk.IsObject && !chunk.IsAttribute;
}

QString Subcategory(const stCaboChaToken &token)
{
    // The second of the comma-separated fields; a feature with fewer fields gives an empty text.
    return token.Feature.section(u',', 1, 1);
}

bool EndsWithComma(const stAnalysedChunk &chunk)
{
    return !chunk.Tokens.empty() && chunk.Tokens.back().PartOfSpeech == u"記号" &&
           Subcategory(chunk.Tokens.back()) == u"読点";
}

bool IsConditionNoun(const stCaboChaToken &token)
{
    return token.PartOfSpeech == u"名詞" &&
           CChunkRules::IsOneOf(token.BaseForm, {u"場合", u"時", u"とき", u"際", u"間", u"たび", u"限り"});
}

bool IsConditionalForm(const stCaboChaToken &token)
{
    // These are the forms "たら" and "なら".
    return token.PartOfSpeech == u"助動詞" && token.ConjugationForm == u"仮定形" &&
           CChunkRules::IsOneOf(token.BaseForm, {u"た", u"だ"});
}

bool IsConditionalParticle(const stCaboChaToken &token, const stCaboChaToken *before)
{
    if (token.PartOfSpeech != u"助詞" || Subcategory(token) != u"接続助詞")
        return false;
    if (token.BaseForm == u"ば")
        return true;
    // "と" needs a predicate right before it, so one that opens the chunk is not a condition.
    return token.BaseForm == u"と" && before &&
           CChunkRules::IsOneOf(before->PartOfSpeech, {u"動詞", u"形容詞", u"助動詞"});
}

} // namespace

int64_t FindConditionWord(const stCaboChaChunk &chunk)
{
    const std::vector<stCaboChaToken> &tokens = chunk.Tokens;
    // Marks and the particles that only follow the condition word ("場合は、", "たびに",
    // "場合のみ", "時にも") are passed over.
    size_t k = tokens.size();
    while (k > 0 && (tokens[k - 1].PartOfSpeech == u"記号" ||
                     (tokens[k - 1].PartOfSpeech == u"助詞" &&
                      CChunkRules::IsOneOf(tokens[k - 1].BaseForm, {u"は", u"に", u"のみ", u"も"}))))
        --k;
    // The chunk holds nothing but marks and passed-over particles.
    if (k == 0)
        return -1;
    // In 押さ, れ, た, 場合, は, "、" the walk passes the last two tokens and stops at 場合, whose id is
    // returned.
    const stCaboChaToken &word = tokens[k - 1];
    const stCaboChaToken *before = k >= 2 ? &tokens[k - 2] : nullptr;
    if (IsConditionNoun(word) || IsConditionalForm(word))
        return word.Id;
    if (!IsConditionalParticle(word, before))
        return -1;
    // "なれば", "あれば": the conditional form of the copula before "ば" belongs to the word.
    return before && IsConditionalForm(*before) ? before->Id : word.Id;
}

void ApplyChunkRules(stAnalysedChunk &chunk, const stAnalysedChunk *previous, const QString &stateNameFiller)
{
    bool hasObject = false;
    bool hasPredicate = false;
    bool isRelation = false;
    bool isReversible = false;
    stRelationTexts texts;
    // The relation rules come first, and a match ends the classification: the object and attribute
    // rules then never run and cannot overwrite these flags.
    CRelationChunkRules(stateNameFiller)
        .Apply(chunk, previous, hasObject, hasPredicate, isRelation, isReversible, texts);
    if (isRelation) {
        chunk.IsObject = hasObject;
        chunk.IsAttribute = hasPredicate;
        chunk.IsRelation = true;
        chunk.IsReversible = isReversible;
        return;
    }
    // Only the flags are kept here; the texts are worked out again when a statement is filled.
    QString first;
    QString second;
    QString third;
    QString fourth;
    bool found = false;
    CObjectChunkRules().Apply(chunk, found, first, second);
    chunk.IsObject = found;
    bool noParticle = false;
    // Both rule sets run, so a chunk can be object and attribute at once.
    CAttributeChunkRules().Apply(chunk, found, noParticle, first, second, third, fourth);
    chunk.IsAttribute = found;
    chunk.NoParticle = noParticle;
}

void CChunkSequence::Analyse(const CaboChaSentence &sentence, const QString &stateNameFiller)
{
    m_stateNameFiller = stateNameFiller;
    Chunks.clear();
    Statements.clear();
    // Leaving here also protects the later steps, which take the last chunk without asking whether
    // there is one.
    if (sentence.Unreadable || sentence.Chunks.empty()) {
        stChunkStatement statement;
        statement.Unanalysed = true;
        statement.PhraseText = sentence.UnreadableText;
        Statements.push_back(statement);
        return;
    }
    BuildChunks(sentence);
    // Links lead only to later chunks, so the last chunk is a root and the walk starts from it.
    // The order of the passes counts: written conditions come last and mark a chunk even if the
    // pass before took its mark away.
    MarkStatementHeads(Chunks.size() - 1);
    ClearIntroducingMarks();
    MarkWrittenConditions();
    BuildStatements();
}

void CChunkSequence::BuildChunks(const CaboChaSentence &sentence)
{
    const uint64_t count = sentence.Chunks.size();
    for (uint64_t i = 0; i < count; ++i) {
        stAnalysedChunk chunk;
        // Copies just the parser's part of the chunk; the classification keeps its default values.
        static_cast<stCaboChaChunk &>(chunk) = sentence.Chunks[i];
        // Only a link to a later chunk keeps the dependencies a tree, which every walk
        // over them relies on to end.
        if (chunk.Link > int64_t(i) && uint64_t(chunk.Link) < count)
            chunk.HeadIndex = uint64_t(chunk.Link);
        else
            chunk.Link = -1;
        // A chunk without a valid link keeps the default HeadIndex, which has to lie outside the
        // sentence for the test below to skip it. In a sentence of four chunks, links from chunk 2
        // to 1 or to 5 are both dropped.
        Chunks.push_back(std::move(chunk));
    }
    // Going through the chunks in order keeps each list of dependents in text order, which the
    // joined texts and the test for the last dependent rely on.
    for (uint64_t i = 0; i < count; ++i) {
        if (Chunks[i].HeadIndex < count)
            Chunks[Chunks[i].HeadIndex].Dependents.push_back(i);
    }
    for (uint64_t j = 0; j < count; ++j)
        ApplyChunkRules(Chunks[j], Previous(j), m_stateNameFiller);
}

void CChunkSequence::MarkStatementHeads(uint64_t n)
{
    // The walk goes on only through predicates and conditions. A clause below a plain object chunk
    // is not reached and stays part of that object's modifiers.
    stAnalysedChunk &chunk = Chunks[n];
    if (!chunk.IsAttribute && !chunk.IsRelation)
        return;
    // A chunk ending in "の" gets no mark, but its dependents are still visited.
    if (!chunk.NoParticle)
        chunk.IsStatementHead = true;
    const std::vector<uint64_t> dependents = chunk.Dependents;
    for (size_t k = 0; k < dependents.size(); ++k) {
        const stAnalysedChunk &d = Chunks[dependents[k]];
        // The last dependent of a pure relation holds the condition's predicate. In
        // 「ボタンが」「押された」「場合、」 with 場合 as a pure relation, 押された stays unmarked, so FillStatement can
        // find it; marked, it would become a statement of its own.
        const bool keepsPredicate = k + 1 == dependents.size() && IsPureRelation(Chunks[n]) &&
                                    (d.IsObject || d.IsAttribute) && !d.IsRelation;
        if (!keepsPredicate)
            MarkStatementHeads(dependents[k]);
    }
}

// Takes the mark from a clause that directly precedes the chunk it depends on, so that it becomes
// a modifier there: 「暗号化して」「送信する」 gives one statement with 暗号化して before its predicate, not two.
void CChunkSequence::ClearIntroducingMarks()
{
    const uint64_t count = Chunks.size();
    for (uint64_t i = 0; i < count; ++i) {
        stAnalysedChunk &chunk = Chunks[i];
        // A condition stays one right before its verb (「押された場合、停止する」), and so
        // does a clause that a comma ends (「暗号化して、送信する」).
        if (!chunk.IsStatementHead || chunk.IsRelation || EndsWithComma(chunk) || chunk.HeadIndex != i + 1 ||
            i + 1 >= count)
            continue;
        const stAnalysedChunk &next = Chunks[i + 1];
        // A next chunk that is a condition with its own object or predicate does not absorb the
        // clause, which stays a statement.
        if (!(next.IsRelation && (next.IsObject || next.IsAttribute)))
            chunk.IsStatementHead = false;
    }
}

// A condition the sentence writes guards its actions whatever the rules made of its chunk: a
// chunk that ends in a condition word becomes a condition of its own, and one the rules
// cannot cut into its parts keeps its whole text as the condition.
void CChunkSequence::MarkWrittenConditions()
{
    // The last chunk is left out, as no action follows it that it could guard.
    for (uint64_t i = 0; i + 1 < Chunks.size(); ++i) {
        stAnalysedChunk &chunk = Chunks[i];
        if ((chunk.IsStatementHead && chunk.IsRelation) || FindConditionWord(chunk) < 0)
            continue;
        // This must be read before IsRelation is set on the next line, or no condition would ever
        // count as unread. A relation that merely lacked its mark is still cut by the relation
        // rules.
        chunk.IsUnreadCondition = !chunk.IsRelation;
        chunk.IsRelation = true;
        chunk.IsStatementHead = true;
    }
}

QString CChunkSequence::GetPhraseText(uint64_t n) const
{
    if (n >= Chunks.size())
        return {};
    QString text;
    // Marked dependents are statements of their own, so their text is left out here together with
    // everything below them.
    for (uint64_t d : Chunks[n].Dependents) {
        if (!Chunks[d].IsStatementHead)
            text += GetPhraseText(d);
    }
    return text + Chunks[n].GetText();
}

// The phrase text without the chunk itself: only what its unmarked dependents bring, in text
// order.
QString CChunkSequence::GetModifierText(uint64_t n) const
{
    if (n >= Chunks.size())
        return {};
    QString text;
    for (uint64_t d : Chunks[n].Dependents) {
        if (!Chunks[d].IsStatementHead)
            text += GetModifierText(d) + Chunks[d].GetText();
    }
    return text;
}

// Leaves out the object and all that modifies it, since FillObject stores these separately and
// they would otherwise appear twice in the statement.
QString CChunkSequence::GetModifierTextExcept(uint64_t n) const
{
    if (n >= Chunks.size())
        return {};
    const int64_t object = FindObjectDependent(n);
    QString text;
    for (uint64_t d : Chunks[n].Dependents) {
        // Without an object the number is -1, which equals no dependent, so nothing is left out.
        if (!Chunks[d].IsStatementHead && int64_t(d) != object)
            text += GetModifierText(d) + Chunks[d].GetText();
    }
    return text;
}

int64_t CChunkSequence::FindObjectDependent(uint64_t n) const
{
    const stAnalysedChunk &chunk = Chunks.at(n);
    // Two passes give "を" priority over position: if 「ボタンが」 and 「データを」 are both objects, the
    // second is chosen although it comes later.
    for (uint64_t d : chunk.Dependents) {
        const stAnalysedChunk &dependent = Chunks[d];
        if (dependent.IsObject && !dependent.IsStatementHead &&
            dependent.FindToken(dependent.FuncId).BaseForm == u"を")
            return int64_t(d);
    }
    for (uint64_t d : chunk.Dependents) {
        if (Chunks[d].IsObject && !Chunks[d].IsStatementHead)
            return int64_t(d);
    }
    return kNone;
}

void CChunkSequence::BuildStatements()
{
    // The statements follow the order of their head chunks in the sentence.
    for (uint64_t i = 0; i < Chunks.size(); ++i) {
        if (Chunks[i].IsStatementHead)
            Statements.push_back(BuildStatement(i));
    }
    // A sentence that does not end in a statement head, for example in a bare noun, still gets a
    // closing statement, so its last phrase is not lost.
    if (!Chunks.back().IsStatementHead) {
        stChunkStatement rest;
        rest.Unanalysed = true;
        rest.PhraseText = GetPhraseText(Chunks.size() - 1);
        Statements.push_back(rest);
    }
}

stChunkStatement CChunkSequence::BuildStatement(uint64_t i) const
{
    stChunkStatement statement;
    statement.IsRelation = Chunks[i].IsRelation;
    statement.IsReversible = Chunks[i].IsReversible;
    // Set before anything is cut, because FillUnreadCondition takes the clause from it and an
    // unanalysed statement has to offer it as its text.
    statement.PhraseText = GetPhraseText(i);
    if (Chunks[i].IsUnreadCondition) {
        FillUnreadCondition(i, statement);
        return statement;
    }
    try {
        FillStatement(i, statement);
    } catch (const std::exception &) {
        // A failed cut must not turn a condition into an unguarded action, so a chunk with a
        // condition word keeps its clause as a whole.
        if (FindConditionWord(Chunks[i]) >= 0)
            FillUnreadCondition(i, statement);
        else
            statement.Unanalysed = true;
    }
    return statement;
}

// The clause before its condition word is the condition's state, the word and what follows
// it the connective: 「電源が入っている」「限り、」.
void CChunkSequence::FillUnreadCondition(uint64_t i, stChunkStatement &statement) const
{
    const stAnalysedChunk &chunk = Chunks[i];
    // Callers make sure that there is a condition word; with -1 every token with an id from 0 up
    // would go into the connective.
    const int64_t word = FindConditionWord(chunk);
    QString connective;
    for (const stCaboChaToken &token : chunk.Tokens) {
        if (token.Id >= word)
            connective += token.Surface;
    }
    const QString phrase = statement.PhraseText;
    // Starts over so that no fields from a broken-off FillStatement remain; only the phrase is
    // carried across.
    statement = stChunkStatement();
    statement.IsRelation = true;
    statement.PhraseText = phrase;
    // The phrase ends with the text of this chunk, so the connective's length can be cut from its
    // end: 「電源が入っている限り、」 has 11 characters, and without the 3 of 「限り、」 the first 8 remain.
    statement.Predicate = phrase.left(phrase.size() - connective.size());
    statement.RelationConnective = connective;
}

void CChunkSequence::FillObject(int64_t u, stChunkStatement &statement) const
{
    // Without an object the three object fields stay empty.
    if (u == kNone)
        return;
    bool found = false;
    CObjectChunkRules().Apply(Chunks.at(uint64_t(u)), found, statement.ObjectText, statement.ObjectParticle);
    statement.ObjectModifiers = GetModifierText(uint64_t(u));
}

// Fills the fields along one of four ways: a plain predicate, a condition on an object, a
// condition with its own predicate, or a condition word whose predicate stands in a dependent
// chunk.
void CChunkSequence::FillStatement(uint64_t i, stChunkStatement &statement) const
{
    const stAnalysedChunk &chunk = Chunks[i];
    if (!chunk.IsRelation) {
        FillObject(FindObjectDependent(i), statement);
        bool found = false;
        bool noParticle = false;
        QString ending2;
        // The first ending is stored here, so a sentence closing with "こと" keeps that word in
        // Ending.
        CAttributeChunkRules().Apply(chunk, found, noParticle, statement.Predicate, statement.Ending, ending2,
                                     statement.Connective);
        statement.PredicateModifiers = GetModifierTextExcept(i);
        return;
    }
    bool hasObject = false;
    bool hasPredicate = false;
    bool isRelation = false;
    bool isReversible = false;
    stRelationTexts relation;
    // The rules run again with the same state name as in the classification, this time for the
    // texts; the branches below follow the flags stored then.
    CRelationChunkRules(m_stateNameFiller)
        .Apply(chunk, Previous(i), hasObject, hasPredicate, isRelation, isReversible, relation);
    statement.RelationConnective = relation.RelationConnective;
    statement.RelationActionEnding = relation.RelationActionEnding;
    // The object is in this chunk itself, so its dependents are the object's modifiers and the
    // predicate is the text the rules supply.
    if (chunk.IsObject) {
        statement.ObjectModifiers = GetModifierText(i);
        statement.ObjectText = relation.ObjectText;
        statement.ObjectParticle = relation.ParticleText;
        statement.Predicate = relation.PredicateText;
        return;
    }
    if (chunk.IsAttribute) {
        FillObject(FindObjectDependent(i), statement);
        statement.PredicateModifiers = GetModifierTextExcept(i);
        statement.Predicate = relation.PredicateText;
        return;
    }
    int64_t attribute = kNone;
    // Only an unmarked dependent will do, as a marked one already has its own statement.
    for (uint64_t d : chunk.Dependents) {
        if (!Chunks[d].IsStatementHead && Chunks[d].IsAttribute) {
            attribute = int64_t(d);
            break;
        }
    }
    // BuildStatement catches this and falls back to the whole text.
    if (attribute == kNone)
        throw std::runtime_error("a relation without a predicate");
    const uint64_t a = uint64_t(attribute);
    FillObject(FindObjectDependent(a), statement);
    bool found = false;
    bool noParticle = false;
    QString ending;
    QString connective;
    // Here the second ending is stored, so "こと" is dropped before the condition word. The
    // connective found here is ignored, because the relation rules have already given one.
    CAttributeChunkRules().Apply(Chunks[a], found, noParticle, statement.Predicate, ending, statement.Ending,
                                 connective);
    statement.PredicateModifiers = GetModifierTextExcept(a);
}

std::vector<CChunkSequence> BuildChunkSequences(const CaboChaSentenceList &sentences,
                                                const QString &stateNameFiller)
{
    // Each sentence keeps its index, and an unreadable one still gets its sequence with a single
    // unanalysed statement.
    std::vector<CChunkSequence> sequences(sentences.size());
    for (size_t i = 0; i < sentences.size(); ++i)
        sequences[i].Analyse(sentences[i], stateNameFiller);
    return sequences;
}
