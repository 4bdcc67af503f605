/*
 * Re-texts the menus and the menu bar in the catalogue's language from constant tables. Commands
 * are found by id, while submenu entries and bar entries are found by position, so the position
 * tables must follow the order of the menus. MakeMenuLabel turns a message and a letter into a
 * label with its mnemonic mark. For the main menus and the bar, a second pass then moves English
 * marks apart; it reads the finished labels and therefore has to run after they are set. The logic
 * editor's menu takes no letters and skips that pass.
 */
#include "catalogue/widgets/MenuTranslation.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/CommandIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using MessageText = QString (CMessageCatalog::*)() const;

// The text of a menu item: a catalogue message, or a text that is the same in
// both languages.
struct stMenuText
{
    // The three helpers below set either message or fixed, and message wins when it is set.
    MessageText message = nullptr;
    const char16_t *fixed = nullptr;
    bool capitalize = false;

    // The message is called at the time of building, not when the table is set up, so a constant
    // table still gives texts in the current language.
    QString Build(const CMessageCatalog &catalog) const
    {
        const QString text = message ? (catalog.*message)() : QString::fromUtf16(fixed);
        return capitalize ? Capitalize(text) : text;
    }
};

constexpr stMenuText Text(MessageText message)
{
    return {message, nullptr, false};
}

// For messages whose first letter is to be raised for the menu only, leaving the catalogue's own
// text as it is.
constexpr stMenuText Capitalized(MessageText message)
{
    return {message, nullptr, true};
}

constexpr stMenuText Fixed(const char16_t *text)
{
    return {nullptr, text, false};
}

struct stMenuLabel
{
    int command;
    // Outside English the letter itself is shown, so u'S' ends the label in "(&S)". In English it
    // only asks for a mark, which starts out on the first character.
    char16_t letter;
    stMenuText text;
};

struct stPositionLabel
{
    // Zero-based among all actions of the menu, separators included.
    int position;
    char16_t letter;
    stMenuText text;
};

// Popup entries of the main menus: a required item count (0: any) and the
// captions of the entries that open submenus.
struct stPopupEntry
{
    int itemCount;
    // These positions are also the test for the entry: it applies only to a menu whose submenus
    // stand at exactly these places.
    std::vector<stPositionLabel> labels;
};

// Letter turns this into an empty string, for which MakeMenuLabel adds no mark.
constexpr char16_t kNoLetter = 0;

using C = CMessageCatalog;
namespace Cmd = MainCommand;

