/*
 * Implements the records of the state-transition model: reading their cell lines, splitting and
 * joining names and kind suffixes, classifying logic lines and shaping the header trees. The Parse
 * methods go through Assign, which matches numbers to fields purely by position. Kind codes are
 * positions in the suffix lists, which serve both directions: the Get methods look a suffix up,
 * and the SplitKind methods search for it and cut it off the name. The work records test the logic
 * line they point to. Trees own their children and hold plain pointers to parents, which every
 * move of a node has to keep right.
 */
#include "statetable/SttRecords.h"

#include "model/stLogicLine.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Codes outside the list give an empty text, so an unknown kind simply adds no suffix.
QString TextAt(const QStringList &texts, int64_t code)
{
    return code >= 0 && code < texts.size() ? texts[code] : QString();
}

// The leading integers of a cell line; stops at the first word that is no number.
std::vector<int64_t> ReadNumbers(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    std::vector<int64_t> numbers;
    for (const QString &word : line.split(blanks, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int64_t value = word.toLongLong(&ok);
        // Stopping keeps the positions true; skipping the word would shift later numbers into the
        // wrong fields. "3 5 x 7" gives 3 and 5. A number too large for 64 bits also ends the
        // list.
        if (!ok)
            break;
        numbers.push_back(value);
    }
    return numbers;
}

// Stores the numbers into the fields in order; missing numbers leave their fields alone.
void Assign(const QString &line, std::initializer_list<int64_t *> fields)
{
    // Numbers beyond the last field are ignored.
    const std::vector<int64_t> numbers = ReadNumbers(line);
    size_t i = 0;
    for (int64_t *field : fields) {
        if (i >= numbers.size())
            return;
        *field = numbers[i++];
    }
}

// When the member is empty or just the generic word, the name stands alone and the texts around it
// are not shown. Otherwise texts "M", "p", "N", "r" give "<M>p{N}r".
QString DisplayText(const std::array<QString, 5> &texts, const char16_t *word)
{
    if (texts[0].isEmpty() || texts[0] == QStringView(word))
        return texts[2];
    return u'<' + texts[0] + u'>' + texts[1] + u'{' + texts[2] + u'}' + texts[3];
}

const QStringList &ActivityNames()
{
    // The order must match SttActivity, because ActivityName indexes this list by the enumerator
    // and FindActivity casts a position back to one.
    static const QStringList names = {
        QStringLiteral("イベントスタートアクティビティ"),
        QStringLiteral("イベントエンドアクティビティ"),
        QStringLiteral("ステートスタートアクティビティ"),
        QStringLiteral("ステートエンドアクティビティ"),
        QStringLiteral("ステートモードアクティビティ"),
        QStringLiteral("ステート毎メッセージ解析開始アクティビティ"),
        QStringLiteral("ステート毎メッセージ解析終了アクティビティ"),
        QStringLiteral("ステート毎インメイル解析開始アクティビティ"),
        QStringLiteral("ステート毎インメイル解析終了アクティビティ"),
        QStringLiteral("ステート毎フラグ解析開始アクティビティ"),
        QStringLiteral("ステート毎フラグ解析終了アクティビティ"),
    };
    return names;
}

} // namespace

// Count has no name here, so a result of FindActivity must be checked against Count before it is
// passed in.
const QString &ActivityName(SttActivity activity)
{
    return ActivityNames()[int(activity)];
}

SttActivity FindActivity(const QString &text)
{
    // The whole text has to match, including case; a name with anything added is not found.
    const qsizetype at = ActivityNames().indexOf(text);
    return at < 0 ? SttActivity::Count : SttActivity(at);
}

bool IsEventActivity(SttActivity activity)
{
    return activity == SttActivity::EventStart || activity == SttActivity::EventEnd;
}

bool IsStateActivity(SttActivity activity)
{
    // Relies on the enumerators from StateStart up to Count being the state activities without a
    // gap, and excludes Count, the result for an unknown name.
    return activity >= SttActivity::StateStart && activity < SttActivity::Count;
}

const QStringList &EventKindTexts()
{
    // Codes 0 and 8 have no suffix. SplitKind passes over empty entries, so it never finds code 8.
    static const QStringList texts = {QString(),
                                      QStringLiteral("@メッセージ型"),
                                      QStringLiteral("@switch条件"),
                                      QStringLiteral("@割り込み"),
                                      QStringLiteral("@インメイル"),
                                      QStringLiteral("@フラグ・条件型"),
                                      QStringLiteral("@関数"),
                                      QStringLiteral("@関数グループ"),
                                      QString(),
                                      QStringLiteral("@自動遷移")};
    return texts;
}

const QStringList &StateKindTexts()
{
    static const QStringList texts = {QString(), QStringLiteral("@default"), QStringLiteral("@並列"),
                                      QStringLiteral("@default@並列")};
    return texts;
}

