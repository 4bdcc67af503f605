/*
 * Builds small menus and menu bars with Japanese designed texts, runs the translation functions
 * over them, and compares captions, mnemonics and item states. Items are found in two ways: by
 * command id through FindCommand, or by position, where the number of items and the places of the
 * submenus decide which captions apply. Language and user terms live in the shared catalogue, so
 * the fixture resets both after a test, and a test that changes language must translate again
 * before the texts follow.
 */
#include "catalogue/widgets/MenuTranslation.h"

#include "catalogue/CMessageCatalog.h"
#include "catalogue/widgets/CMFCMenuBarEx.h"
#include "editor/CommandIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/QtPrinters.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Each test starts from the default terms in English and leaves them so.
class MenuTranslation : public ::testing::Test
{
  protected:
    void SetUp() override { Catalog().SetLanguage(kLanguageEnglish); }
    void TearDown() override
    {
        // User terms outlive a test because the catalogue is shared; assigning fresh settings
        // drops what SetText stored, which would otherwise change captions expected elsewhere.
        Catalog().GetTerms() = CMessageSettings();
        Catalog().SetLanguage(kLanguageEnglish);
    }

    static CMessageCatalog &Catalog() { return GetMessageCatalog(); }

    // The Edit menu as designed, with undo in a submenu to show the depth-first search.
    static std::unique_ptr<QMenu> EditMenu()
    {
        auto menu = std::make_unique<QMenu>();
        AddCommand(menu.get(), MainCommand::EditUndo, QStringLiteral("元に戻す(&U)"));
        AddCommand(menu.get(), MainCommand::EditCut, QStringLiteral("切り取り(&T)"));
        // The submenu takes position 2 and the second Font item position 3;
        // OnlyTheFirstItemOfACommandIsRetexted relies on these indices.
        QMenu *fonts = menu->addMenu(QStringLiteral("書式"));
        AddCommand(fonts, MainCommand::Font, QStringLiteral("フォント(&F)"));
        AddCommand(menu.get(), MainCommand::Font, QStringLiteral("フォント(&F)"));
        return menu;
    }

    // A menu of the item count with submenus at the positions and plain items elsewhere.
    static std::unique_ptr<QMenu> MenuWithSubmenus(int count, std::initializer_list<int> submenus)
    {
        // For example, count 4 with submenus 0, 2 and 3 gives サブ0, 項目1, サブ2, サブ3, so an
        // untranslated text tells its own position.
        auto menu = std::make_unique<QMenu>();
        for (int i = 0; i < count; ++i) {
            if (std::find(submenus.begin(), submenus.end(), i) != submenus.end())
                menu->addMenu(QStringLiteral("サブ%1").arg(i));
            else
                menu->addAction(QStringLiteral("項目%1").arg(i));
        }
        return menu;
    }

    static QStringList Texts(const QWidget *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts.append(action->text());
        return texts;
    }

    static QString Text(const QMenu *menu, int command) { return FindCommand(menu, command)->text(); }
};

} // namespace

TEST_F(MenuTranslation, MnemonicFormsOfBothLanguages)
{
    const auto menu = EditMenu();
    // Both states are set opposite to what is expected afterwards: translating the main menu
    // clears the check on undo and enables the greyed cut.
    FindCommand(menu.get(), MainCommand::EditUndo)->setCheckable(true);
    FindCommand(menu.get(), MainCommand::EditUndo)->setChecked(true);
    FindCommand(menu.get(), MainCommand::EditCut)->setEnabled(false);
    Catalog().TranslateMainMenu(menu.get());
    EXPECT_EQ(Text(menu.get(), MainCommand::EditUndo), "&Undo");
    EXPECT_EQ(Text(menu.get(), MainCommand::EditCut), "&Cut") << "English takes the first letter";
    EXPECT_FALSE(FindCommand(menu.get(), MainCommand::EditUndo)->isChecked());
    EXPECT_TRUE(FindCommand(menu.get(), MainCommand::EditCut)->isEnabled());

    Catalog().SetLanguage(kLanguageJapanese);
    Catalog().TranslateMainMenu(menu.get());
    EXPECT_EQ(Text(menu.get(), MainCommand::EditUndo), QStringLiteral("元に戻す(&U)"));
    // The designed letter was T; the X shows that the Japanese mnemonic comes from the translation
    // and not from the text found in the menu.
    EXPECT_EQ(Text(menu.get(), MainCommand::EditCut), QStringLiteral("切り取り(&X)"));

    Catalog().SetLanguage(2);
    Catalog().TranslateMainMenu(menu.get());
    EXPECT_EQ(Text(menu.get(), MainCommand::EditUndo), "Undo(&U)") << "English text, Japanese mnemonic form";
}