// Rows are looked up by command, so their order does not follow the menus and a row whose command
// a menu lacks is passed over. Letters may repeat because the rows serve different menus: u'S'
// marks both FileSave and ImportEnvironmentalSettings.
const stMenuLabel kMainMenuLabels[] = {
    {Cmd::EditRedo, u'Y', Text(&C::Redo)},
    {Cmd::SavePlainText, u'E', Text(&C::SavePlainText)},
    {Cmd::Font, u'F', Text(&C::Font)},
    {Cmd::FileNew, u'N', Text(&C::NewInCompare)},
    {Cmd::FileOpen, u'O', Text(&C::Open)},
    {Cmd::FileClose, u'C', Text(&C::Close)},
    {Cmd::FileSave, u'S', Text(&C::Save)},
    {Cmd::FileSaveAs, u'A', Text(&C::SaveAs)},
    {Cmd::ImportEnvironmentalSettings, u'S', Text(&C::ImportEnvironmentalSettings)},
    {Cmd::ImportMemberAndStateNames, u'M', Text(&C::ImportMemberAndStateNames)},
    {Cmd::ImportFileTree, u'F', Text(&C::ImportFromFileTree)},
    {Cmd::ImportTableData, u'C', Text(&C::ImportTableData)},
    {Cmd::ExportTableData, u'V', Text(&C::ExportTableData)},
    {Cmd::ExportExplanations, u'E', Text(&C::ExportExplanations)},
    {Cmd::ExportDocumentAsRtf, u'S', Text(&C::ExportDocumentToRtfFile)},
    {Cmd::ExportMemberAndStateNames, u'N', Text(&C::ExportMemberAndStateNames)},
    {Cmd::ExportIndentToc, u'O', Text(&C::ExportIndentToc)},
    {Cmd::FileVersionSettings, u'S', Text(&C::FileVersionSettingsPlural)},
    {Cmd::FileVersionUpdate, u'U', Text(&C::FileVersionUpdatePlural)},
    {Cmd::Differences, u'D', Text(&C::DifferencesPlural)},
    {Cmd::CombineFunctions, u'U', Text(&C::CombineFunctions)},
    {Cmd::OptionalFeatures, u'F', Text(&C::OptionalFeatures)},
    {Cmd::PrinterSettings, u'E', Text(&C::PrinterSettings)},
    {Cmd::SelectPrintingItems, u'R', Text(&C::SelectPrintingItems)},
    {Cmd::PrintPreview, u'W', Text(&C::PrintPreview)},
    {Cmd::Print, u'P', Text(&C::Print)},
    {Cmd::ExitApplication, u'X', Text(&C::Exit)},
    {Cmd::EditUndo, u'U', Text(&C::Undo)},
    {Cmd::EditCut, u'X', Text(&C::Cut)},
    {Cmd::EditCopy, u'C', Text(&C::Copy)},
    {Cmd::EditPaste, u'V', Text(&C::Paste)},
    {Cmd::PastePlainText, u'P', Text(&C::PastePlainText)},
    {Cmd::EditClear, u'D', Text(&C::DeleteItem)},
    {Cmd::EditSelectAll, u'A', Text(&C::SelectAll)},
    {Cmd::SelectBatchDeletionTarget, u'M', Text(&C::SelectBatchDeletionTarget)},
    {Cmd::DeleteAllSelectedItems, u'B', Text(&C::DeleteAllSelectedItems)},
    {Cmd::Find, u'F', Text(&C::Find)},
    {Cmd::Replace, u'R', Text(&C::Replace)},
    {Cmd::InsertObject, u'I', Text(&C::InsertObject)},
    {Cmd::ObjectProperties, u'O', Text(&C::ObjectPropertiesChanging)},
    {Cmd::EnvironmentalSettings, u'S', Text(&C::EnvironmentalSettingsPlural)},
    {Cmd::Zoom, u'Z', Text(&C::Zoom)},
    // The designed "Windows 2000" item reads "Window 2000" once re-texted in Japanese.
    {Cmd::LookWindows2000, u'2', Text(&C::Window2000)},
    {Cmd::LookOfficeXp, u'X', Fixed(u"Office XP")},
    {Cmd::LookWindowsXp, u'P', Fixed(u"Windows XP")},
    {Cmd::LookOffice2003, u'3', Fixed(u"Office 2003")},
    {Cmd::LookVisualStudio2005, u'V', Fixed(u"Visual Studio .NET 2005")},
    {Cmd::LookOffice2007Blue, u'B', Text(&C::Office2007BlueStyle)},
    {Cmd::LookOffice2007Black, u'K', Text(&C::Office2007BlackStyle)},
    {Cmd::LookOffice2007Silver, u'S', Text(&C::Office2007SilverStyle)},
    {Cmd::LookOffice2007Aqua, u'A', Text(&C::Office2007AquaStyle)},
    {Cmd::NavigateBack, u'B', Text(&C::Back)},
    {Cmd::NavigateNext, u'N', Text(&C::Next)},
    {Cmd::Formalize, u'F', Text(&C::Formalize)},
    {Cmd::GenerateNaturalLanguage, u'G', Text(&C::GenerateNaturalLanguage)},
    {Cmd::IntraMemberConsistencySettings, u'I', Text(&C::IntraMemberConsistencySettingsPlural)},
    {Cmd::SemanticRelations, u'S', Text(&C::MakeSemanticRelations)},
    {Cmd::DescriptionSupportSettings, u'R', Text(&C::DescriptionSupportSettingsPlural)},
    {Cmd::AppendPrefixToUnregisteredMemberNames, u'A', Text(&C::AppendPrefixToUnregisteredMemberNames)},
    {Cmd::QuantifierSettings, u'Q', Text(&C::QuantifierSettings)},
    {Cmd::InspectCurrentTotalWithoutMenu, u'T', Text(&C::TotalInspection)},
    {Cmd::InspectAllSyntaxWithoutMenu, u'S', Text(&C::SyntaxInspection)},
    {Cmd::InspectAllRedundancyWithoutMenu, u'R', Text(&C::RedundancyInspection)},
    {Cmd::InspectAllInconsistencyWithoutMenu, u'I', Text(&C::InconsistencyInspection)},
    {Cmd::InspectAllTotalWithoutMenu, u'T', Text(&C::TotalInspection)},
    {Cmd::InspectCurrentSyntax, u'S', Text(&C::SyntaxInspection)},
    {Cmd::InspectCurrentRedundancy, u'R', Text(&C::RedundancyInspection)},
    {Cmd::InspectCurrentInconsistency, u'I', Text(&C::InconsistencyInspection)},
    {Cmd::InspectCurrentTotal, u'T', Text(&C::TotalInspection)},
    {Cmd::InspectDescendantsSyntax, u'S', Text(&C::SyntaxInspection)},
    {Cmd::InspectDescendantsRedundancy, u'R', Text(&C::RedundancyInspection)},
    {Cmd::InspectDescendantsInconsistency, u'I', Text(&C::InconsistencyInspection)},
    {Cmd::InspectDescendantsTotal, u'T', Text(&C::TotalInspection)},
    {Cmd::InspectAllSyntax, u'S', Text(&C::SyntaxInspection)},
    {Cmd::InspectAllRedundancy, u'R', Text(&C::RedundancyInspection)},
    {Cmd::InspectAllInconsistency, u'I', Text(&C::InconsistencyInspection)},
    {Cmd::InspectAllTotal, u'T', Text(&C::TotalInspection)},
    {Cmd::DecisionTable, u'D', Text(&C::DecisionTableWindowTitle)},
    {Cmd::ListOfAssumptionsAndConclusions, u'L', Text(&C::ListOfAssumptionsAndConclusions)},
    {Cmd::ReasonInspection, u'R', Text(&C::ReasonInspection)},
    {Cmd::DetectObscureWords, u'O', Text(&C::DetectObscureWords)},
    {Cmd::DetectSimilarWords, u'S', Text(&C::DetectSimilarWords)},
    {Cmd::ExaminationProcessSearch, u'H', Text(&C::ExaminationProcessSearch)},
    {Cmd::ExaminationProcessSettings, u'T', Text(&C::ExaminationProcessSettings)},
    {Cmd::ExplanationFont, u'E', Text(&C::ExplanationUIFont)},
    {Cmd::LogicFont, u'L', Text(&C::LogicUIFont)},
    {Cmd::TestSpecification, u'T', Text(&C::TestSpecificationMainMenu)},
    {Cmd::Traceability, u'R', Text(&C::TraceabilityConfirmation)},
    {Cmd::ProcessMatrix, u'P', Text(&C::ProcessMatrixMainMenu)},
    {Cmd::FunctionAttributes, u'F', Text(&C::FunctionAttributeInOut)},
    {Cmd::CommentSource, u'C', Text(&C::CommentSourceWindowTitle)},
    {Cmd::Help, u'H', Text(&C::HelpOpenHtmlHelp)},
    {Cmd::About, u'V', Text(&C::VersionOfZupProgram)},
    {Cmd::ShowSplashScreen, u'S', Text(&C::ShowSplashScreen)},
};