const QStringList &CellKindTexts()
{
    static const QStringList texts = {QStringLiteral("@ノーマル"), QStringLiteral("@無視"),
                                      QStringLiteral("@不可")};
    return texts;
}

const QStringList &ContentKindTexts()
{
    static const QStringList texts = {QString(), QStringLiteral("アクション"), QStringLiteral("ステート")};
    return texts;
}

const QStringList &LoopKindTexts()
{
    // Of the eight codes, only 6 and 7 have a text; the empty entries keep them at their
    // positions.
    static const QStringList texts = {QString(),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QStringLiteral("@while"),
                                      QStringLiteral("@do while")};
    return texts;
}

QString KindSuffix(const QString &text)
{
    // The "@" belongs to the suffix, so "Run@default" gives "@default", and chopping the suffix's
    // length leaves "Run".
    const qsizetype at = text.lastIndexOf(u'@');
    return at < 0 ? QString() : text.mid(at);
}

// ---- Events ------------------------------------------------------------------

QString stAbstractEvent::GetDisplayText() const
{
    return DisplayText(Texts, SttWords::Event);
}

QString stAbstractEvent::GetKindText() const
{
    return TextAt(EventKindTexts(), Kind);
}

QString stAbstractEvent::GetQualifiedState() const
{
    // Qualifier goes before the kind text because SplitKind takes suffixes off from the end and
    // accepts them in this order.
    QString text = Texts[2];
    if (!Qualifier.isEmpty())
        text += u'@' + Qualifier;
    return text + GetKindText();
}

// Takes suffixes off from right to left until no "@" is left. "E@default@割り込み" first gives Kind 3
// and "E@default", then the qualifier "default" and the name "E". A text without "@" leaves Kind
// and Qualifier as they were.
void stAbstractEvent::SplitKind(const QString &text)
{
    static const QString defaultSuffix = QStringLiteral("@default");
    static const QString defaultQualifier = QStringLiteral("default");
    Texts[2] = text;
    while (Texts[2].contains(u'@')) {
        const QString suffix = KindSuffix(Texts[2]);
        // The default suffix sets the qualifier, not the kind. Once the qualifier is set, another
        // "@default" is handled as a kind, matches none and ends the loop with Kind 0.
        if (suffix == defaultSuffix && Qualifier != defaultQualifier) {
            Qualifier = defaultQualifier;
            Texts[2].chop(suffix.size());
            continue;
        }
        int code = 9;
        while (code >= 1 && (EventKindTexts()[code].isEmpty() || EventKindTexts()[code] != suffix))
            --code;
        // An unknown suffix stays in the name: "a@b" keeps its full text and gets Kind 0.
        // Returning here also ends the loop, which would otherwise find the same "@" again.
        if (code < 1) {
            Kind = 0;
            return;
        }
        Kind = code;
        Texts[2].chop(suffix.size());
    }
}

void stEventMember::Parse(const QString &line)
{
    // Assign writes 64-bit fields while Kind has 32 bits, so the number passes through a local.
    // Starting it from Kind keeps the old value when the line is too short. The other Parse
    // methods with a kind do the same.
    int64_t kind = Kind;
    Assign(line,
           {&kind, &Value1, &GroupId, &StartActivity, &EndActivity, &Value2, &Value3, &Value4, &Value5to11[0],
            &Value5to11[1], &Value5to11[2], &Value5to11[3], &Value5to11[4], &Value5to11[5], &Value5to11[6]});
    Kind = int32_t(kind);
}

void stEventGroup::Parse(const QString &line)
{
    int64_t kind = Kind;
    // The order differs from that of an event line: the member index comes first and the kind
    // third. GroupId and ChildCount are not read here.
    Assign(line, {&MemberIndex, &Value1, &kind, &Value2, &StartActivity, &EndActivity, &Value3, &Value4,
                  &Value5to11[0], &Value5to11[1], &Value5to11[2], &Value5to11[3], &Value5to11[4],
                  &Value5to11[5], &Value5to11[6]});
    Kind = int32_t(kind);
}

// ---- States ------------------------------------------------------------------

QString stAbstractState::GetDisplayText() const
{
    return DisplayText(Texts, SttWords::State);
}

QString stAbstractState::GetKindText() const
{
    return TextAt(StateKindTexts(), Kind);
}

QString stAbstractState::GetTextWithKind() const
{
    return Texts[2] + GetKindText();
}

// Takes off one suffix at most: "S@default" gives Kind 1 and the name "S". Without "@" the Kind
// keeps its value; with an unknown suffix it becomes 0 and the text stays whole.
void stAbstractState::SplitKind(const QString &text)
{
    Texts[2] = text;
    if (!text.contains(u'@'))
        return;
    const QString suffix = KindSuffix(text);
    for (int code = 3; code >= 1; --code) {
        if (StateKindTexts()[code] == suffix) {
            Kind = code;
            Texts[2].chop(suffix.size());
            return;
        }
    }
    Kind = 0;
}