TEST_F(MenuTranslation, UserTermsShowInBothLanguagesAndAnAmpersandStaysLiteral)
{
    // The term goes in as fonts & faces and comes out as &Fonts && faces: the first letter is
    // capitalised and marked as the mnemonic, and the ampersand is doubled because Qt would read a
    // single one as another mnemonic mark.
    ASSERT_TRUE(Catalog().GetTerms().SetText({"Font", kLanguageEnglish, "Singular"}, "fonts & faces"));
    ASSERT_TRUE(Catalog().GetTerms().SetText({"Font", kLanguageJapanese, ""}, QStringLiteral("書体")));
    const auto menu = EditMenu();
    Catalog().TranslateMainMenu(menu.get());
    QAction *font = FindCommand(menu.get(), MainCommand::Font);
    EXPECT_EQ(font->text(), "&Fonts && faces");
    EXPECT_EQ(font->iconText(), "Fonts & faces") << "one literal ampersand is shown";
    EXPECT_EQ(QKeySequence::mnemonic(font->text()), QKeySequence(Qt::ALT | Qt::Key_F));

    Catalog().SetLanguage(kLanguageJapanese);
    Catalog().TranslateMainMenu(menu.get());
    EXPECT_EQ(font->text(), QStringLiteral("書体(&F)"));
}

TEST_F(MenuTranslation, OnlyTheFirstItemOfACommandIsRetexted)
{
    const auto menu = EditMenu();
    Catalog().TranslateMainMenu(menu.get());
    // Position 2 is the submenu, and its Font item comes before the top-level one in a depth-first
    // walk, so the top-level item keeps its designed text.
    QMenu *fonts = menu->actions()[2]->menu();
    EXPECT_EQ(fonts->actions()[0]->text(), "&Font") << "depth first through the submenus";
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("フォント(&F)"));
}

TEST_F(MenuTranslation, PopupCaptionsFitByItemCountAndSubmenuPositions)
{
    const auto view = MenuWithSubmenus(4, {0, 2, 3});
    Catalog().TranslateMainMenuPopups(view.get());
    EXPECT_EQ(Texts(view.get())[0], "&" + Catalog().ToolbarsAndDockingWindowsPlural());
    EXPECT_EQ(Texts(view.get())[1], QStringLiteral("項目1"));
    EXPECT_EQ(Texts(view.get())[3], "&Move");

    // Same count as before, but a submenu at 1 instead of 2; the positions no longer fit, so no
    // caption is set on item 0.
    const auto other = MenuWithSubmenus(4, {0, 1, 3});
    Catalog().TranslateMainMenuPopups(other.get());
    EXPECT_EQ(Texts(other.get())[0], QStringLiteral("サブ0"));

    const auto inspection = MenuWithSubmenus(8, {0, 1, 2});
    Catalog().SetLanguage(kLanguageJapanese);
    Catalog().TranslateMainMenuPopups(inspection.get());
    // In Japanese these three captions carry the digits 0 to 2 as mnemonics, matching their
    // positions.
    EXPECT_EQ(Texts(inspection.get()).mid(0, 3),
              QStringList({Catalog().InspectCurrentFunction() + "(&0)",
                           Catalog().InspectCurrentFunctionAndDescendants() + "(&1)",
                           Catalog().InspectAllFunctions() + "(&2)"}));

    const auto file = MenuWithSubmenus(12, {6, 7, 8});
    Catalog().SetLanguage(kLanguageEnglish);
    Catalog().TranslateMainMenuPopups(file.get());
    EXPECT_EQ(Texts(file.get())[7], "&" + Catalog().FileCooperation());
    EXPECT_EQ(Texts(file.get())[8], "&" + Catalog().FileConvert()) << "its first letter is free";

    const auto convert = MenuWithSubmenus(2, {1});
    Catalog().TranslateMainMenuPopups(convert.get());
    EXPECT_EQ(Texts(convert.get())[1], "Export whole contents");
    // The second pass starts from a text already in English, so it shows that the fit depends on
    // count and positions, not on the present caption.
    Catalog().SetLanguage(kLanguageJapanese);
    Catalog().TranslateMainMenuPopups(convert.get());
    EXPECT_EQ(Texts(convert.get())[1], QStringLiteral("全内容出力"));
}

