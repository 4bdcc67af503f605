/*
 * Moves the vocabulary of member and state names between the document and CSV rows. On import,
 * ImportRows converts each row's texts to the document's spelling and RegisterRow checks them and
 * adds them to data.memberNames through a VocabularyIndex. On export, CollectVocabularyUsage
 * counts the names in the logic lines and BuildLogicVocabularyCsv writes the counts, while
 * BuildSupportListCsv writes a settings list instead. The import functions do not call
 * DetectVocabularyLayout or FindRaggedVocabularyRow and silently skip short rows, so a caller that
 * wants those refused checks first.
 */
#include "model/VocabularyCsv.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CListedSettings.h"
#include "model/CsvUtilities.h"
#include "model/TextUtilities.h"
#include "model/stLogicLine.h"

#include <unordered_map>
#include <vector>

namespace {

// Both limits count UTF-16 units and are inclusive: a name of 256 is taken, one of 257 is
// reported.
constexpr int kMaxNameLength = 256;
constexpr int kMaxDefinitionLength = 128;

// A field the layout does not supply stays empty, which RegisterRow takes as nothing given.
struct stVocabularyRow
{
    QString member;
    QString memberDefinition;
    QString state;
    QString stateDefinition;
};

// Cells of one row without the empty cell that the comma closing a written row leaves.
qsizetype MeaningfulCells(const QStringList &row)
{
    // Only one empty cell is taken off: four titles and a closing comma arrive as five cells and
    // count as 4.
    qsizetype count = row.size();
    if (count > 0 && row.back().isEmpty())
        --count;
    return count;
}

// Has to agree with the counts in DetectVocabularyLayout. Unknown gives 0, which no row with text
// in it fits.
qsizetype LayoutCells(VocabularyLayout layout)
{
    switch (layout) {
    case VocabularyLayout::SupportList:
        return 4;
    case VocabularyLayout::LogicVocabulary:
        return 5;
    case VocabularyLayout::LogicVocabularyWithDefinitions:
        return 7;
    case VocabularyLayout::Unknown:
        break;
    }
    return 0;
}

// An empty line arrives as one empty cell; a row of several empty cells is not blank.
bool IsBlankRow(const QStringList &row)
{
    return row.size() == 1 && row.front().isEmpty();
}

// Gives the row number, the kind of text, the text itself in quotes and the reason, in that order.
QString Report(int row, const QString &what, const QString &text, const QString &reason)
{
    return QString::number(row) + QStringLiteral(": ") + what + QStringLiteral(" \"") + text +
           QStringLiteral("\" は") + reason;
}

QString TooLong(int limit)
{
    return QString::number(limit) + QStringLiteral("字を超えるため登録できません。");
}

const QString &ForbiddenChars()
{
    static const QString text = QStringLiteral("禁止文字を含むため登録できません。");
    return text;
}

// The first definition wins. Files repeat a member's definition on each of its state rows, so a
// filled target is left alone without a report. A definition that is too long leaves the target
// empty, and a later row can still fill it.
void TakeDefinition(QString &target, const QString &definition, int row, const QString &what,
                    const VocabularyReport &report)
{
    if (!target.isEmpty())
        return;
    if (definition.size() <= kMaxDefinitionLength)
        target = definition;
    else
        report(Report(row, what, definition, TooLong(kMaxDefinitionLength)));
}

// The vocabulary's members and the states of each by name, made once for a run
// of rows, so that a row costs no walk of the vocabulary. Members and states are
// reached by their positions, which stay valid while entries are appended.
class VocabularyIndex
{
  public:
    // Keeps a reference to the vector, which must outlive the index and be changed only through
    // it, or the stored positions go stale. Of two members with the same name the first is the one
    // found.
    explicit VocabularyIndex(std::vector<stMemberEntry> &members) : m_members(members)
    {
        for (size_t i = 0; i < members.size(); ++i)
            m_memberAt.emplace(members[i].name, i);
    }

    // The position of the member of that name, appended when the vocabulary lacks it.
    size_t Member(const QString &name)
    {
        // The size before the append is the position the new member will get, so one lookup both
        // finds and reserves it.
        const auto [found, added] = m_memberAt.emplace(name, m_members.size());
        if (added)
            m_members.push_back({name, QString(), {}});
        return found->second;
    }
    // The reference holds only until Member appends again, since the vector may then move its
    // entries; keep the position instead.
    stMemberEntry &MemberAt(size_t member) { return m_members[member]; }

