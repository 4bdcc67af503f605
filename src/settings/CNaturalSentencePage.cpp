/*
 * Lets the user choose how logic is turned into sentences, and holds the edits back until OK. The
 * phrases sit in twelve groups, and the group number is at once the list row and the key for the
 * group's name, help text and phrase fields. Selecting a row loads its phrases from a working copy
 * into four shared edits, and typing writes them back to that copy at once, with a flag telling
 * the two directions apart. Check boxes, radio buttons and the path have no working copy: they are
 * read from the controls on OK, when the result is compared with the document and written if it
 * differs.
 */
#include "settings/CNaturalSentencePage.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "platform/ui/DialogControls.h"
#include "model/TextUtilities.h"
#include "settings/ExchangeDialogs.h"
#include "settings/ExportDialogSupport.h"
#include "settings/ExportIds.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Phrase = QString stNaturalSentenceSettings::*;
using S = stNaturalSentenceSettings;

namespace {

// One id for each phrase edit, by edit index. The constructor reads kPhraseEdits entries from it,
// so the array must grow with that constant.
constexpr int kPhraseIds[] = {NaturalSentenceControl::Phrase1, NaturalSentenceControl::Phrase2,
                              NaturalSentenceControl::Phrase3, NaturalSentenceControl::Phrase4};
// Rows of the language box, in the order the constructor adds them. The stored setting uses 0 for
// English and takes anything else as Japanese, so loading and storing both go through a
// comparison.
constexpr int kEnglishIndex = 0;
constexpr int kJapaneseIndex = 1;

// Gives the term in the language of the program's texts, which is independent of the phrase
// language picked in the dialog. The English entry is looked up by number, here the plural; the
// Japanese one passes an empty number.
QString Assumption()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (CMessageCatalog::IsJapanese(catalog.GetLanguage()))
        return catalog.GetTerms().GetEntry(u"Assumption", kLanguageJapanese, u"");
    return catalog.GetTerms().GetEntry(u"Assumption", kLanguageEnglish, kNumberPlural);
}

QString Quoted(QStringView word)
{
    return u'"' + word.toString() + u'"';
}

QString ShowMiddleEnglish()
{
    return u"also convert "_qs + Quoted(u"Fn") + u" and "_qs + Quoted(u"Do") +
           u" statements that are not the last consequent"_qs;
}

// One row of the English help texts: the phrase as such, then with the middle statements converted.
QString MiddleHelp(QStringView first, QStringView second)
{
    return first.toString() + u"\r\nWhen "_qs + Quoted(u"Fn") + u" and "_qs + Quoted(u"Do") +
           u" statements in the middle are converted too:\r\n"_qs + second.toString();
}

} // namespace

// The position in each list is the number printed in the group's help: in group 1, ( 2 ) in the
// help is ImperativePostfix, the second edit. No list may be longer than kPhraseEdits, as
// StorePhraseEdits uses the position as an index into the edits; group 2 already fills all four.
// An unknown group gives an empty list, so loops over it do nothing.
std::vector<Phrase> CNaturalSentencePage::GroupPhrases(int group)
{
    switch (group) {
    case 0:
        return {&S::FunctionCallPostfix, &S::SecondJoiningPhrase};
    case 1:
        return {&S::ImperativeInfix, &S::ImperativePostfix, &S::FirstJoiningPhrase};
    case 2:
        return {&S::BeginConditionalSequence, &S::PositiveInfix, &S::PositivePostfix,
                &S::EndConditionalSequence};
    case 3:
        return {&S::Ineffective};
    case 4:
        return {&S::BeginLoop, &S::ExitLoop, &S::EndLoop};
    case 5:
        return {&S::BeginComment, &S::EndComment};
    case 6:
        return {&S::ConditionalSequenceConjunction};
    case 7:
        return {&S::EnumeratedNegationConjunction};
    case 8:
        return {&S::NegativeInfix, &S::NegativePostfix};
    case 9:
        return {&S::TotalNegationPostfix};
    case 10:
        return {&S::SentencePunctuation};
    case 11:
        return {&S::InfixPunctuation, &S::ClausePunctuation};
    default:
        return {};
    }
}

