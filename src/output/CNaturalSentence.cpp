/*
 * Turns a function's logic lines into natural-language sentences. ConvertLogic walks the lines
 * once, keeping a stack of open IF and SWITCH conditions in m_conditions; calls and actions ask
 * BuildConditionPrefix to put the conditions in force in front of them. Default phrases come from
 * the document's naturalSentence settings, and a line's own non-empty part can replace them. The
 * free functions at the end convert whole functions, share the text of repeated ones, and cut and
 * encode the result as CP932 file bytes.
 */
#include "output/CNaturalSentence.h"

#include "analysis/NestingLimit.h"
#include "analysis/decision/BlockStructure.h"
#include "catalogue/Cp932LossWarning.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/TextUtilities.h"
#include "platform/core/CodePage.h"

#include <limits>
#include <unordered_map>
#include <utility>

namespace {

const QString kLf = QStringLiteral("\n");

QString Indent(qsizetype k)
{
    return QString(std::max<qsizetype>(0, k) * 2, u' ');
}

bool IsConsequent(int kind)
{
    return kind == LineKind::Fn || IsActionKind(kind);
}

} // namespace

CNaturalSentence::CNaturalSentence(const stNaturalSentenceSettings &settings,
                                   const QList<stQuantifier> &quantifiers)
    : m_settings(settings), m_quantifiers(quantifiers), m_elswFlag(settings.ElswFlag),
      m_nestUse(settings.NestUse), m_quartUse(settings.QuartUse), m_signUseFunction(settings.SignUseFunction),
      m_signUseMember(settings.SignUseMember), m_signUseState(settings.SignUseState),
      m_showMiddleFnDo(settings.ShowMiddleFnDo)
{
}

QString CNaturalSentence::Part(const stLogicLine &line, int n, const QString &otherwise) const
{
    const QString &text = line.Parts[n].Text;
    return text.isEmpty() ? otherwise : text;
}

QString CNaturalSentence::Member(const QString &text) const
{
    return m_signUseMember ? u'<' + text + u'>' : text;
}

QString CNaturalSentence::State(const QString &text) const
{
    return m_signUseState ? u'{' + text + u'}' : text;
}

QString CNaturalSentence::Quoted(const QString &text) const
{
    return m_quartUse ? u'"' + text + u'"' : text;
}

// Prepares both wordings of an IF at once, because a later ELSE only sets a flag. Parts 0 to 3 are
// subject, infix, predicate and postfix. The negative wording ignores the line's own infix and
// postfix and swaps quantifiers for their duals: denying "all A are B" gives "some A are not B".
stSentenceCondition CNaturalSentence::BuildIfPhrases(const stLogicLine &line) const
{
    const stNaturalSentenceSettings &s = m_settings;
    stSentenceCondition condition;
    condition.kind = stSentenceCondition::If;
    condition.positiveSubject = Member(Part(line, 0)) + Part(line, 1, s.PositiveInfix) + s.InfixPunctuation;
    condition.negativeSubject = Member(ReplaceQuantifierWithDual(m_quantifiers, Part(line, 0))) +
                                s.NegativeInfix + s.InfixPunctuation;
    condition.positivePredicate = State(Part(line, 2)) + Part(line, 3, s.PositivePostfix);
    condition.negativePredicate = State(Part(line, 2)) + s.NegativePostfix;
    return condition;
}

stSentenceCondition CNaturalSentence::BuildSwitchPhrases(const stLogicLine &line) const
{
    const stNaturalSentenceSettings &s = m_settings;
    stSentenceCondition condition;
    condition.kind = stSentenceCondition::Switch;
    condition.positiveSubject = Member(Part(line, 0)) + Part(line, 1, s.PositiveInfix) + s.InfixPunctuation;
    condition.negativeSubject = Member(Part(line, 0)) + s.NegativeInfix + s.InfixPunctuation;
    return condition;
}