// A popup is recognised by its shape alone. A menu of four items with submenus at 0, 2 and 3 takes
// the third entry; with a fifth item, or a submenu moved to 1, it would match none and keep its
// captions. Adding, removing or moving items in these menus therefore calls for a change here. The
// position sets must stay distinct so that no menu takes two entries.
const stPopupEntry kMainMenuPopups[] = {
    // File: version, file cooperation and output submenus.
    {0,
     {{6, u'V', Text(&C::VersionMainMenu)},
      {7, u'L', Text(&C::FileCooperation)},
      {8, u'T', Text(&C::FileConvert)}}},
    // File Convert: the indented-index export, then the whole-contents submenu.
    {2, {{1, kNoLetter, Text(&C::ExportWholeContents)}}},
    // View: toolbars and docking windows, application look, move.
    {4,
     {{0, u'T', Text(&C::ToolbarsAndDockingWindowsPlural)},
      {2, u'A', Text(&C::ApplicationLooks)},
      {3, u'M', Text(&C::Move)}}},
    // Inspection: of the current unit function, with its descendants, of all.
    {8,
     {{0, u'0', Capitalized(&C::InspectCurrentFunction)},
      {1, u'1', Capitalized(&C::InspectCurrentFunctionAndDescendants)},
      {2, u'2', Capitalized(&C::InspectAllFunctions)}}},
};

