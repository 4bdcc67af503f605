/*
 * Holds the messages that the tables cannot express, because they pick among several texts, return
 * a list, nest one built text in another or take a value from the document. Each member keeps its
 * pieces in constant arrays for both languages and passes them to BuildText, which selects the
 * language, looks up the terms and applies the case. Unlike the table entries, these arrays have
 * no compile-time check of their argument indexes, so the Arg numbers must be kept in step with
 * MakeArgs by hand.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/stLogicLine.h"

#include <iterator>

// Message members that choose, join or repeat their pieces by hand; each builds its
// texts with BuildText from the same kinds of pieces as the tables.

using namespace texts;

namespace {

// Any value other than 0, negative ones included, asks for a capital.
TextCase CaseOf(int capitalise)
{
    return capitalise != 0 ? TextCase::Cap : TextCase::NoCap;
}

// The names of a settings path, each quoted, joined outermost first.
QString JoinSettingPath(const QStringList &names, bool japanese)
{
    // The names "View" and "Font" become "View" > "Font" in English and 「View」>「Font」 in Japanese.
    // An empty list gives an empty path.
    const QStringView open = japanese ? u"「" : u"\"";
    const QStringView close = japanese ? u"」" : u"\"";
    const QStringView separator = japanese ? u">" : u" > ";
    QString path;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            path += separator;
        path += open + names.at(i) + close;
    }
    return path;
}

// The keyword of the Do construct as the user has set it in the document's construct
// table.
QString DoKeyword()
{
    // Read again for each message, so a changed keyword shows in the next one. It comes from the
    // document and not from the term store, so GetEntry's removal of "%" does not touch it.
    return GetDocumentData().constructionTable.GetKeyword(LineKind::Do);
}

} // namespace

QString CMessageCatalog::SettingPathOutOfRange(const QStringList &names) const
{
    static constexpr stTextPiece english[] = {Arg(0), Lit(u" is out of range."), End};
    static constexpr stTextPiece japanese[] = {Arg(0), Lit(u"の設定値が範囲外です。"), End};
    // The path starts with a quotation mark, so Cap leaves the first name exactly as it was
    // passed.
    return BuildText(m_language, TextCase::Cap, english, japanese,
                     MakeArgs(JoinSettingPath(names, IsJapanese(m_language))));
}

// The language is the caller's choice and may differ from the catalogue's. Number 2 gives "Group
// 2" in English and "外部への問い" in Japanese, while number 5 gives "グループ5".
QString CMessageCatalog::DefaultGroupNameInLanguage(int language, int number) const
{
    // The first four groups have names of their own in Japanese; in English their
    // names are the numbered pattern.
    static constexpr stTextPiece english[] = {Lit(u"group "), Arg(0), End};
    static constexpr stTextPiece numbered[] = {Lit(u"グループ"), Arg(0), End};
    static constexpr stTextPiece underReview[] = {Lit(u"検討途中"), End};
    static constexpr stTextPiece outsideQuestion[] = {Lit(u"外部への問い"), End};
    static constexpr stTextPiece sentBack[] = {Lit(u"差し戻し"), End};
    static constexpr stTextPiece syntaxRelated[] = {Lit(u"構文関係"), End};
    // The position in this array decides the number: the first entry belongs to group 1. Inserting
    // or reordering entries renames the groups, and the range check below follows the size of the
    // array by itself.
    static constexpr const stTextPiece *named[] = {underReview, outsideQuestion, sentBack, syntaxRelated};
    constexpr int firstNamed = 1;
    const bool isNamed = number >= firstNamed && number < firstNamed + int(std::size(named));
    // The named texts have no Arg piece, so the number passed along is simply not used for them.
    // Numbers below 1 fall back to the numbered pattern, so 0 gives "グループ0" and never indexes the
    // array.
    return BuildText(language, TextCase::Cap, english, isNamed ? named[number - firstNamed] : numbered,
                     MakeArgs(number));
}

// Joins two terms around a fixed number. With the terms "assumption" and "member name", a nonzero
// capitalise gives "Assumption 1 member name" and 0 leaves the first letter small. Because it
// takes a parameter, this member cannot serve as a Msg piece, which is called without arguments.
QString CMessageCatalog::Assumption1MemberName(int capitalise) const
{
    static constexpr stTextPiece english[] = {Sg(u"Assumption"), Lit(u" 1 "), Sg(u"MemberName"), End};
    static constexpr stTextPiece japanese[] = {Ja(u"Assumption"), Lit(u"1の"), Ja(u"MemberName"), End};
    return BuildText(m_language, CaseOf(capitalise), english, japanese);
}

QString CMessageCatalog::Assumption1StateName(int capitalise) const
{
    static constexpr stTextPiece english[] = {Sg(u"Assumption"), Lit(u" 1 "), Sg(u"StateName"), End};
    static constexpr stTextPiece japanese[] = {Ja(u"Assumption"), Lit(u"1の"), Ja(u"StateName"), End};
    return BuildText(m_language, CaseOf(capitalise), english, japanese);
}

// The four Assumption members differ only in the digit and the second term, so a change of wording
// or spacing has to be made in each of them, in both languages.
QString CMessageCatalog::Assumption2MemberName(int capitalise) const
{
    static constexpr stTextPiece english[] = {Sg(u"Assumption"), Lit(u" 2 "), Sg(u"MemberName"), End};
    static constexpr stTextPiece japanese[] = {Ja(u"Assumption"), Lit(u"2の"), Ja(u"MemberName"), End};
    return BuildText(m_language, CaseOf(capitalise), english, japanese);
}

QString CMessageCatalog::Assumption2StateName(int capitalise) const
{
    static constexpr stTextPiece english[] = {Sg(u"Assumption"), Lit(u" 2 "), Sg(u"StateName"), End};
    static constexpr stTextPiece japanese[] = {Ja(u"Assumption"), Lit(u"2の"), Ja(u"StateName"), End};
    return BuildText(m_language, CaseOf(capitalise), english, japanese);
}

// Returns two separate lines in reading order, the finding and then the remedy. Both start with an
// indent, so Cap finds no letter at the first position and changes nothing; the English capitals
// are written in the pieces themselves.
QStringList CMessageCatalog::FunctionsWithoutReasonAdvice() const
{
    // clang-format off
    static constexpr stTextPiece someEnglish[] = {
        Lit(u"    Some "), Pl(u"Function"), Lit(u" have no "), Sg(u"Reason"), Lit(u"."), End};
    static constexpr stTextPiece someJapanese[] = {
        Lit(u"　"), Ja(u"Function"), Lit(u"に"), Ja(u"Reason"), Lit(u"が記載されていません。"), End};
    // The quoted caption is taken from the OmitReason message instead of being written out, so the
    // advice keeps matching that message when its text changes.
    static constexpr stTextPiece fillEnglish[] = {
        Lit(u"    Fill "), Pl(u"Reason"), Lit(u" or check \""), Msg(&CMessageCatalog::OmitReason), Lit(u"\"."), End};
    static constexpr stTextPiece fillJapanese[] = {
        Lit(u"　"), Ja(u"Reason"), Lit(u"を記入するか、「"), Msg(&CMessageCatalog::OmitReason),
        Lit(u"」チェックボックスをONにしてください。"), End};
    // clang-format on
    return {BuildText(m_language, TextCase::Cap, someEnglish, someJapanese),
            BuildText(m_language, TextCase::Cap, fillEnglish, fillJapanese)};
}

// Builds the help in three steps, since one BuildText call can capitalise only a single letter:
// the two attribute texts are made first, each with its own capital, and then placed into the list
// of placeholders as arguments.
QString CMessageCatalog::CommentSourcePlaceholderHelp() const
{
    // Only the values of the two attribute lines are capitalised, each on its own.
    static constexpr stTextPiece symbolEnglish[] = {Sg(u"Symbol_Attribute"), Lit(u" of "),
                                                    Sg(u"FunctionAttribute"), End};
    // The Japanese order is the reverse of the English one: the owner comes first, joined by "の".
    static constexpr stTextPiece symbolJapanese[] = {Ja(u"FunctionAttribute"), Lit(u"の"),
                                                     Ja(u"Symbol_Attribute"), End};
    static constexpr stTextPiece explanationEnglish[] = {Sg(u"Explanation_Attribute"), Lit(u" of "),
                                                         Sg(u"FunctionAttribute"), End};
    static constexpr stTextPiece explanationJapanese[] = {Ja(u"FunctionAttribute"), Lit(u"の"),
                                                          Ja(u"Explanation_Attribute"), End};
    // One placeholder line per row.
    // clang-format off
    static constexpr stTextPiece english[] = {
        Lit(u"<N> → New line\r\n"),
        Lit(u"<T> → Tab\r\n"),
        Lit(u"<L> → <\r\n"),
        Lit(u"<G> → >\r\n"),
        Lit(u"<S> → ;\r\n"),
        Lit(u"<E=x;y;z> → If x is empty, output y. If x is not empty, output z.\r\n"),
        Lit(u"<R=x;y;z> → In x, replace y with z.\r\n"),
        Lit(u"<R=x;y1;z1;y2;z2;y3;z3; ... > → In x, replace y1 with z1, y2 with z2, y3 with z3, ...\r\n"),
        Lit(u"<o> → "), Msg(&CMessageCatalog::OutlineNumber), Lit(u"\r\n"),
        Lit(u"<n> → "), Msg(&CMessageCatalog::FunctionName), Lit(u"\r\n"),
        Lit(u"<c> → "), Msg(&CMessageCatalog::CodeSymbol), Lit(u"\r\n"),
        Lit(u"<r> → "), Msg(&CMessageCatalog::RequirementPlural), Lit(u"\r\n"),
        Lit(u"<u> → "), Msg(&CMessageCatalog::UniqueLabel), Lit(u"\r\n"),
        Lit(u"<a> → "), Arg(0), Lit(u"\r\n"),
        Lit(u"<ae> → "), Arg(1), Lit(u"\r\n"),
        Lit(u"<f> → File name (without path)\r\n"),
        Lit(u"<p> → File name (full path)\r\n"),
        Lit(u"<t> → "), Msg(&CMessageCatalog::Title), Lit(u"\r\n"),
        End};
    // Must list the same placeholders as the English array and use the same Arg numbers, because
    // both arrays share one set of arguments.
    static constexpr stTextPiece japanese[] = {
        Lit(u"<N> → 改行\r\n"),
        Lit(u"<T> → タブ\r\n"),
        Lit(u"<L> → <\r\n"),
        Lit(u"<G> → >\r\n"),
        Lit(u"<S> → ;\r\n"),
        Lit(u"<E=x;y;z> → x が空文字列であれば y を出力する。x が空文字列でなければ z を出力する。\r\n"),
        Lit(u"<R=x;y;z> → 文字列 x に対して y を z に置換する。\r\n"),
        Lit(u"<R=x;y1;z1;y2;z2;y3;z3; ... > → 文字列 x に対して y1 を z1 に、y2 を z2 に、y3 を z3 に (以下同様) "
            u"置換する。\r\n"),
        Lit(u"<o> → "), Msg(&CMessageCatalog::OutlineNumber), Lit(u"\r\n"),
        Lit(u"<n> → "), Msg(&CMessageCatalog::FunctionName), Lit(u"\r\n"),
        Lit(u"<c> → "), Msg(&CMessageCatalog::CodeSymbol), Lit(u"\r\n"),
        Lit(u"<r> → "), Msg(&CMessageCatalog::RequirementPlural), Lit(u"\r\n"),
        Lit(u"<u> → "), Msg(&CMessageCatalog::UniqueLabel), Lit(u"\r\n"),
        Lit(u"<a> → "), Arg(0), Lit(u"\r\n"),
        Lit(u"<ae> → "), Arg(1), Lit(u"\r\n"),
        Lit(u"<f> → ファイル名 (パスなし)\r\n"),
        Lit(u"<p> → ファイル名 (フルパス)\r\n"),
        Lit(u"<t> → "), Msg(&CMessageCatalog::Title), Lit(u"\r\n"),
        End};
    // clang-format on
    const QString symbol = BuildText(m_language, TextCase::Cap, symbolEnglish, symbolJapanese);
    const QString explanation = BuildText(m_language, TextCase::Cap, explanationEnglish, explanationJapanese);
    // The order here binds the values to their rows: symbol is Arg(0) in the "<a>" row and
    // explanation is Arg(1) in the "<ae>" row. NoCap keeps the list as written; the Msg pieces
    // arrive with whatever case their own members gave them.
    return BuildText(m_language, TextCase::NoCap, english, japanese, MakeArgs(symbol, explanation));
}

// The two languages name different things: the English text speaks of conclusions through the
// plural term, while the Japanese one puts the document's Do keyword before the statement term.
QString CMessageCatalog::SameExecutionCondition() const
{
    // clang-format off
    static constexpr stTextPiece english[] = {
        Lit(u"These two "), Pl(u"Conclusion"), Lit(u" are under the same "), Pl(u"Assumption"), Lit(u"."), End};
    // Only this array uses Arg(0). With the keyword "Do" the text starts "2つのDo", followed
    // directly by the statement term without a space.
    static constexpr stTextPiece japanese[] = {
        Lit(u"2つの"), Arg(0), Ja(u"Statement"), Lit(u"は実行条件が同じです"), End};
    // clang-format on
    return BuildText(m_language, TextCase::Cap, english, japanese, MakeArgs(DoKeyword()));
}

// The keyword is fetched in English too, although only the Japanese pieces use it, because the
// arguments are made before BuildText chooses the language.
QString CMessageCatalog::RedundantAssumption() const
{
    // clang-format off
    static constexpr stTextPiece english[] = {
        Lit(u"This "), Sg(u"Assumption"), Lit(u" is redundant."), End};
    // Here the sentence is about the Do statement whose assumption can be left out, so it needs
    // the statement term as well as the assumption term; the English text needs only the latter.
    static constexpr stTextPiece japanese[] = {
        Lit(u"この"), Arg(0), Ja(u"Statement"), Lit(u"は以下の"), Ja(u"Assumption"), Lit(u"が省略できます"), End};
    // clang-format on
    return BuildText(m_language, TextCase::Cap, english, japanese, MakeArgs(DoKeyword()));
}