// Overwrites the predicates of the innermost switch, so the condition speaks of the current case,
// and clears written so that it is announced again. The value is also kept in m_caseValues, from
// which ElseSwitchText lists what did not apply.
int CNaturalSentence::BuildCasePhrases(const stLogicLine &line)
{
    if (m_conditions.isEmpty())
        return CaseWithoutConstruct;
    stSentenceCondition &condition = m_conditions.back();
    condition.written = 0;
    if (condition.kind == stSentenceCondition::If)
        return CaseInIf;
    const QString value = State(Part(line, 0));
    condition.positivePredicate = value + Part(line, 1, m_settings.PositivePostfix);
    condition.negativePredicate = value + m_settings.NegativePostfix;
    m_caseValues.append(value);
    return Converted;
}

QString CNaturalSentence::Separator(const stSentenceCondition &condition, qsizetype i, qsizetype n) const
{
    const stNaturalSentenceSettings &s = m_settings;
    if (i == n - 1) {
        QString separator = s.EndConditionalSequence + s.ClausePunctuation;
        if (m_nestUse) {
            // With middle actions shown, an IF at i = 1 of n = 2 indents the action by Indent(3),
            // six spaces, instead of Indent(2). BuildConditionPrefix uses the same 2 * (n - 1) + 1
            // = 3 levels for a following action, so the two line up.
            const bool stepped = condition.kind == stSentenceCondition::If && m_showMiddleFnDo && n > 1;
            separator += kLf + Indent(stepped ? 2 * i + 1 : i + 1);
        }
        return separator;
    }
    if (!m_nestUse)
        return s.ClausePunctuation + s.ConditionalSequenceConjunction;
    return kLf + Indent(i + 1) + s.ConditionalSequenceConjunction;
}

// Words the default branch of a switch. With m_elswFlag set, one total negation covers it;
// otherwise the collected case values are listed.
QString CNaturalSentence::ElseSwitchText(const stSentenceCondition &condition, qsizetype i, bool last) const
{
    const stNaturalSentenceSettings &s = m_settings;
    QString text;
    if (m_elswFlag) {
        text = condition.positiveSubject + s.TotalNegationPostfix +
               (last ? s.EndConditionalSequence + s.ClausePunctuation : s.ClausePunctuation);
        if (m_nestUse)
            text += kLf + Indent(i + 1);
        if (!last)
            text += s.ConditionalSequenceConjunction;
        return text;
    }
    // With quoting on and cases A and B, the text reads: double quote, negative subject, single
    // quote, A, conjunction, B, single quote, negative postfix, double quote. The quotes opened
    // here are closed after the last value.
    text = m_quartUse ? u'"' + condition.negativeSubject + u'\'' : condition.negativeSubject;
    for (qsizetype j = 0; j < m_caseValues.size(); ++j) {
        text += m_caseValues[j];
        if (j + 1 < m_caseValues.size()) {
            text += m_nestUse ? kLf + Indent(j + 1) + s.EnumeratedNegationConjunction
                              : s.EnumeratedNegationConjunction;
            continue;
        }
        text += m_quartUse ? u'\'' + s.NegativePostfix + u'"' : s.NegativePostfix;
        text += last ? s.EndConditionalSequence + s.ClausePunctuation
                     : s.ClausePunctuation + s.ConditionalSequenceConjunction;
        if (m_nestUse)
            text += kLf + Indent(j + 1);
    }
    return text;
}