// Used only when the menu is not the selection menu, as the positions hold for that layout alone.
const stPositionLabel kLogicEditorSubmenus[] = {
    {0, kNoLetter, Text(&C::ChooseCandidateTable)},
    {2, kNoLetter, Text(&C::Edit)},
    {3, kNoLetter, Text(&C::Delete)},
    {4, kNoLetter, Text(&C::AddAhead)},
};
// Between them, the submenu whose caption depends on where the click lies.
constexpr int kLogicEditorInsertSubmenu = 1;

// Has no letter, since the editor's menu items are labelled without mnemonics.
struct stEditorLabel
{
    int command;
    MessageText text;
};

namespace Ed = EditorCommand;
// Several ids may share a text, as the three comment commands do, because an item is found by its
// id and not by its caption.
const stEditorLabel kLogicEditorLabels[] = {
    {Ed::InsertCommentBelow, &C::Comment},
    {Ed::InsertCommentFirst, &C::Comment},
    {Ed::InsertCommentHere, &C::Comment},
    {Ed::InsertBlankLineBelow, &C::Newline},
    {Ed::InsertBlankLineFirst, &C::Newline},
    {Ed::InsertBlankLineHere, &C::Newline},
    {Ed::DeleteLine, &C::DeleteLine},
    {Ed::DeleteBlock, &C::DeleteBlock},
    {Ed::DeleteFrame, &C::DeleteFrame},
    {MainCommand::EditUndo, &C::Undo},
    {MainCommand::EditRedo, &C::Redo},
    {MainCommand::EditCopy, &C::Copy},
    {Ed::PasteLines, &C::PasteStatements},
    {Ed::SelectSameNameFunction, &C::SelectSameNameFunction},
    {Ed::Font, &C::Font},
    {Ed::RegisterThisMemberName, &C::RegisterMemberName},
    {Ed::AddHankakuNegation, &C::AddNegation},
    {Ed::AddZenkakuNegation, &C::AddZenkakuNegation},
    {Ed::ProvisionalToDecision, &C::ToADecision},
    {Ed::IsolateFromSharedFunction, &C::IsolateFromSharedFunction},
    {MainCommand::EditCut, &C::Cut},
    {MainCommand::EditPaste, &C::Paste},
    {MainCommand::EditClear, &C::DeleteString},
    {MainCommand::EditSelectAll, &C::SelectAll},
};

struct stBarCaption
{
    // Zero-based place on the bar; a place past the end of the bar is skipped.
    int position;
    char16_t letter;
    MessageText text;
};

const stBarCaption kBarWithoutDocument[] = {
    {0, u'F', &C::File},
    {1, u'V', &C::View},
    {2, u'H', &C::HelpMainMenu},
};

// Position 9, the Language menu, keeps its designed "&Language" in both languages.
const stBarCaption kFullBar[] = {
    {0, u'F', &C::File},
    {1, u'E', &C::EditCommand},
    {2, u'N', &C::NaturalLanguageProcessing},
    {3, u'T', &C::SemanticSettings},
    {4, u'I', &C::InspectionPlural},
    {5, u'W', &C::TivraProcessPlot},
    {6, u'C', &C::Collaboration},
    {7, u'V', &C::View},
    {8, u'S', &C::EnvironmentalSettingsPlural},
    {10, u'H', &C::HelpMainMenu},
};
// A bar with fewer entries is the one shown while no document is open.
constexpr int kFullBarMinimumEntries = 5;