    // The member's state of that name, appended when it has none. CP932 has one code
    // for "¬" and "￢", so a negated state written out comes back with "￢": a state is
    // the registered one when the two agree in their negation form.
    stStateEntry &State(size_t member, const QString &name)
    {
        std::vector<stStateEntry> &states = m_members[member].states;
        StateNames &names = StatesOf(member);
        // The exact name goes first, so that a vocabulary holding both spellings of a negated
        // state keeps them apart. Only a name not found that way is matched by its negation form.
        if (const auto exact = names.exact.find(name); exact != names.exact.end())
            return states[exact->second];
        if (const auto form = names.byForm.find(NormalNegationForm(name)); form != names.byForm.end())
            return states[form->second];
        states.push_back({name, QString()});
        // The new state is noted at once, because StatesOf does not walk the states a second time
        // and a later row would otherwise append it again.
        Note(names, name, states.size() - 1);
        return states.back();
    }

  private:
    struct StateNames
    {
        std::unordered_map<QString, size_t> exact;
        std::unordered_map<QString, size_t> byForm;
    };

    // emplace leaves an existing key alone, so of two states with the same negation form the
    // earlier one answers for it.
    static void Note(StateNames &names, const QString &name, size_t state)
    {
        names.exact.emplace(name, state);
        names.byForm.emplace(NormalNegationForm(name), state);
    }

    StateNames &StatesOf(size_t member)
    {
        // The states of a member are walked on its first use only, so members that no row gives a
        // state cost nothing here.
        const auto [found, added] = m_statesOf.try_emplace(member);
        if (added) {
            const std::vector<stStateEntry> &states = m_members[member].states;
            for (size_t i = 0; i < states.size(); ++i)
                Note(found->second, states[i].name, i);
        }
        return found->second;
    }

    std::vector<stMemberEntry> &m_members;
    std::unordered_map<QString, size_t> m_memberAt;
    std::unordered_map<size_t, StateNames> m_statesOf;
};

// Takes what is valid from left to right. The member is checked before index.Member, which would
// append it; a state refused later leaves the member and its definition registered. A row without
// a member is dropped without a report, even if it names a state.
void RegisterRow(VocabularyIndex &index, const stVocabularyRow &row, int number,
                 const VocabularyReport &report)
{
    if (row.member.isEmpty())
        return;
    if (ContainsNotationBracket(row.member)) {
        report(Report(number, QStringLiteral("メンバー名"), row.member, ForbiddenChars()));
        return;
    }
    if (row.member.size() > kMaxNameLength) {
        report(Report(number, QStringLiteral("メンバー名"), row.member, TooLong(kMaxNameLength)));
        return;
    }
    const size_t member = index.Member(row.member);
    TakeDefinition(index.MemberAt(member).explanation, row.memberDefinition, number,
                   QStringLiteral("メンバー名の定義"), report);
    if (row.state.isEmpty())
        return;
    if (ContainsNotationBracket(row.state)) {
        report(Report(number, QStringLiteral("状態名"), row.state, ForbiddenChars()));
        return;
    }
    if (row.state.size() > kMaxNameLength) {
        report(Report(number, QStringLiteral("状態名"), row.state, TooLong(kMaxNameLength)));
        return;
    }
    // State registers the name even when the row has no definition for it.
    TakeDefinition(index.State(member, row.state).explanation, row.stateDefinition, number,
                   QStringLiteral("状態名の定義"), report);
}

// The names the logic uses and the vocabulary's names and definitions, as the document writes them.
stCp932Forms VocabularyForms(CDocumentData &data)
{
    // The logic's names are included because a name can be in use without being registered, and an
    // imported one should come back in the spelling the logic has.
    stCp932Forms forms;
    for (const auto &[name, member] : CollectVocabularyUsage(data)) {
        AddCp932Form(forms, name);
        for (const auto &[state, pair] : member.states)
            AddCp932Form(forms, state);
    }
    for (const stMemberEntry &member : data.memberNames) {
        AddCp932Form(forms, member.name);
        AddCp932Form(forms, member.explanation);
        for (const stStateEntry &state : member.states) {
            AddCp932Form(forms, state.name);
            AddCp932Form(forms, state.explanation);
        }
    }
    return forms;
}

template <class Take>
void ImportRows(CDocumentData &data, const QList<QStringList> &rows, const VocabularyReport &report,
                Take take)
{
    // Made once before the first row, so names that the rows themselves add are not among the
    // forms.
    const stCp932Forms forms = VocabularyForms(data);
    VocabularyIndex index(data.memberNames);
    // Row 0 holds the titles. Reports count from 1, so rows[1] is named as row 2.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &cells = rows[i];
        stVocabularyRow row;
        // take copies the cells its layout defines into row and returns false for a row to be
        // passed over.
        if (!take(cells, row))
            continue;
        for (QString *text : {&row.member, &row.memberDefinition, &row.state, &row.stateDefinition})
            *text = DocumentForm(forms, *text);
        // A name is one line; a definition keeps the line feeds its multi-line edit allows.
        row.member = CleanSingleLine(row.member);
        // Cleaning comes before RegisterRow so that length and brackets are checked on the text
        // that gets stored. A name made of line breaks alone becomes empty and counts as not
        // given.
        row.state = CleanSingleLine(row.state);
        RegisterRow(index, row, int(i + 1), report);
    }
}