// Joins the open conditions from the outermost to the innermost. It can also set written on them,
// so it must run once per sentence and in line order.
QString CNaturalSentence::BuildConditionPrefix()
{
    if (m_conditions.isEmpty())
        return QString();
    const QString &begin = m_settings.BeginConditionalSequence;
    QString prefix = begin;
    const qsizetype n = m_conditions.size();
    qsizetype counted = 0;
    for (qsizetype i = 0; i < n; ++i) {
        stSentenceCondition &condition = m_conditions[i];
        const bool last = i == n - 1;
        if (condition.kind == stSentenceCondition::Switch && condition.inElse) {
            prefix += ElseSwitchText(condition, i, last);
            ++counted;
            continue;
        }
        const bool negative = condition.kind == stSentenceCondition::If && condition.inElse;
        const QString text = negative ? Quoted(condition.negativeSubject + condition.negativePredicate)
                                      : Quoted(condition.positiveSubject + condition.positivePredicate);
        // When middle actions are shown, a condition already announced is left out of later
        // sentences; one in its else branch is worded every time.
        if (m_showMiddleFnDo && condition.written && !condition.inElse)
            continue;
        prefix += text + Separator(condition, i, n);
        condition.written = 1;
        ++counted;
    }
    if (!m_showMiddleFnDo)
        return prefix;
    qsizetype lead = 0;
    while (lead < prefix.size() && prefix[lead].isSpace())
        ++lead;
    // Nothing was added after the opening phrase, so every open condition had been announced
    // before: the phrase is dropped and at most the indentation remains.
    if (QStringView(prefix).sliced(lead) == begin)
        return m_nestUse ? Indent(2 * (n - 1) + 1) : QString();
    // Two levels for each condition left out keep the rest in place. With n = 3 and counted = 1
    // that is Indent(4), eight spaces.
    if (m_nestUse && counted < n)
        prefix = Indent(2 * (n - counted)) + prefix;
    return prefix;
}

// A middle action ends in the joining phrase, without its own postfix or sentence punctuation, so
// that the next action continues the sentence.
QString CNaturalSentence::BuildActionSentence(const stLogicLine &line, bool middle)
{
    const stNaturalSentenceSettings &s = m_settings;
    QString sentence = BuildConditionPrefix() + Member(Part(line, 0)) + Part(line, 1, s.ImperativeInfix) +
                       s.InfixPunctuation + State(Part(line, 2));
    if (middle)
        return sentence + s.FirstJoiningPhrase + s.InfixPunctuation + kLf;
    return sentence + Part(line, 3, s.ImperativePostfix) + s.SentencePunctuation + kLf;
}

QString CNaturalSentence::BuildWhileSentence(const stLogicLine &line) const
{
    const stNaturalSentenceSettings &s = m_settings;
    return s.BeginLoop + s.SentencePunctuation + s.BeginConditionalSequence + Member(Part(line, 0)) +
           Part(line, 1, s.PositiveInfix) + s.InfixPunctuation + State(Part(line, 2)) + Part(line, 3) +
           s.EndConditionalSequence + kLf;
}

// Parts 0 to 3 hold the initialisation, 4 to 7 the loop condition and 8 to 11 the step, each group
// in the order subject, infix, value, postfix.
QString CNaturalSentence::BuildForSentence(const stLogicLine &line) const
{
    const stNaturalSentenceSettings &s = m_settings;
    const QString init = Member(Part(line, 0)) + Part(line, 1, s.ImperativeInfix) + s.InfixPunctuation +
                         State(Part(line, 2)) + Part(line, 3, s.ImperativePostfix) + s.SentencePunctuation;
    const QString condition = s.BeginConditionalSequence + Member(Part(line, 4)) +
                              Part(line, 5, s.PositiveInfix) + s.InfixPunctuation + State(Part(line, 6)) +
                              Part(line, 7) + s.EndConditionalSequence + s.ClausePunctuation;
    const QString step = Member(Part(line, 8)) + Part(line, 9, s.ImperativeInfix) + s.InfixPunctuation +
                         State(Part(line, 10)) + Part(line, 11, s.ImperativePostfix) + s.SentencePunctuation;
    return s.BeginLoop + s.SentencePunctuation + init + condition + step + kLf;
}