// The check is needed because a string made from character 0 has length one; it would not count as
// empty, and the label would gain a mark.
QString Letter(char16_t letter)
{
    return letter == kNoLetter ? QString() : QString(QChar(letter));
}

// Takes a QWidget so that it serves both menus and the menu bar. Gives null for a position past
// the end.
QAction *ActionAt(QWidget *menu, int position)
{
    const auto actions = menu->actions();
    return position < actions.size() ? actions[position] : nullptr;
}

// Changes the text only; unlike ShowMenuItemText it leaves the enabled and checked state alone.
void SetTextAt(QWidget *menu, int position, const QString &label)
{
    if (QAction *action = ActionAt(menu, position))
        action->setText(label);
}

// Commands and separators give no position but still count: submenu, separator, submenu yields {0,
// 2}.
std::set<int> SubmenuPositions(const QMenu *menu)
{
    std::set<int> positions;
    const auto actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->menu())
            positions.insert(i);
    }
    return positions;
}

// Every command of a menu and its submenus by id, the first one in menu order
// where an id repeats, as a search for each id would find it.
void CollectCommands(const QMenu *menu, QHash<int, QAction *> &commands)
{
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        // The test comes first because QHash::insert would replace the action already held, and
        // the last item of an id would win instead of the first.
        if (!action->isSeparator() && !commands.contains(CommandId(action)))
            commands.insert(CommandId(action), action);
        // The same hash goes down into the submenu, so an id met earlier anywhere in the walk
        // keeps its action.
        if (const QMenu *submenu = action->menu())
            CollectCommands(submenu, commands);
    }
}

// Besides the text this resets the state of the item, so code that grays or ticks items has to run
// after the re-texting.
void ShowMenuItemText(QAction *action, const QString &label)
{
    action->setText(label);
    action->setEnabled(true);
    action->setChecked(false);
}

// Whether the label carries the English mark: a leading "&" before a letter or digit.
bool MovableEnglishMnemonic(const QString &label)
{
    // True for "&Open"; false for "&&Open", which shows a literal ampersand, and for a label that
    // ends in "(&O)".
    return label.size() > 1 && label[0] == u'&' && label[1] != u'&' && label[1].isLetterOrNumber();
}

// The character after a single "&" of the label, upper-cased; none when the label has none.
QChar MnemonicLetter(const QString &label)
{
    // Stops one short of the end so that the next character can be read; a lone "&" at the end
    // counts as no mark.
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != u'&')
            continue;
        if (label[i + 1] != u'&')
            return label[i + 1].toUpper();
        // Steps over the second half of "&&". Without it "A&&B" would be read as marking B; with
        // it the label has no mark.
        ++i;
    }
    return {};
}

// The places of an English text a mark may go, best first: the initials of its words, then
// its other letters and digits ("&&" is a literal ampersand and never takes a mark).
std::vector<qsizetype> MnemonicPlaces(const QString &text)
{
    // For "Save As" the initials are 0 and 5 and the others 1, 2, 3 and 6, giving the order 0, 5,
    // 1, 2, 3, 6. The text must come without its own mark, while literal ampersands stay doubled.
    std::vector<qsizetype> initials;
    std::vector<qsizetype> others;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // Together with the loop's own step this passes both characters of "&&".
            ++i;
            continue;
        }
        if (!text[i].isLetterOrNumber())
            continue;
        // Any character that is not a letter or digit starts a new word, so the D of "R&&D" is an
        // initial too.
        const bool initial = i == 0 || !text[i - 1].isLetterOrNumber();
        (initial ? initials : others).push_back(i);
    }
    initials.insert(initials.end(), others.begin(), others.end());
    return initials;
}

// Splits at spaces only, so a leading mark does not change the count and a hyphenated word counts
// as one.
qsizetype MenuLabelWordCount(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts).size();
}

