/*
 * Checks two dialogs of the natural language analysis. The start dialog is built on document data,
 * and its captions and first values are read back for both languages and for different sources of
 * the template path. The selection dialog is run modally on three prepared cases, and a callback
 * inspects it while it is open, because the list, the tabs and the panes have to follow one
 * another. The chosen case comes back as a zero-based index, or as -1 when nothing was chosen.
 */
#include "catalogue/CMessageCatalog.h"
#include "nlp/widgets/CNaturalLanguageAnalysisSelectDlg.h"
#include "nlp/widgets/CNaturalLanguageAnalysisStartDialog.h"
#include "nlp/widgets/NaturalLanguageAnalysisIds.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class NaturalLanguageAnalysisStartDialogTest : public DocumentFixture
{
  protected:
    // The template setting and the catalogue language live outside the dialog and would carry over
    // into later tests, so the setting is emptied and the language put back to 1.
    void TearDown() override
    {
        SetRegistryString(QString::fromUtf16(CNaturalLanguageAnalysisStartDialog::kTemplateSetting),
                          QString());
        GetMessageCatalog().SetLanguage(1);
    }
    // Returns a group's title, a button's caption or a line edit's content, whichever fits the
    // control. Check boxes and radio buttons count as buttons. Another kind of control, or none at
    // all, gives an empty string.
    static QString Text(const QWidget &dialog, int id)
    {
        QWidget *control = FindControl(&dialog, id);
        if (auto *group = qobject_cast<QGroupBox *>(control))
            return group->title();
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            return button->text();
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            return edit->text();
        return {};
    }
};

TEST_F(NaturalLanguageAnalysisStartDialogTest, FirstUseOffersDefaultsInEachLanguage)
{
    using namespace NlaStartDlgIds;
    // The texts stand in the same order as the controls collected in the loop below, beginning
    // with the window title; a new caption has to be added at the same position in both lists.
    const std::tuple<int, QStringList> languages[] = {
        {1,
         {"自動構文化", "前処理テンプレート", "使用したテンプレートをコメントとして出力する", "範囲",
          "現在の単位機能", "現在の単位機能とその子孫", "すべての単位機能", "論理記述欄を上書きする"}},
        {0,
         {"Formalize", "Preprocess template", "Write the templates used as comments", "Range",
          "Current unit function", "Current unit function and its descendants", "All unit functions",
          "Overwrite logic"}},
    };
    for (const auto &[language, texts] : languages) {
        GetMessageCatalog().SetLanguage(language);
        const CNaturalLanguageAnalysisStartDialog dialog(Data());
        const QStringList shown{dialog.windowTitle(),         Text(dialog, TemplateGroup),
                                Text(dialog, ReportPatterns), Text(dialog, RangeGroup),
                                Text(dialog, RangeCurrent),   Text(dialog, RangeCurrentAndDescendants),
                                Text(dialog, RangeAll),       Text(dialog, Overwrite)};
        EXPECT_EQ(shown, texts);
        EXPECT_EQ(Text(dialog, TemplatePath), u"");
        // The state name offered at first is the same in both languages.
        EXPECT_EQ(Text(dialog, StateName), u"exist");
        EXPECT_TRUE(FindControl<QRadioButton>(&dialog, RangeCurrent)->isChecked());
        EXPECT_FALSE(FindControl<QCheckBox>(&dialog, Overwrite)->isChecked());
    }
}

TEST_F(NaturalLanguageAnalysisStartDialogTest, TemplateChosenElsewhereIsOfferedThroughTheSetting)
{
    using namespace NlaStartDlgIds;
    // The document names no template of its own yet, so the path from this setting is the one
    // offered.
    SetRegistryString(QString::fromUtf16(CNaturalLanguageAnalysisStartDialog::kTemplateSetting),
                      QStringLiteral("/tmp/other.csv"));
    Data().environment.NaturalLanguageAnalysisStateNameFiller = QStringLiteral("有効");
    Data().environment.NaturalLanguageAnalysisReportPatterns = 1;
    {
        const CNaturalLanguageAnalysisStartDialog dialog(Data());
        EXPECT_EQ(Text(dialog, TemplatePath), u"/tmp/other.csv");
        EXPECT_EQ(Text(dialog, StateName), u"有効");
        EXPECT_TRUE(FindControl<QCheckBox>(&dialog, ReportPatterns)->isChecked());
    }
    // The setting still holds the other path, so this shows that the document's own template takes
    // precedence over it.
    Data().environment.NaturalLanguageAnalysisPreprocessTemplate = QStringLiteral("/tmp/own.csv");
    const CNaturalLanguageAnalysisStartDialog dialog(Data());
    EXPECT_EQ(Text(dialog, TemplatePath), u"/tmp/own.csv");
}

class NaturalLanguageAnalysisSelectDlgTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_data.SourceText = QStringLiteral("データを保存するために、ファイルを開く。");
        // Case i gets the sentence 文i and a logic text with <ai>, so each pane and row can be told
        // apart. The CRLF line ends are there on purpose.
        for (int i = 0; i < 3; ++i)
            m_data.CaseTexts.emplace_back(QStringLiteral("文%1").arg(i),
                                          QStringLiteral("if <a%1>{b}\r\nelse\n").arg(i));
        m_dialog.SetChoiceData(&m_data);
    }
    // Runs the dialog and lets the check look at it before it is answered.
    int Run(const std::function<void(CNaturalLanguageAnalysisSelectDlg &)> &check, bool ok = true)
    {
        // The script is set up first because exec blocks until the dialog closes. The check runs
        // inside that loop, when isVisible is meaningful. A failed ASSERT in a check leaves only
        // the check itself, so the dialog is still answered and exec returns.
        ModalScript script;
        script.Then([&](QWidget *modal) {
            check(m_dialog);
            ok ? m_dialog.accept() : m_dialog.reject();
        });
        m_dialog.exec();
        EXPECT_TRUE(script.Done());
        return m_dialog.GetSelectedCase();
    }
    QTreeWidget *List() { return FindControl<QTreeWidget>(&m_dialog, NlaSelectDlgIds::CaseList); }
    QTabWidget *Tabs() { return m_dialog.findChild<QTabWidget *>(); }
    // Pane ids follow one another from FirstPane, so i is the zero-based case index.
    QPlainTextEdit *Pane(int i)
    {
        return FindControl<QPlainTextEdit>(&m_dialog, NlaSelectDlgIds::FirstPane + i);
    }

    // Declared before the dialog, which was given a pointer to it; members are destroyed in
    // reverse order, so the data outlives the dialog.
    stCaseChoiceData m_data;
    CNaturalLanguageAnalysisSelectDlg m_dialog;
};

TEST_F(NaturalLanguageAnalysisSelectDlgTest, OpensOnTheFirstCaseSideBySide)
{
    const int chosen = Run([this](CNaturalLanguageAnalysisSelectDlg &) {
        ASSERT_EQ(List()->topLevelItemCount(), 3);
        // Row titles count from one while the data counts from zero, so index 2 is shown as ケース3
        // with the sentence 文2.
        EXPECT_EQ(List()->topLevelItem(2)->text(0), u"ケース3");
        EXPECT_EQ(List()->topLevelItem(2)->text(1), u"文2");
        // The CRLF in the data comes back as a plain line feed from the text control.
        EXPECT_EQ(Pane(1)->toPlainText(), u"if <a1>{b}\nelse\n");
        EXPECT_TRUE(Pane(2)->isVisible());
        // With three cases the fourth pane exists but is hidden. isVisibleTo looks at the pane's
        // state relative to the dialog.
        EXPECT_FALSE(Pane(3)->isVisibleTo(&m_dialog));
        EXPECT_FALSE(Tabs()->isVisible());
        EXPECT_EQ(Pane(0)->palette().color(QPalette::Base), QColor(200, 200, 255));
        EXPECT_EQ(FindControl<QLineEdit>(&m_dialog, NlaSelectDlgIds::SourceText)->text(), m_data.SourceText);
    });
    EXPECT_EQ(chosen, 0);
}

TEST_F(NaturalLanguageAnalysisSelectDlgTest, ListTabsAndHighlightFollowOneAnother)
{
    const int chosen = Run([this](CNaturalLanguageAnalysisSelectDlg &dialog) {
        // Choosing a row moves the current tab and the highlight even while the tabs are hidden in
        // the side-by-side view.
        List()->setCurrentItem(List()->topLevelItem(2));
        EXPECT_EQ(Tabs()->currentIndex(), 2);
        EXPECT_EQ(Pane(2)->palette().color(QPalette::Base), QColor(200, 200, 255));
        EXPECT_NE(Pane(0)->palette().color(QPalette::Base), QColor(200, 200, 255));
        FindControl<QRadioButton>(&dialog, NlaSelectDlgIds::TabDisplay)->click();
        EXPECT_TRUE(Tabs()->isVisible());
        EXPECT_FALSE(Pane(0)->isVisible());
        Tabs()->setCurrentIndex(1);
        // value(0) gives null when no row is selected, so that failure shows up as a wrong index
        // and not as a crash.
        EXPECT_EQ(List()->indexOfTopLevelItem(List()->selectedItems().value(0)), 1);
        FindControl<QRadioButton>(&dialog, NlaSelectDlgIds::ParallelDisplay)->click();
        EXPECT_TRUE(Pane(0)->isVisible());
        EXPECT_EQ(dialog.GetSelectedCase(), 1);
    });
    // The row was set to 2 first and the tab to 1 afterwards; the later change decides, and
    // switching the view back does not alter it.
    EXPECT_EQ(chosen, 1);
}

TEST(NaturalLanguageAnalysisSelectDlgChoiceTest, NoChoiceGivesMinusOne)
{
    const QStringList naturals{QStringLiteral("文0"), QStringLiteral("文1")};
    const QStringList logics{QStringLiteral("if <a>{b}\n"), QStringLiteral("Do <a>{b}\n")};
    // Without cases the call returns at once and opens no dialog, which is why no script is
    // prepared for it.
    EXPECT_EQ(ChooseAnalysisCase(nullptr, QStringLiteral("x"), {}, {}), -1);
    const std::pair<const char *, ModalScript::Handler> answers[] = {
        {"cancel", [](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); }},
        {"OK without a row",
         [](QWidget *modal) {
             // With the selection cleared, even an accepted dialog gives -1, the same as
             // cancelling.
             modal->findChild<QTreeWidget *>()->clearSelection();
             qobject_cast<QDialog *>(modal)->accept();
         }},
    };
    for (const auto &[name, answer] : answers) {
        ModalScript script;
        script.Then(answer);
        EXPECT_EQ(ChooseAnalysisCase(nullptr, QStringLiteral("x"), naturals, logics), -1) << name;
        EXPECT_TRUE(script.Done()) << name;
    }
    ModalScript script;
    // Accepting without touching anything gives 0, because the dialog opens with the first case
    // selected.
    script.Then([](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); });
    EXPECT_EQ(ChooseAnalysisCase(nullptr, QStringLiteral("x"), naturals, logics), 0);
}

} // namespace