// The pointers lead into this very record, so they must not be used after it is moved within a
// vector or destroyed; a copy needs its own call.
std::array<int64_t *, 9> stAbstractState::Activities()
{
    return {&StartActivity,        &EndActivity,        &ModeActivity,
            &MessageStartActivity, &MessageEndActivity, &InMailStartActivity,
            &InMailEndActivity,    &FlagStartActivity,  &FlagEndActivity};
}

void stStateMember::Parse(const QString &line)
{
    int64_t kind = Kind;
    const auto a = Activities();
    Assign(line, {&GroupId, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], &Value1, &kind, &Value2,
                  &Value3, &Value4});
    Kind = int32_t(kind);
}

void stStateGroup::Parse(const QString &line)
{
    int64_t kind = Kind;
    // A group line carries only the start, end and mode activities. The six message, in-mail and
    // flag activities keep their values, as do GroupId and ChildCount.
    Assign(line, {&MemberIndex, &Value1to7[0], &StartActivity, &EndActivity, &ModeActivity, &Value1to7[1],
                  &Value1to7[2], &Value1to7[3], &Value1to7[4], &Value1to7[5], &Value1to7[6], &Value8, &kind,
                  &Value9, &Value10, &Value11});
    Kind = int32_t(kind);
}

// ---- Cells -------------------------------------------------------------------

QString stActionCell::GetCellKindText() const
{
    // Code -1, set for an unknown suffix, also gives the normal text.
    return CellKind >= 0 && CellKind <= 2 ? CellKindTexts()[CellKind] : CellKindTexts()[0];
}

QString stActionCell::GetContentKindText() const
{
    // Codes out of range read as an action, which is also the default of ContentKind.
    return ContentKind >= 0 && ContentKind <= 2 ? ContentKindTexts()[ContentKind] : ContentKindTexts()[1];
}

QString stActionCell::GetTextWithKind() const
{
    return Text + GetCellKindText();
}

// Resets CellKind first, so a text without "@" always ends up normal, whatever the cell held
// before.
void stActionCell::SplitKind(const QString &text)
{
    Text = text;
    CellKind = 0;
    if (!text.contains(u'@'))
        return;
    const QString suffix = KindSuffix(text);
    if (suffix == CellKindTexts()[2] || suffix == CellKindTexts()[1]) {
        CellKind = suffix == CellKindTexts()[2] ? 2 : 1;
        // Ignored and impossible cells have no content, so whatever stood before the suffix is
        // dropped too.
        Text.clear();
    } else if (suffix == CellKindTexts()[0]) {
        Text.chop(suffix.size());
    } else {
        // The text keeps its unknown suffix; -1 only marks that the suffix was not recognised.
        CellKind = -1;
    }
}

void stActionCell::Parse(const QString &line)
{
    Assign(line, {&Value1, &CellKind, &ContentKind});
}

// Both ends move by the same distance, so the number of children in the range stays equal to
// Columns * Rows if it was before.
void stAbstractActionParent::ShiftChildren(int64_t delta)
{
    FirstChild += delta;
    LastChild += delta;
}

// The child range is not part of the line; FirstChild and LastChild have to be set separately.
void stActionTransParent::Parse(const QString &line)
{
    Assign(line, {&Columns, &Rows, &Value1, &Value2});
}

QString stActionParent::GetLoopKindText() const
{
    return TextAt(LoopKindTexts(), LoopKind);
}

void stActionParent::Parse(const QString &line)
{
    Assign(line, {&Columns, &Rows, &Value1, &Value2, &LoopKind});
}

void stAbstractActionChild::Parse(const QString &line)
{
    Assign(line, {&Value1, &Value2});
}

// Parse is not virtual: called through a stAbstractActionChild reference, the base version runs
// and ActionSwitchFlag is not read.
void stActionCondChild::Parse(const QString &line)
{
    Assign(line, {&Value1, &Value2, &ActionSwitchFlag});
}

// ---- Works -------------------------------------------------------------------

bool stAbstractWork::IsActivity(SttActivity activity) const
{
    // Line is null until it is set, so it is tested before its parts are read; the other tests do
    // the same.
    return Line && Line->ConstNo == LineKind::Attribute && Line->Parts[0].Text == ActivityName(activity);
}

bool stAbstractWork::IsAction() const
{
    return Line && Line->ConstNo == LineKind::Do && Line->Parts[0].Text == QStringView(SttWords::Action);
}

bool stAbstractWork::IsTransition() const
{
    if (!Line)
        return false;
    // A transition can be written in two ways: as a line kind of its own or as a Do line whose
    // first text is the state word. IsAction expects another first word, so no line passes both
    // tests.
    return Line->ConstNo == LineKind::TransitState ||
           (Line->ConstNo == LineKind::Do && Line->Parts[0].Text == QStringView(SttWords::State));
}