// English marks the first letter of every item, so items of one menu may share it. Letters
// that are not first letters keep their items; then the items of fewest words, which have
// the fewest other initials to offer, keep their first letter, and each later one takes the
// first initial, or else the first letter, that no item of the menu holds yet.
void GiveEnglishMenuItemsTheirOwnLetters(const CMessageCatalog &catalog, QWidget *menu)
{
    // In other languages the marks stay on the letters given by the tables.
    if (catalog.GetLanguage() != kLanguageEnglish)
        return;
    // Holds upper-cased letters, so that "s" and "S" count as the same key.
    std::set<QChar> taken;
    std::vector<QAction *> movable;
    // Letters of the items that stay put must all be known before the first mark moves; otherwise
    // a moved mark could land on a letter held further down the menu.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (MovableEnglishMnemonic(action->text()))
            movable.push_back(action);
        else if (const QChar letter = MnemonicLetter(action->text()); !letter.isNull())
            taken.insert(letter);
    }
    // The stable sort keeps menu order among labels of equal word count, so the same menu gets the
    // same letters each time.
    std::stable_sort(movable.begin(), movable.end(), [](const QAction *a, const QAction *b) {
        return MenuLabelWordCount(a->text()) < MenuLabelWordCount(b->text());
    });
    // With "&Save", "&Save As" and "&Select All", Save keeps S, Save As finds S held and becomes
    // "Save &As", and Select All finds S and A held and becomes "S&elect All". An item with no
    // free letter keeps its leading mark and shares it.
    for (QAction *action : movable) {
        // Drops the leading "&", which MovableEnglishMnemonic has made sure is there.
        const QString text = action->text().mid(1);
        for (const qsizetype place : MnemonicPlaces(text)) {
            // The insertion tests and claims the letter in one step: second is true only if no
            // item held it yet.
            if (taken.insert(text[place].toUpper()).second) {
                action->setText(text.left(place) + u'&' + text.mid(place));
                break;
            }
        }
    }
}

// Each submenu starts with an empty set of taken letters, since marks need to differ only within
// one menu.
void GiveEnglishMenuItemsTheirOwnLettersThroughout(const CMessageCatalog &catalog, QMenu *menu)
{
    GiveEnglishMenuItemsTheirOwnLetters(catalog, menu);
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu())
            GiveEnglishMenuItemsTheirOwnLettersThroughout(catalog, submenu);
    }
}

// A template because the two bar tables differ in length and so in type. Entries without a row
// keep their captions.
template <class Captions> void SetBarCaptions(QMenuBar *menuBar, const Captions &captions)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    for (const stBarCaption &caption : captions)
        SetTextAt(menuBar, caption.position,
                  catalog.MakeMenuLabel((catalog.*caption.text)(), Letter(caption.letter)));
}

} // namespace

// With the letter F, an English "Find" becomes "&Find", while a Japanese text gets "(&F)" at its
// end. Callers pass the plain text, since an ampersand doubled beforehand would be doubled again.
QString CMessageCatalog::MakeMenuLabel(const QString &text, const QString &letter) const
{
    // Qt reads "&&" as one literal "&", so one doubling keeps the text as it stands.
    QString label = text;
    // Has to come before the mark is added, or the mark itself would be doubled and shown as a
    // literal ampersand.
    label.replace(u'&', QStringLiteral("&&"));
    if (letter.isEmpty())
        return label;
    if (GetLanguage() != kLanguageEnglish)
        return label + QStringLiteral("(&") + letter + u')';
    // In English the mnemonic is the first character; the letter only says there is one.
    return u'&' + label;
}

// Does nothing when the menu has no such command. An item that is found is also enabled and
// unchecked by ShowMenuItemText.
void CMessageCatalog::SetMenuItemText(QMenu *menu, int commandId, const QString &text,
                                      const QString &letter) const
{
    if (QAction *action = FindCommand(menu, commandId))
        ShowMenuItemText(action, MakeMenuLabel(text, letter));
}