TEST_F(MenuTranslation, InspectionCaptionsAreCapitalised)
{
    const auto inspection = MenuWithSubmenus(8, {0, 1, 2});
    Catalog().TranslateMainMenuPopups(inspection.get());
    EXPECT_EQ(Texts(inspection.get())[0], "&" + Capitalize(Catalog().InspectCurrentFunction()));
    // The mark is removed before comparing since its place depends on the letters other items
    // took; the upper-case first character checked next proves that it does not stand at the
    // front.
    EXPECT_EQ(QString(Texts(inspection.get())[2]).remove(u'&'), Capitalize(Catalog().InspectAllFunctions()));
    EXPECT_TRUE(Texts(inspection.get())[2].at(0).isUpper());
}

TEST_F(MenuTranslation, LogicEditorMenus)
{
    GetDocumentData().ResetToDefaults();
    const auto line = MenuWithSubmenus(7, {0, 1, 2, 3, 4});
    AddCommand(line.get(), EditorCommand::DeleteLine, QStringLiteral("行削除"));
    AddCommand(line.get(), EditorCommand::ReplaceWithFn, QStringLiteral("Fnに置換"));
    QAction *placeholder =
        AddCommand(line->actions()[0]->menu(), EditorCommand::NoCandidates, QStringLiteral("候補なし"));
    placeholder->setEnabled(false);
    Catalog().TranslateLogicEditorMenu(line.get(), false, true);
    EXPECT_EQ(placeholder->text(), "No candidates");
    // Unlike the main menu translation, which enables a greyed item, this one leaves the
    // placeholder disabled.
    EXPECT_FALSE(placeholder->isEnabled());
    EXPECT_EQ(Texts(line.get())[1], Catalog().AddHere());
    EXPECT_EQ(Texts(line.get())[4], Catalog().AddAhead());
    EXPECT_EQ(Text(line.get(), EditorCommand::DeleteLine), Catalog().DeleteLine()) << "no mnemonic";
    EXPECT_EQ(Text(line.get(), EditorCommand::ReplaceWithFn), "Replace with Fn");

    // Only the last argument changes, and item 1 turns from AddHere to AddBehind on the same menu.
    Catalog().TranslateLogicEditorMenu(line.get(), false, false);
    EXPECT_EQ(Texts(line.get())[1], Catalog().AddBehind());

    const auto selection = MenuWithSubmenus(5, {0, 1, 2, 3, 4});
    Catalog().TranslateLogicEditorMenu(selection.get(), true, false);
    EXPECT_EQ(Texts(selection.get())[0], QStringLiteral("サブ0"));
}