bool stAbstractWork::IsCondition() const
{
    return Line && Line->ConstNo == LineKind::Switch &&
           Line->Parts[0].Text == QStringView(SttWords::Condition);
}

bool stAbstractWork::IsActionSwitch() const
{
    // Only the suffix counts, so any text may stand before "@AcSw". IsCondition wants exactly
    // "Cond", which has no suffix, so the two never overlap.
    return Line && Line->ConstNo == LineKind::Switch &&
           KindSuffix(Line->Parts[0].Text) == QStringView(SttWords::ActionSwitchSuffix);
}

// ---- Trees -------------------------------------------------------------------

template <typename Record> void stSttTree<Record>::MergeDuplicateSiblings()
{
    // The first of several equal siblings survives with its own Value. The reference stays good
    // while Children shrinks, because the nodes live on the heap and the vector holds only their
    // owners.
    for (size_t i = 0; i < Children.size(); ++i) {
        stSttTree &first = *Children[i];
        for (size_t j = i + 1; j < Children.size();) {
            stSttTree &other = *Children[j];
            // Only member and name are compared; siblings that differ in kind, qualifier or the
            // texts around the name still merge.
            if (other.Value.Texts[0] != first.Value.Texts[0] ||
                other.Value.Texts[2] != first.Value.Texts[2]) {
                // The index advances only when nothing is erased, since an erase moves the next
                // sibling into position j.
                ++j;
                continue;
            }
            for (auto &child : other.Children) {
                // The children must be re-parented and moved out before the erase below, which
                // destroys the other node and whatever it still owns.
                child->Parent = &first;
                first.Children.push_back(std::move(child));
            }
            Children.erase(Children.begin() + ptrdiff_t(j));
        }
        // Goes down only after the merge, so children that came from different siblings are
        // compared as well: A{x}, B, A{x, y} first becomes A{x, x, y}, B and then A{x, y}, B.
        if (!first.Children.empty())
            first.MergeDuplicateSiblings();
    }
    // Merged from the switches of several states, the other branch of one would stand
    // before the cases that later switches add: it stays after them, as the elsw it comes
    // from, so that a table written back as logic puts it under elsw again.
    std::stable_partition(Children.begin(), Children.end(), [](const std::unique_ptr<stSttTree> &child) {
        // Only leaves with this name go to the back; a group of that name keeps its place. The
        // rest keep their order: x, その他, y becomes x, y, その他.
        return !child->Children.empty() || child->Value.Texts[2] != QStringView(SttWords::Otherwise);
    });
}

template <typename Record> int64_t stSttTree<Record>::GetTopGroupPosition() const
{
    if (!Parent)
        return -1;
    const stSttTree *top = this;
    // Climbs until the parent is the root, the one node without a parent.
    while (top->Parent->Parent)
        top = top->Parent;
    if (top->Children.empty())
        return -1;
    // Counts only the groups that stand before the node's own. With leaf a, group G, leaf b and
    // group H below the root, a node inside H gives 1.
    int64_t position = 0;
    for (const auto &child : top->Parent->Children) {
        if (child.get() == top)
            return position;
        if (!child->Children.empty())
            ++position;
    }
    return -1;
}

// The member templates are defined in this source file, so other files can link only against the
// instantiations named here; another Record type needs its own line.
template struct stSttTree<stAbstractEvent>;
template struct stSttTree<stAbstractState>;

stWorkTree &stWorkTree::AddChild(const QString &name)
{
    // The child keeps a plain pointer to this node, so a node must not be moved once it has
    // children. The returned reference stays valid when more children are added, because each node
    // is allocated on its own.
    auto node = std::make_unique<stWorkTree>();
    node->Name = name;
    node->Parent = this;
    Children.push_back(std::move(node));
    return *Children.back();
}

int64_t stWorkTree::GetSpan() const
{
    if (Children.empty())
        return 1;
    // Summing over the children counts leaves, not levels: a group of two leaves beside a single
    // leaf gives 3.
    int64_t span = 0;
    for (const auto &child : Children)
        span += child->GetSpan();
    return span;
}

int64_t stWorkTree::GetDepth() const
{
    // Starting at -1 makes a leaf come out as 0. A root with one group of leaves gives 2, the
    // number of header levels TablePage needs.
    int64_t depth = -1;
    for (const auto &child : Children)
        depth = std::max(depth, child->GetDepth());
    return depth + 1;
}

int64_t stWorkTree::GetLevel() const
{
    // Found by climbing the parent pointers, so the result counts from the topmost node, wherever
    // the caller started.
    return Parent ? Parent->GetLevel() + 1 : 0;
}