void CMessageCatalog::TranslateMainMenu(QMenu *menu) const
{
    // One walk over the menu finds every command; each label is then a lookup.
    QHash<int, QAction *> commands;
    CollectCommands(menu, commands);
    for (const stMenuLabel &row : kMainMenuLabels) {
        // For an id that is not in the hash, value returns a null pointer and the row is skipped.
        if (QAction *action = commands.value(row.command))
            ShowMenuItemText(action, MakeMenuLabel(row.text.Build(*this), Letter(row.letter)));
    }
    // Runs once all rows are applied, since which letters are free depends on the final texts of
    // the whole menu.
    GiveEnglishMenuItemsTheirOwnLettersThroughout(*this, menu);
}

// Re-texts the submenu entries of a single popup, chosen by its shape. These entries are addressed
// by position, not by command id as in TranslateMainMenu.
void CMessageCatalog::TranslateMainMenuPopups(QMenu *menu) const
{
    const std::set<int> submenus = SubmenuPositions(menu);
    // Separators count as items here, as they do for the positions.
    const auto itemCount = menu->actions().size();
    for (const stPopupEntry &entry : kMainMenuPopups) {
        if (entry.itemCount != 0 && entry.itemCount != itemCount)
            continue;
        std::set<int> positions;
        for (const stPositionLabel &label : entry.labels)
            positions.insert(label.position);
        // The sets must be equal; a menu with one submenu more than the entry lists is left alone.
        if (positions != submenus)
            continue;
        for (const stPositionLabel &label : entry.labels)
            SetTextAt(menu, label.position, MakeMenuLabel(label.text.Build(*this), Letter(label.letter)));
    }
    // Runs even when no entry matched, and covers this menu without going into its submenus.
    GiveEnglishMenuItemsTheirOwnLetters(*this, menu);
}

// Labels both forms of the editor's menu: commands are looked up by id in either form, and the
// submenu captions are set only for the form that has them.
void CMessageCatalog::TranslateLogicEditorMenu(QMenu *menu, bool selectionMenu, bool belowLastLine) const
{
    if (!selectionMenu) {
        for (const stPositionLabel &label : kLogicEditorSubmenus)
            SetTextAt(menu, label.position, MakeMenuLabel(label.text.Build(*this), QString()));
        // The insert submenu reads as AddHere when the click lies below the last line and as
        // AddBehind otherwise.
        SetTextAt(menu, kLogicEditorInsertSubmenu,
                  MakeMenuLabel(belowLastLine ? AddHere() : AddBehind(), QString()));
    }
    // Every item found here ends up enabled and unchecked, so graying by context has to follow
    // this call.
    for (const stEditorLabel &row : kLogicEditorLabels)
        SetMenuItemText(menu, row.command, (this->*row.text)(), QString());
    // The placeholder keeps its grayed state.
    if (QAction *placeholder = FindCommand(menu, EditorCommand::NoCandidates))
        placeholder->setText(MakeMenuLabel(NoCandidates(), QString()));
    // The keywords come from the construction table of the document data, so these two items name
    // the words set there.
    const ConstructionTable &constructs = GetDocumentData().constructionTable;
    SetMenuItemText(menu, EditorCommand::ReplaceWithDo,
                    ReplaceWithKeyword(constructs.GetKeyword(LineKind::Do)), QString());
    SetMenuItemText(menu, EditorCommand::ReplaceWithFn,
                    ReplaceWithKeyword(constructs.GetKeyword(LineKind::Fn)), QString());
}

// Works on the bar through the shared catalogue, as it is a free function and not a member.
void TranslateMenuBarCaptions(QMenuBar *menuBar)
{
    // The count decides between the tables: a bar of three entries takes the short one, a bar of
    // eleven the full one.
    if (menuBar->actions().size() < kFullBarMinimumEntries)
        SetBarCaptions(menuBar, kBarWithoutDocument);
    else
        SetBarCaptions(menuBar, kFullBar);
    // Captions that were not re-texted, such as the one at position 9 of the full bar, take part
    // as well, so no mark is placed without regard to them.
    GiveEnglishMenuItemsTheirOwnLetters(GetMessageCatalog(), menuBar);
    // New captions change the width the bar needs, so it is resized and its layout told to ask for
    // the size again.
    menuBar->adjustSize();
    menuBar->updateGeometry();
}