TEST_F(MenuTranslation, MenuBarCaptions)
{
    QMenuBar noDocument;
    for (const char *title : {"ファイル(&F)", "表示(&V)", "ヘルプ(&H)"})
        noDocument.addMenu(QString::fromUtf8(title));
    TranslateMenuBarCaptions(&noDocument);
    EXPECT_EQ(Texts(&noDocument), QStringList({"&File", "&View", "&" + Catalog().HelpMainMenu()}));

    CMFCMenuBarEx full;
    EXPECT_STREQ(full.metaObject()->className(), "CMFCMenuBarEx");
    // The titles hold no hint of their meaning, so the captions must come from the position among
    // eleven; item 9 is expected to keep &Language in Japanese too.
    for (int i = 0; i < 11; ++i)
        full.addMenu(i == 9 ? QStringLiteral("&Language") : QStringLiteral("メニュー%1").arg(i));
    Catalog().SetLanguage(kLanguageJapanese);
    TranslateMenuBarCaptions(&full);
    const QStringList texts = Texts(&full);
    EXPECT_EQ(texts[0], QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(texts[1], Catalog().EditCommand() + "(&E)");
    EXPECT_EQ(texts[9], "&Language");
    EXPECT_EQ(texts[10], Catalog().HelpMainMenu() + "(&H)");
}

TEST_F(MenuTranslation, EachItemOfAnEnglishMenuGetsALetterOfItsOwnAndJapaneseKeepsItsLetters)
{
    QMenuBar bar;
    for (int i = 0; i < 11; ++i)
        bar.addMenu(QStringLiteral("メニュー%1").arg(i));
    QMenu file;
    for (const auto &[command, designed] :
         {std::pair{MainCommand::PrinterSettings, "プリンターの設定(&E)"},
          std::pair{MainCommand::PrintPreview, "印刷プレビュー(&W)"},
          std::pair{MainCommand::Print, "印刷(&P)"}, std::pair{MainCommand::EditCut, "切り取り(&T)"},
          std::pair{MainCommand::EditCopy, "コピー(&C)"}})
        AddCommand(&file, command, QString::fromUtf8(designed));
    // A mnemonic reads like Alt+P, so its last character is the letter; an item without one adds
    // nothing, which makes the string shorter than the menu.
    const auto letters = [](const QWidget *menu) {
        QString marked;
        for (const QAction *action : menu->actions())
            marked += QKeySequence::mnemonic(action->text()).toString().right(1);
        return marked;
    };

    TranslateMenuBarCaptions(&bar);
    Catalog().TranslateMainMenu(&file);
    EXPECT_EQ(Texts(&bar)[1], "&Edit");
    // Item 1 has taken E, so the environmental settings at item 8 must carry their mark further
    // in.
    EXPECT_FALSE(Texts(&bar)[8].startsWith(u'&')) << "the Edit menu keeps its E";
    const auto distinct = [](const QString &marked) {
        return QSet<QChar>(marked.cbegin(), marked.cend()).size();
    };
    const QString barLetters = letters(&bar);
    EXPECT_EQ(barLetters.size(), distinct(barLetters)) << barLetters.toStdString();
    // Print takes P though it comes after Printer settings, which moves to the S of its second
    // word; Cut takes C, so Copy, with no second word, moves to its o.
    EXPECT_EQ(Text(&file, MainCommand::Print), "&Print") << "a one-word item keeps its first letter";
    EXPECT_EQ(Text(&file, MainCommand::PrinterSettings), "Printer &settings")
        << "else a later word's initial";
    EXPECT_EQ(Text(&file, MainCommand::EditCut), "&Cut");
    EXPECT_EQ(Text(&file, MainCommand::EditCopy), "C&opy") << "else a later letter";
    const QString fileLetters = letters(&file);
    EXPECT_EQ(fileLetters.size(), 5);
    EXPECT_EQ(distinct(fileLetters), 5) << fileLetters.toStdString();
    // Translating again gives the same letters.
    const QStringList once = Texts(&file);
    Catalog().TranslateMainMenu(&file);
    EXPECT_EQ(Texts(&file), once);

    Catalog().SetLanguage(kLanguageJapanese);
    TranslateMenuBarCaptions(&bar);
    Catalog().TranslateMainMenu(&file);
    // The English pass moved these mnemonics, yet Japanese brings back the fixed letters, such as
    // E for the printer settings.
    EXPECT_EQ(Texts(&bar)[8], Catalog().EnvironmentalSettingsPlural() + "(&S)");
    EXPECT_EQ(Text(&file, MainCommand::PrinterSettings), Catalog().PrinterSettings() + "(&E)");
    EXPECT_EQ(Text(&file, MainCommand::Print), Catalog().Print() + "(&P)");
}