// The case numbers must stay in step with GroupPhrases and GetGroupHelp, since a list row carries
// nothing but its position. The statement names in brackets are the same in both languages and are
// appended to the translated part.
QString CNaturalSentencePage::GetGroupName(int group)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (group) {
    case 0:
        return catalog.FunctionPluralLabel() + u" (Fn)"_qs;
    case 1:
        return catalog.ConsequentPlural() + u" (Do, for)"_qs;
    case 2:
        return Assumption() + u" (if, switch, for, while)"_qs;
    case 3:
        return LanguageText(u"無効", u"ineffective") + u" (Do nothing)"_qs;
    case 4:
        return LanguageText(u"反復", u"loops") + u" (loop, for, while)"_qs;
    case 5:
        return catalog.CommentPlural();
    case 6:
        return LanguageText(u"連言", u"conjunction");
    case 7:
        return LanguageText(u"選言", u"disjunction");
    case 8:
        return LanguageText(u"否定", u"negation");
    case 9:
        return LanguageText(u"一括否定", u"total negation");
    case 10:
        return LanguageText(u"句点", u"sentence punctuation");
    case 11:
        return LanguageText(u"読点", u"clause punctuation");
    default:
        return QString();
    }
}

QString CNaturalSentencePage::GetGroupHelp(int group)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const bool japanese = CMessageCatalog::IsJapanese(catalog.GetLanguage());
    // Picks one of two ready texts. Both arguments are built before the call, whichever language
    // is in use; in the cases below that use a conditional instead, only the chosen text is built.
    const auto text = [japanese](QStringView ja, const QString &en) { return japanese ? ja.toString() : en; };
    switch (group) {
    case 0:
        // ( 2 ) stands where ( 1 ) stood: an Fn in the middle ends with SecondJoiningPhrase, the
        // last one with FunctionCallPostfix.
        return text(
            u"Fnの変換に使われる語句を設定します。\r\n例:Fn[AAA]\n → AAA( 1 "
            u")。\r\n\r\n最終後件ではないFn・Do構文も変換して"
            u"表示する場合、途中後件のFnの変換に使われる語句を設定します。\r\n例:Fn[AAA] → AAA( 2 )、",
            MiddleHelp(u"Fn[AAA] → AAA(1)", u"Fn[AAA] → AAA(2)"));
    case 1:
        // Here ( 3 ) takes the place of ( 2 ) for a Do in the middle, so FirstJoiningPhrase has to
        // stay third in its group.
        return text(u"Doやforの変換に使われる語句を設定します。\r\n例:Do<AAA>{BBB} → AAA( 1 )、BBB( 2 "
                    u")。\r\n\r\n最終後件ではない"
                    u"Fn・Do構文も変換して表示する場合、途中後件のDoの変換に使われる語句を設定します。\r\n例:"
                    u"Do<AAA>{BBB} → "
                    u"AAA( 1 )、BBB( 3 )、",
                    MiddleHelp(u"Do<AAA>{BBB} → AAA(1)BBB(2)", u"Do<AAA>{BBB} → AAA(1)BBB(3)"));
    case 2:
        return text(u"ifやswitchやforやwhileの変換に使われる語句を設定します。\r\n例:if<AAA>{BBB}\r\n → ( 1 "
                    u")AAA( 2 )、BBB( 3 )( 4 )、 ",
                    u"if <AAA> {BBB} → (1)AAA(2)BBB(3)(4)"_qs);
    case 3:
        return text(u"Do nothingを置き換える語句を設定します。", u"Do nothing → (1)"_qs);
    case 4:
        return text(u"( 1 )loopやforやwhileを置き換える語句を設定します。\r\n( 2 "
                    u")exitlpを置き換える語句を設定します。\r\n( 3 )endlpや"
                    u"endforやendwhileを置き換える語句を設定します。",
                    u"loop → (1)\r\nexitlp → (2)\r\nendlp → (3)"_qs);
    case 5:
        return text(u"コメントの変換に使われる語句を設定します。\r\n例:(: AAA\n → ( 1 )AAA( 2 )",
                    u"(: AAA → (1)AAA(2)"_qs);
    case 6:
        return japanese ? Assumption() + u"を連言(AND)"
                                         u"で接続する語句を設定します。\r\n前件が2つ以上ある場合に使われます"
                                         u"。\r\n例:もしAAAが、"
                                         u"BBB、( 1 )CCCが、DDDならば、"_qs
                        : u"if <AAA> {BBB} if <CCC> {DDD}\r\n→ if <AAA> {BBB} (1)<CCC> {DDD}"_qs;
    case 7:
        return japanese
                   ? Assumption() +
                         u"を選言(OR)で接続する語句を設定します。\r\nelswの前件の場合に使われます。\r\n例:"
                         u"もしAAAが、'BBB( 1 )"
                         u"CCC'でないならば"_qs
                   : u"switch <AAA> case {BBB} case {CCC} elsw\r\n→ if <AAA> is not {BBB}(1){CCC}"_qs;
    case 8:
        return japanese
                   ? Assumption() +
                         u"を否定する語句を設定します。\r\nelseやelswの場合に使われます。\r\n例:もしAAA( 1 )、BBB( 2 )ならば、"_qs
                   : u"if <AAA> {BBB} else → <AAA>(1){BBB}(2)"_qs;
    case 9:
        return text(u"elswを一言で置き換える場合の語句を設定します。\r\nelswを一言で置き換えるがチェックされ"
                    u"ている場合に使われます。\r\n"
                    u"例:もしAAAが( 1 )ならば、",
                    u"switch <AAA> case {BBB} case {CCC} elsw\r\n→ If <AAA> is (1)"_qs);
    case 10:
        return catalog.SentencePunctuationHelp();
    case 11:
        return catalog.ClausePunctuationExample();
    default:
        return QString();
    }
}