// Returns Converted or the reason for stopping. A null out or an empty list is refused before out
// is touched.
int CNaturalSentence::ConvertLogic(const QList<stLogicLine> &lines, QStringList *out)
{
    if (lines.isEmpty() || !out)
        return NoLines;
    out->clear();
    // Outside middle mode a sentence repeats all the open conditions, so the text grows with
    // nesting depth as well as with the number of lines. Past the limit, out stays empty.
    if (LogicNestingDepth(lines, [](const stLogicLine &line) { return int(line.ConstNo); }) > MaxLogicNesting)
        return NestedTooDeep;
    m_conditions.clear();
    m_caseValues.clear();
    const stNaturalSentenceSettings &s = m_settings;
    const auto middle = [&](qsizetype i) { return m_showMiddleFnDo && IsMiddleConsequent(lines, i); };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const stLogicLine &line = lines[i];
        switch (line.ConstNo) {
        case LineKind::Fn: {
            const QString name = m_signUseFunction ? u'[' + line.Parts[0].Text + u']' : line.Parts[0].Text;
            const QString ending = middle(i) ? s.SecondJoiningPhrase + s.InfixPunctuation
                                             : s.FunctionCallPostfix + s.SentencePunctuation;
            out->append(BuildConditionPrefix() + name + ending + kLf);
            break;
        }
        case LineKind::If:
            m_conditions.append(BuildIfPhrases(line));
            break;
        case LineKind::Else:
        case LineKind::Elsw:
        case LineKind::EndIf:
        case LineKind::EndSw:
            // A branch or end without an open condition stops the conversion and discards the
            // sentences made so far.
            if (m_conditions.isEmpty()) {
                out->clear();
                return Unbalanced;
            }
            if (line.ConstNo == LineKind::Else || line.ConstNo == LineKind::Elsw) {
                m_conditions.back().inElse = 1;
                break;
            }
            m_conditions.removeLast();
            if (line.ConstNo == LineKind::EndSw)
                m_caseValues.clear();
            break;
        case LineKind::Do:
        case LineKind::TransitState:
        case LineKind::Attribute:
            out->append(BuildActionSentence(line, middle(i)));
            break;
        case LineKind::Switch:
            m_conditions.append(BuildSwitchPhrases(line));
            break;
        case LineKind::Case:
            // Relies on Converted being zero: any other result ends the conversion.
            if (const int result = BuildCasePhrases(line))
                return result;
            break;
        case LineKind::DoNothing:
            out->append(BuildConditionPrefix() + s.Ineffective + s.SentencePunctuation + kLf);
            break;
        case LineKind::Comment: {
            const QString comment = s.BeginComment + line.Parts[0].Text + s.EndComment + kLf;
            out->append(m_showMiddleFnDo ? BuildConditionPrefix() + comment : comment);
            break;
        }
        case LineKind::Loop:
            out->append(s.BeginLoop + s.SentencePunctuation + kLf);
            break;
        case LineKind::EndLp:
        case LineKind::EndWhile:
        case LineKind::EndFor:
            out->append(s.EndLoop + s.SentencePunctuation + kLf);
            break;
        case LineKind::ExitLp:
            out->append(BuildConditionPrefix() + s.ExitLoop + s.SentencePunctuation + kLf);
            break;
        case LineKind::Blank:
            out->append(QString());
            break;
        case LineKind::While:
            out->append(BuildWhileSentence(line));
            break;
        case LineKind::For:
            out->append(BuildForSentence(line));
            break;
        default:
            break;
        }
    }
    return Converted;
}

// Looks ahead for another call or action. The search fails at the end of the list, or at a line
// that ends the walk and has a smaller Top than the starting line; comments and other kinds in
// between are passed over.
bool IsMiddleConsequent(const QList<stLogicLine> &lines, qsizetype index)
{
    const int64_t top = lines[index].Top;
    for (qsizetype j = index + 1; j < lines.size(); ++j) {
        const int kind = lines[j].ConstNo;
        if (IsConsequent(kind))
            return true;
        if (EndsWalk(uint8_t(kind)) && lines[j].Top < top)
            return false;
    }
    return false;
}