QString Mark(bool set)
{
    return set ? QStringLiteral("x") : QStringLiteral(" ");
}

// Member counts and pair counts are kept apart: a switch counts its member once through
// CountMember, and each case adds a pair through RecordPair. A switch with three different cases
// gives the member 1 and three pairs with 1 each.
struct stUsageCollector
{
    VocabularyUsage usage;
    CDocumentData &data;

    stMemberUsage &CountMember(const QString &member)
    {
        stMemberUsage &entry = usage[member];
        entry.name = member;
        ++entry.count;
        return entry;
    }

    // Leaves the member's own count alone. The pair carries the member's name and definition so
    // that a state row can be written from it.
    void RecordPair(const QString &member, const QString &definition, const QString &state)
    {
        stMemberUsage &entry = usage[member];
        entry.name = member;
        stStateUsage &pair = entry.states[state];
        pair.member = member;
        pair.memberDefinition = definition;
        pair.state = state;
        ++pair.count;
    }

    // For a line that names member and state together; the two numbers are positions in
    // line.Parts.
    void CountAndRecord(const stLogicLine &line, int memberPart, int statePart)
    {
        const QString &member = line.Parts[memberPart].Text;
        CountMember(member);
        RecordPair(member, LookupMemberDefinition(data, member), line.Parts[statePart].Text);
    }
};

} // namespace

// Goes by the number of cells in the title row alone; the titles themselves, which depend on the
// language, are not read.
VocabularyLayout DetectVocabularyLayout(const QList<QStringList> &rows)
{
    if (rows.isEmpty())
        return VocabularyLayout::Unknown;
    switch (MeaningfulCells(rows.front())) {
    case 4:
        return VocabularyLayout::SupportList;
    case 5:
        return VocabularyLayout::LogicVocabulary;
    case 7:
        return VocabularyLayout::LogicVocabularyWithDefinitions;
    default:
        return VocabularyLayout::Unknown;
    }
}

// Returns the number of the first row that does not fit, counted from 1 with the title row as 1,
// or 0 when all fit. The title row itself is not checked.
int FindRaggedVocabularyRow(const QList<QStringList> &rows, VocabularyLayout layout)
{
    const qsizetype cells = LayoutCells(layout);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        if (IsBlankRow(row))
            continue;
        // A spreadsheet saving the file again may drop the empty cell after the closing comma.
        const bool fits = row.size() == cells || (row.size() == cells + 1 && row.back().isEmpty());
        if (!fits)
            return int(i + 1);
    }
    return 0;
}

void ImportVocabularyRows(CDocumentData &data, const QList<QStringList> &rows, const VocabularyReport &report)
{
    ImportRows(data, rows, report, [](const QStringList &cells, stVocabularyRow &row) {
        // Blank lines fall out here too, as they have a single cell.
        if (cells.size() < 5)
            return false;
        // Six cells are the five-column layout with its closing comma. There the state stands in
        // the second cell; the counts and marks behind it are not imported.
        if (cells.size() < 7) {
            row.member = cells[0];
            row.state = cells[1];
            return true;
        }
        // With definitions the first four cells are in the order of stVocabularyRow; count and
        // marks are again left out.
        row = {cells[0], cells[1], cells[2], cells[3]};
        return true;
    });
}

void ImportSupportListRows(CDocumentData &data, const QList<QStringList> &rows,
                           const VocabularyReport &report)
{
    ImportRows(data, rows, report, [](const QStringList &cells, stVocabularyRow &row) {
        if (cells.size() < 4)
            return false;
        // The closing comma's empty fifth cell, if there is one, is ignored.
        row = {cells[0], cells[1], cells[2], cells[3]};
        return true;
    });
}

// An unregistered member and one without a definition both give an empty text.
QString LookupMemberDefinition(CDocumentData &data, const QString &member)
{
    const stMemberEntry *entry = data.FindMember(member);
    return entry ? entry->explanation : QString();
}

QString LookupStateDefinition(CDocumentData &data, const QString &member, const QString &state)
{
    const stStateEntry *entry = data.FindMemberState(member, state);
    return entry ? entry->explanation : QString();
}