// Builds the controls, fills them from the document and translates the captions last. The document
// is kept as a reference and must outlive the dialog. The working copy starts as a full copy of
// the settings, but only its phrases are edited.
CNaturalSentencePage::CNaturalSentencePage(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data), m_working(data.naturalSentence)
{
    SetDialogId(this, ExportDialog::NaturalSentence);
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stNaturalSentenceSettings &settings = m_data.naturalSentence;
    auto *layout = new QVBoxLayout(this);
    auto *intro =
        MakeLabel(this, NaturalSentenceControl::Help,
                  QStringLiteral("論理記述欄の記述を通常の仕様書の文に変換し、機能内容欄に貼り付けます。"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    const auto check = [this, layout](int id, bool on) {
        auto *box = WithControlId(new QCheckBox(this), id);
        box->setChecked(on);
        layout->addWidget(box);
        return box;
    };
    // These three boxes say omit while the settings say use, so they are inverted: a stored 0
    // shows as checked, and accept turns a checked box back into 0. The other four are checked for
    // any value but 0.
    m_omitMember = check(NaturalSentenceControl::OmitMemberBrackets, settings.SignUseMember == 0);
    m_omitState = check(NaturalSentenceControl::OmitStateBraces, settings.SignUseState == 0);
    m_omitFunction = check(NaturalSentenceControl::OmitFunctionBrackets, settings.SignUseFunction == 0);
    m_nest = check(NaturalSentenceControl::Nest, settings.NestUse != 0);
    m_quote = check(NaturalSentenceControl::Quote, settings.QuartUse != 0);
    m_elsw = check(NaturalSentenceControl::ElswShort, settings.ElswFlag != 0);
    m_middle = check(NaturalSentenceControl::ShowMiddle, settings.ShowMiddleFnDo != 0);

    auto *keywords = WithControlId(new QGroupBox(QStringLiteral("構文変換語(&K)"), this),
                                   NaturalSentenceControl::KeywordGroup);
    auto *keywordLayout = new QHBoxLayout(keywords);
    m_groups = WithControlId(new QListWidget(keywords), NaturalSentenceControl::Groups);
    m_groups->setMinimumWidth(220);
    // The row number serves as the group number from here on, so the list must not be sorted or
    // get other rows in between.
    for (int group = 0; group < kGroupCount; ++group)
        m_groups->addItem(GetGroupName(group));
    keywordLayout->addWidget(m_groups);
    auto *grid = new QGridLayout;
    auto *explanationLabel =
        MakeLabel(keywords, NaturalSentenceControl::ExplanationLabel, QStringLiteral("説明:"));
    m_help = WithControlId(new QPlainTextEdit(keywords), NaturalSentenceControl::Explanation);
    m_help->setReadOnly(true);
    m_help->setMinimumHeight(110);
    grid->addWidget(explanationLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_help, 0, 1);
    for (int i = 0; i < kPhraseEdits; ++i) {
        // Row 0 of the grid holds the help, so edit i goes to row i + 1. For i = 0 the caption
        // starts as "( &1 ):", and as the edit is the label's buddy, that mnemonic moves the focus
        // to the edit.
        QLabel *phraseLabel = MakeLabel(keywords, NaturalSentenceControl::PhraseLabel1 + i,
                                        QStringLiteral("( &%1 ):").arg(i + 1));
        grid->addWidget(phraseLabel, i + 1, 0);
        m_phrases[i] = MakeLineEdit(keywords, kPhraseIds[i], S::kPhraseCapacity);
        phraseLabel->setBuddy(m_phrases[i]);
        grid->addWidget(m_phrases[i], i + 1, 1);
        // textChanged also fires when the program sets the text, unlike textEdited, so
        // ShowSelectedGroup has to switch storing off while it fills the edits.
        connect(m_phrases[i], &QLineEdit::textChanged, this, &CNaturalSentencePage::StorePhraseEdits);
    }
    auto *languageRow = new QHBoxLayout;
    auto *languageLabel = MakeLabel(keywords, NaturalSentenceControl::LanguageLabel, QStringLiteral("言語"));
    m_language = WithControlId(new QComboBox(keywords), NaturalSentenceControl::Language);
    m_language->addItems({LanguageText(u"英語", u"English"), LanguageText(u"日本語", u"Japanese")});
    // Nothing is connected to this box: choosing another language leaves the phrases as they are
    // until one of the default buttons is pressed. accept stores the choice all the same.
    m_language->setCurrentIndex(settings.Language == 0 ? kEnglishIndex : kJapaneseIndex);
    QPushButton *defaults =
        MakeButton(keywords, NaturalSentenceControl::Default, QStringLiteral("デフォルト"));
    QPushButton *allDefaults =
        MakeButton(keywords, NaturalSentenceControl::AllDefault, QStringLiteral("すべてデフォルト"));
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(m_language);
    languageRow->addWidget(defaults);
    languageRow->addWidget(allDefaults);
    grid->addLayout(languageRow, kPhraseEdits + 1, 0, 1, 2);
    keywordLayout->addLayout(grid, 1);
    layout->addWidget(keywords);

    auto *bottom = new QHBoxLayout;
    // Gives each radio button its place in the list (0, 1, 2) as its id in the button group. These
    // ids are what the document stores for scope and output, so a changed order would give stored
    // values another meaning. The control ids are separate and do not reach the document.
    const auto radioGroup = [this](int groupId, const QString &title, QButtonGroup *&buttons,
                                   std::initializer_list<std::pair<int, QString>> radios) {
        auto *box = WithControlId(new QGroupBox(title, this), groupId);
        auto *boxLayout = new QVBoxLayout(box);
        buttons = new QButtonGroup(this);
        int code = 0;
        for (const auto &[id, text] : radios) {
            auto *radio = WithControlId(new QRadioButton(text, box), id);
            buttons->addButton(radio, code++);
            boxLayout->addWidget(radio);
        }
        return box;
    };
    QGroupBox *scope = radioGroup(
        NaturalSentenceControl::ScopeGroup, catalog.ConversionRange(), m_scope,
        {{NaturalSentenceControl::ScopeCurrent, Capitalize(catalog.CurrentFunction())},
         {NaturalSentenceControl::ScopeDescendants, Capitalize(catalog.CurrentFunctionAndDescendants())},
         {NaturalSentenceControl::ScopeAll, Capitalize(catalog.AllFunctions())}});
    QGroupBox *output = radioGroup(
        NaturalSentenceControl::OutputGroup, LanguageText(u"出力先", u"output destination"), m_output,
        {{NaturalSentenceControl::OutputContent, catalog.ExplanationUI()},
         {NaturalSentenceControl::OutputResults, LanguageText(u"検査・検索等結果欄", u"")},
         {NaturalSentenceControl::OutputFile, LanguageText(u"テキストファイル", u"text file")}});
    // Id 1 is the second output button. Its caption is a term from the catalogue and replaces the
    // one given above; the English term is taken in the plural and capitalized.
    if (!CMessageCatalog::IsJapanese(catalog.GetLanguage()))
        m_output->button(1)->setText(Capitalize(
            catalog.GetTerms().GetEntry(u"Messages_DockingWindow_UI", kLanguageEnglish, kNumberPlural)));
    else
        m_output->button(1)->setText(
            catalog.GetTerms().GetEntry(u"Messages_DockingWindow_UI", kLanguageJapanese, u""));
    auto *fileRow = new QHBoxLayout;
    m_file = MakeLineEdit(output, NaturalSentenceControl::FileName, ExportDialogs::kPathFieldLength);
    m_file->setMinimumWidth(300);
    QPushButton *browse = MakeButton(output, NaturalSentenceControl::Browse, QStringLiteral("参照"));
    fileRow->addWidget(m_file);
    fileRow->addWidget(browse);
    // The cast holds because radioGroup gives each box a QVBoxLayout; another kind of layout there
    // would make it invalid.
    static_cast<QVBoxLayout *>(output->layout())->addLayout(fileRow);
    bottom->addWidget(scope);
    bottom->addWidget(output, 1);
    layout->addLayout(bottom);
    AddOkCancelRow(this, layout);

    // button() returns null for a stored number that has no radio button. Then none is checked,
    // and unless the user picks one, accept leaves the stored number alone.
    if (QAbstractButton *chosen = m_output->button(settings.Output))
        chosen->setChecked(true);
    if (QAbstractButton *chosen = m_scope->button(settings.Scope))
        chosen->setChecked(true);
    // Without a stored path the field gets a suggestion in the documents folder. accept stores
    // what the field shows, so a suggestion left as it is becomes the document's path on OK.
    m_file->setText(settings.Filename.isEmpty()
                        ? ExportDialogs::InDocumentsFolder(catalog.GenerateNaturalLanguage() + u".txt"_qs)
                        : settings.Filename);

    connect(m_groups, &QListWidget::currentRowChanged, this, &CNaturalSentencePage::ShowSelectedGroup);
    connect(defaults, &QPushButton::clicked, this, [this] { LoadDefaults(false); });
    connect(allDefaults, &QPushButton::clicked, this, [this] { LoadDefaults(true); });
    connect(browse, &QPushButton::clicked, this, &CNaturalSentencePage::OnBrowse);
    // Must follow the connect above: going from no row to row 0 sends currentRowChanged, and that
    // first call of ShowSelectedGroup fills the help and the edits.
    m_groups->setCurrentRow(0);

    // Runs before the texts below, so that they have the last word on the controls they set.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.GenerateNaturalLanguage());
    intro->setText(catalog.NaturalLanguageConversionHelp());
    // The explanation has no English text; an empty line would only push the dialog down.
    intro->setVisible(!intro->text().isEmpty());
    m_omitMember->setText(catalog.OmitMemberNameAngleBrackets());
    m_omitState->setText(catalog.OmitStateNameBraces());
    m_omitFunction->setText(catalog.OmitFunctionNameBrackets());
    m_nest->setText(Capitalize(catalog.IndentEachIfStatement()));
    // The term opens the Japanese sentence but closes the English one, so the two are put together
    // differently; the capital is applied to the finished English text.
    m_quote->setText(CMessageCatalog::IsJapanese(catalog.GetLanguage())
                         ? Assumption() +
                               u"のまとまりをクオーテーション (') やダブルクオーテーション (\") で括る"_qs
                         : Capitalize(u"put quotation marks (' or \") around the phrases of "_qs + Assumption()));
    m_elsw->setText(
        LanguageText(u"elswを一言で置き換える", QString(u"replace " + Quoted(u"elsw") + u" with one phrase")));
    m_middle->setText(LanguageText(u"最終後件ではないFn・Do構文も変換して表示する", ShowMiddleEnglish()));
    keywords->setTitle(catalog.StatementKeywords());
    explanationLabel->setText(LanguageText(u"説明", u"explanation"));
    languageLabel->setText(LanguageText(u"言語", u"language"));
    browse->setText(LanguageText(u"参照", u"refer"));
}

// Loads the selected group from the working copy into the edits. LoadDefaults calls it as well, to
// bring replaced phrases on screen.
void CNaturalSentencePage::ShowSelectedGroup()
{
    const int group = m_groups->currentRow();
    if (group < 0)
        return;
    // Each setText below can trigger StorePhraseEdits, which copies all edits of the new group,
    // including those still holding the old one. Going from group 0 to group 1, filling the first
    // edit would store the SecondJoiningPhrase text still in the second edit as ImperativePostfix.
    m_userEdits = false;
    m_help->setPlainText(GetGroupHelp(group));
    const std::vector<Phrase> phrases = GroupPhrases(group);
    for (int i = 0; i < kPhraseEdits; ++i) {
        // Testing the index first keeps phrases[i] within the list. Group 3 has one phrase, so the
        // first edit gets its text and the other three are emptied and disabled.
        const bool used = i < int(phrases.size());
        m_phrases[i]->setText(used ? m_working.*phrases[i] : QString());
        m_phrases[i]->setEnabled(used);
    }
    m_userEdits = true;
}

// Copies all phrases of the group, not just the changed one, so it relies on the edits showing the
// group that is selected. The document is not touched, which is why Cancel needs no undo.
void CNaturalSentencePage::StorePhraseEdits()
{
    const int group = m_groups->currentRow();
    if (!m_userEdits || group < 0)
        return;
    const std::vector<Phrase> phrases = GroupPhrases(group);
    for (size_t i = 0; i < phrases.size(); ++i)
        m_working.*phrases[i] = m_phrases[i]->text();
}

// Takes the phrase language from the box, even when it is not stored yet, fills a fresh settings
// object with that language's phrases and copies over those of the selected group or of all
// groups. Other fields of the fresh object are ignored, and nothing reaches the document before
// OK.
void CNaturalSentencePage::LoadDefaults(bool allGroups)
{
    stNaturalSentenceSettings defaults;
    if (m_language->currentIndex() == kEnglishIndex)
        LoadEnglishSentencePhrases(defaults);
    else
        LoadJapaneseSentencePhrases(defaults);
    for (int group = 0; group < kGroupCount; ++group) {
        // With no row selected currentRow() is -1, which matches no group, so the button for a
        // single group changes nothing.
        if (!allGroups && group != m_groups->currentRow())
            continue;
        for (const Phrase phrase : GroupPhrases(group))
            m_working.*phrase = defaults.*phrase;
    }
    // The edits still show the old phrases; without this, the next keystroke would store them over
    // the defaults just loaded.
    ShowSelectedGroup();
}

void CNaturalSentencePage::OnBrowse()
{
    const QString path = ExportDialogs::ChooseSaveFile(this, GetMessageCatalog().TextFileFilter(),
                                                       GetMessageCatalog().TxtExtension(), m_file->text());
    // An empty result leaves the field as it was.
    if (!path.isEmpty())
        m_file->setText(path);
}

// Both checks on the path come before anything is written, and their early return skips
// QDialog::accept, so the dialog stays open with its edits.
void CNaturalSentencePage::accept()
{
    // The document keeps the output file's path in a field of its own length: a longer path
    // is refused rather than kept cut, which would write another file.
    const QString path = m_file->text();
    // size() counts UTF-16 units, so a character stored as a surrogate pair counts as two. A path
    // of exactly kFileNameCapacity units still passes.
    if (path.size() > S::kFileNameCapacity) {
        ExchangeDialogs::Warn(FillPlaceholders(
            LanguageText(u"出力ファイルのパスは %d 文字までです。短いパスを選んでください。",
                         u"The path of the output file takes at most %d characters; choose a shorter path."),
            {QString::number(S::kFileNameCapacity)}));
        return;
    }
    // An empty path skips this check and is stored as empty; the dialog then suggests a name again
    // the next time it opens.
    if (!path.isEmpty() && RefuseTooLongPath(path))
        return;
    // Starts from the document's settings and not from the working copy, of which only the phrases
    // are taken. A field this dialog has no control for keeps its value.
    stNaturalSentenceSettings settings = m_data.naturalSentence;
    for (int group = 0; group < kGroupCount; ++group) {
        for (const Phrase phrase : GroupPhrases(group))
            settings.*phrase = m_working.*phrase;
    }
    settings.SignUseFunction = m_omitFunction->isChecked() ? 0 : 1;
    settings.SignUseMember = m_omitMember->isChecked() ? 0 : 1;
    settings.SignUseState = m_omitState->isChecked() ? 0 : 1;
    settings.NestUse = m_nest->isChecked() ? 1 : 0;
    settings.QuartUse = m_quote->isChecked() ? 1 : 0;
    settings.ElswFlag = m_elsw->isChecked() ? 1 : 0;
    settings.ShowMiddleFnDo = m_middle->isChecked() ? 1 : 0;
    settings.Language = m_language->currentIndex() == kEnglishIndex ? 0 : 1;
    // checkedId() is -1 when no button is checked; storing that would replace a number the dialog
    // could not show.
    if (m_output->checkedId() >= 0)
        settings.Output = m_output->checkedId();
    settings.Filename = path;
    if (m_scope->checkedId() >= 0)
        settings.Scope = m_scope->checkedId();
    // Comparing the finished result means that OK without a real change, such as a phrase changed
    // and changed back, does not mark the document as modified. The new settings are in place
    // before the document is marked.
    if (!(settings == m_data.naturalSentence)) {
        m_data.naturalSentence = settings;
        ExportDialogs::MarkDocumentModified();
    }
    QDialog::accept();
}