// Tidies marks that meet when phrases are joined. A full stop beats a comma, and of two marks of
// the same rank the second stays. The pairs run in order over the whole text, so later ones see
// earlier results: 、。、 becomes 。、 by the second pair and 。 by the fifth.
QString CleanSentencePunctuation(QString text)
{
    static const std::pair<const char16_t *, const char16_t *> kReplacements[] = {
        {u"。。", u"。"}, {u"、。", u"。"}, {u"．。", u"。"}, {u"，。", u"。"},
        {u"。、", u"。"}, {u"、、", u"、"}, {u"．、", u"．"}, {u"，、", u"、"},
        {u"。．", u"．"}, {u"、．", u"．"}, {u"．．", u"．"}, {u"，．", u"．"},
        {u"。，", u"。"}, {u"、，", u"，"}, {u"．，", u"．"}, {u"，，", u"，"},
    };
    for (const auto &[from, to] : kReplacements)
        text.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    return text;
}

// Uses a fresh converter for each function, so no conditions carry over. The result parameter
// receives the outcome of ConvertLogic.
QString ConvertFunctionToSentences(const CDocumentData &data, const CZupFunction &function, int &result)
{
    CNaturalSentence sentence(data.naturalSentence, data.quantifiers);
    QStringList strings;
    result = sentence.ConvertLogic(function.Lines, &strings);
    if (strings.isEmpty())
        return QString();
    return CleanSentencePunctuation(strings.join(QString()));
}

std::vector<stSentenceOutput> ConvertFunctionsToSentences(const CDocumentData &data,
                                                          const std::vector<CZupFunction *> &functions)
{
    // This callback never asks to stop, so the optional always holds a value and may be
    // dereferenced.
    return *ConvertFunctionsToSentences(data, functions, [](size_t, size_t) { return true; });
}

// Converts in the given order and reports after each entry, repeated ones included; a false answer
// discards everything. For the list A, B, A two functions are converted and the third entry copies
// index 0. The list must not contain null, since new entries are dereferenced.
std::optional<std::vector<stSentenceOutput>>
ConvertFunctionsToSentences(const CDocumentData &data, const std::vector<CZupFunction *> &functions,
                            const std::function<bool(size_t done, size_t total)> &report)
{
    std::vector<stSentenceOutput> outputs;
    outputs.reserve(functions.size());
    // The call tree repeats a shared callee once per call: its text is shared, not made again.
    std::unordered_map<const CZupFunction *, size_t> converted;
    for (const CZupFunction *function : functions) {
        if (const auto found = converted.find(function); found != converted.end()) {
            outputs.push_back(outputs[found->second]);
        } else {
            stSentenceOutput output;
            output.function = function;
            output.label = function->GetLabel();
            output.text = ConvertFunctionToSentences(data, *function, output.result);
            converted.emplace(function, outputs.size());
            outputs.push_back(output);
        }
        if (!report(outputs.size(), functions.size()))
            return std::nullopt;
    }
    return outputs;
}

// Packs whole outputs until the next would pass maxCharacters, and stops there even if a later one
// would fit. With a limit of 100 and lengths 60, 50 and 10, labels included, outputsWritten is 1.
// An output without text adds no label but still counts as written.
stSentenceFile MakeSentenceFile(const std::vector<stSentenceOutput> &outputs, qsizetype maxCharacters)
{
    stSentenceFile file;
    QString text;
    for (const stSentenceOutput &output : outputs) {
        if (!output.text.isEmpty()) {
            if (text.size() + output.label.size() + output.text.size() > maxCharacters)
                break;
            text += output.label + output.text;
        }
        ++file.outputsWritten;
    }
    // The limit was checked before this step, so the added carriage returns can make the file
    // longer than maxCharacters.
    text = WithCrLf(text);
    const CodePage::Encoded encoded = CodePage::ToCp932(text);
    file.lossWarning = Cp932LossWarning(text, encoded);
    file.bytes = encoded.bytes;
    return file;
}

QByteArray SentenceFileBytes(const std::vector<stSentenceOutput> &outputs)
{
    return MakeSentenceFile(outputs, std::numeric_limits<qsizetype>::max()).bytes;
}