VocabularyUsage CollectVocabularyUsage(CDocumentData &data)
{
    stUsageCollector collector{{}, data};
    for (const auto &[id, function] : std::as_const(data.functionHolder).Functions()) {
        // A stack, as switches can be nested: a case belongs to the innermost open one. It starts
        // anew for each function, so a switch left open does not take the cases of the next.
        std::vector<std::pair<QString, QString>> switches;
        for (const stLogicLine &line : function.Lines) {
            switch (line.ConstNo) {
            case LineKind::If:
            case LineKind::Do:
            case LineKind::TransitState:
            case LineKind::While:
                collector.CountAndRecord(line, 0, 2);
                break;
            case LineKind::Switch: {
                const QString &member = line.Parts[0].Text;
                collector.CountMember(member);
                // The definition is looked up once per switch and reused for all its cases.
                switches.emplace_back(member, LookupMemberDefinition(data, member));
                break;
            }
            case LineKind::Case:
                // A case outside any switch names no member.
                if (!switches.empty())
                    collector.RecordPair(switches.back().first, switches.back().second, line.Parts[0].Text);
                break;
            case LineKind::EndSw:
                // Popping an empty vector is undefined, so an end without its switch is passed
                // over.
                if (!switches.empty())
                    switches.pop_back();
                break;
            case LineKind::For:
                // A for line holds three member and state pairs, in the parts 0 and 2, 4 and 6, 8
                // and 10.
                for (int part : {0, 4, 8})
                    collector.CountAndRecord(line, part, part + 2);
                break;
            default:
                break;
            }
        }
    }
    // A member of a local object is not moved on return by itself; without std::move the whole map
    // would be copied.
    return std::move(collector.usage);
}

// Gathers all rows before writing any, so that a false return leaves out untouched.
bool BuildLogicVocabularyCsv(CDocumentData &data, bool withDefinitions, CCp932CsvWriter &out)
{
    const VocabularyUsage usage = CollectVocabularyUsage(data);
    const QStringList &obscure = data.fuzzwords.words;
    QList<QStringList> memberRows;
    QList<QStringList> stateRows;
    for (const auto &[name, member] : usage) {
        if (name.isEmpty())
            continue;
        // The first mark tells whether the name is registered in the vocabulary, the second
        // whether it is among the obscure words.
        const QString marks[] = {Mark(data.FindMember(name)), Mark(obscure.contains(name))};
        const QString count = QString::number(member.count);
        // The state's columns stay empty, so that member rows and state rows have the same width:
        // 7 cells with definitions, 5 without.
        if (withDefinitions)
            memberRows.append(
                {name, LookupMemberDefinition(data, name), QString(), QString(), count, marks[0], marks[1]});
        else
            memberRows.append(QStringList{name, QString(), count, marks[0], marks[1]});
    }
    // A second pass over the same usage puts all state rows behind all member rows.
    for (const auto &[name, member] : usage) {
        for (const auto &[state, pair] : member.states) {
            if (state.isEmpty())
                continue;
            const QString marks[] = {Mark(data.FindMemberState(pair.member, state)),
                                     Mark(obscure.contains(state))};
            const QString count = QString::number(pair.count);
            if (withDefinitions)
                stateRows.append(QStringList{pair.member, pair.memberDefinition, state,
                                             LookupStateDefinition(data, pair.member, state), count, marks[0],
                                             marks[1]});
            else
                stateRows.append(QStringList{pair.member, state, count, marks[0], marks[1]});
        }
    }
    // The title row is not counted, and exactly kMaxVocabularyRows rows still pass.
    if (memberRows.size() + stateRows.size() > kMaxVocabularyRows)
        return false;
    const CMessageCatalog &catalog = GetMessageCatalog();
    out.AddRawLine(withDefinitions ? catalog.MemberStateCsvHeaderWithDefinitions()
                                   : catalog.MemberStateCsvHeader());
    for (const QStringList &row : std::as_const(memberRows))
        out.AddRow(row);
    for (const QStringList &row : std::as_const(stateRows))
        out.AddRow(row);
    return true;
}

// Writes one row per state and repeats the member's name and definition on each. These are the
// four columns ImportSupportListRows reads back.
void BuildSupportListCsv(const CListedSettings &members, CCp932CsvWriter &out)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    out.AddRow({catalog.MemberName(), catalog.DefinitionOfMemberName(), catalog.StateName(),
                catalog.DefinitionOfStateName()});
    for (size_t i = 0; i < members.Count(); ++i) {
        const auto &member = members.ItemAt<CMemberDlgMemberListedSettingsItem>(i);
        // A member without states gets a row of its own, since the loop below would write nothing
        // and lose it.
        if (member.States().Count() == 0) {
            out.AddRow({member.name, member.definition, QString(), QString()});
            continue;
        }
        for (size_t s = 0; s < member.States().Count(); ++s) {
            const auto &state = member.States().ItemAt<CMemberDlgStateListedSettingsItem>(s);
            out.AddRow({member.name, member.definition, state.name, state.definition});
        }
    }
}
