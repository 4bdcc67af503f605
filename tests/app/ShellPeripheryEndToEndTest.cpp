// The shell's periphery in the running program: natural sentences into an
// open content column, the prefix tool window, the older-format export, the
// rule limit, the table, folder and content commands, the splash window and
// the About box.

#include "analysis/NestingLimit.h"
#include "app/CAboutDialog.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CStartUpDialog.h"
#include "app/CZUPApp.h"
#include "app/NaturalSentenceCommand.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/ContentLineEnds.h"
#include "model/TreeLimits.h"
#include "output/CNaturalSentence.h"
#include "panes/CImportProgressDlg.h"
#include "panes/CInspectionView.h"
#include "panes/dialogs/CIntelligenceDialog.h"
#include "platform/core/COwnerFileLock.h"
#include "platform/core/CodePage.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CAddMemberDlg.h"
#include "settings/CExportContentDialog.h"
#include "settings/CNaturalSentencePage.h"
#include "settings/CQuantifierDialog.h"
#include "settings/VocabularyIds.h"
#include "support/FileBytes.h"
#include "support/LongOutputRun.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QList<CStartUpDialog *> SplashWindows()
{
    QList<CStartUpDialog *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *splash = qobject_cast<CStartUpDialog *>(widget); splash && splash->isVisible())
            windows.append(splash);
    }
    return windows;
}

class ShellPeripheryEndToEndTest : public ShellSessionTest
{
  protected:
    // The settings store outlives the session: the start-up time goes back afterwards.
    void SetUp() override
    {
        ShellSessionTest::SetUp();
        m_startUpWait = GetRegistryDword(kStartUpWait, 3);
    }
    void TearDown() override
    {
        SetRegistryDword(kStartUpWait, m_startUpWait);
        ShellSessionTest::TearDown();
    }
    CZupFunction &Function(uint64_t id) { return *GetDocumentData().functionHolder.FindById(id); }
    CMainFrame &Frame() { return *m_app->MainFrame(); }

    CChildFrame *OpenWindow(uint64_t id)
    {
        m_app->ShowFunctionWindow(&Function(id));
        CChildFrame *window = nullptr;
        WaitFor([&] { return (window = Frame().FindFunctionWindow(&Function(id))) != nullptr; });
        return window;
    }
    CFunctionContentView *Content(CChildFrame *window)
    {
        return qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content));
    }
    CZupREdit *Logic(CChildFrame *window)
    {
        auto *view = qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic));
        return view ? view->LogicEdit() : nullptr;
    }
    QString ResultsText()
    {
        CInspectionView *results = ResultsView();
        return results ? results->LogText() : QString();
    }
    // Runs the natural-sentence command with these destination and scope, OK in its dialog.
    void ConvertToSentences(int output, int scope, ModalScript &script)
    {
        GetDocumentData().naturalSentence.Output = output;
        GetDocumentData().naturalSentence.Scope = scope;
        script.Then([](QWidget *dialog) {
            ASSERT_NE(qobject_cast<CNaturalSentencePage *>(dialog), nullptr);
            qobject_cast<QDialog *>(dialog)->accept();
        });
        Frame().OnCommand(MainCommand::GenerateNaturalLanguage);
    }
    // A Do line of one sentence, `lines` times.
    static void AddSentenceLines(CZupFunction &function, int lines = 1)
    {
        stLogicLine line;
        line.ConstNo = LineKind::Do;
        line.DataNum = 4;
        for (const auto &[i, text] : {std::pair{0, "部品甲"}, {1, "を"}, {2, "点検"}, {3, "する"}})
            line.Parts[i].Text = QString::fromUtf8(text);
        for (int i = 0; i < lines; ++i)
            function.Lines.append(line);
        function.LineCount = function.Lines.size();
    }
    // Adds a unit function with its sentences that the caller calls twice: a chain of such
    // links doubles the entries of its call tree with every link.
    static CZupFunction *AddCalledTwice(CFunctionHolder &holder, CZupFunction &caller, int lines = 1)
    {
        CZupFunction *callee =
            holder.CreateFunction(QStringLiteral("chain%1").arg(holder.Functions().size()));
        AddSentenceLines(*callee, lines);
        for (int call = 0; call < 2; ++call) {
            stLogicLine line;
            MakeFnLine(line, 0, *callee, 0);
            caller.Lines.append(line);
            caller.Children.append(callee);
        }
        caller.LineCount = caller.Lines.size();
        return callee;
    }
    const QString kStartUpWait = QStringLiteral("StartUpWait");
    int m_startUpWait = 3;

    static ModalScript::Handler ChooseFolder(const QString &folder)
    {
        return [folder](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(folder);
            static_cast<QDialog *>(dialog)->accept();
        };
    }
};

// A close sent while a file-tree import writes into the document waits for
// it: File > Close is not offered meanwhile, the window system's close asks
// the import to stop, and the save question comes once the import has ended,
// over a document whose new unit functions are whole.
TEST_F(ShellPeripheryEndToEndTest, CloseDuringAFileTreeImportWaitsForTheImportToEnd)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString folder = m_home.filePath(QStringLiteral("many"));
    constexpr int kFolders = 20;
    constexpr int kFiles = 20;
    for (int f = 0; f < kFolders; ++f) {
        const QString sub = folder + QStringLiteral("/d%1").arg(f);
        ASSERT_TRUE(QDir().mkpath(sub));
        for (int i = 0; i < kFiles; ++i)
            ASSERT_TRUE(WriteAll(sub + QStringLiteral("/%1.txt").arg(i), {}));
    }
    const auto importShown = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<CImportProgressDlg *>(widget) && widget->isVisible())
                return true;
        }
        return false;
    };
    const size_t before = GetDocumentData().functionHolder.Functions().size();
    bool sent = false;
    bool fileCloseOffered = true;
    bool frameEnabled = true;
    bool closedAtOnce = true;
    QTimer sender;
    sender.setInterval(0);
    QObject::connect(&sender, &QTimer::timeout, [&] {
        if (!importShown())
            return;
        sender.stop();
        const QAction *fileClose = Frame().FindCommandAction(MainCommand::FileClose);
        fileCloseOffered = fileClose && fileClose->isEnabled();
        frameEnabled = Frame().isEnabled();
        // As a shortcut would send it, then as the window system does.
        Frame().OnCommand(MainCommand::FileClose);
        closedAtOnce = Frame().close();
        sent = true;
    });
    ModalScript script;
    script.Then(ChooseFolder(folder));
    script.Then([importShown](QWidget *modal) {
        EXPECT_FALSE(importShown()) << "the save question comes after the import";
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    sender.start();
    Frame().OnCommand(MainCommand::ImportFileTree);
    EXPECT_TRUE(sent);
    EXPECT_FALSE(fileCloseOffered);
    EXPECT_FALSE(frameEnabled);
    EXPECT_FALSE(closedAtOnce);
    const CZupFunction &root = Function(kSampleRootId);
    EXPECT_EQ(root.Name, QStringLiteral("many"));
    EXPECT_TRUE(root.ChildrenMatchFnLines());
    const size_t made = GetDocumentData().functionHolder.Functions().size() - before;
    EXPECT_GT(made, 0u);
    EXPECT_LT(made, size_t(kFolders * (kFiles + 1))) << "the close stopped the import";
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_FALSE(GetDocumentData().documentExists);
}

TEST_F(ShellPeripheryEndToEndTest, SentencesGoIntoTheOpenContentColumnTheResultsAndAFile)
{
    SetRegistryDword(kStartUpWait, 3);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(SplashWindows().size(), 1) << "the start shows the picture";
    CChildFrame *window = OpenWindow(kSampleSelectId);
    ASSERT_NE(window, nullptr);
    CFunctionContentView *content = Content(window);
    ASSERT_NE(content, nullptr);
    const QString before = content->toPlainText();

    // Scope 0 into the open content column: inserted at the caret, undone there.
    {
        ModalScript script;
        ConvertToSentences(0, 0, script);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_NE(content->toPlainText(), before);
    EXPECT_TRUE(content->toPlainText().contains(QStringLiteral("確定")));
    EXPECT_TRUE(m_app->m_bModified);
    content->undo();
    EXPECT_EQ(content->toPlainText(), before);

    // Scope 2 into the results pane skips a unit function no Fn line reaches.
    CZupFunction *loose = GetDocumentData().functionHolder.CreateFunction(QStringLiteral("孤立"));
    stLogicLine line;
    line.ConstNo = LineKind::Do;
    line.DataNum = 4;
    for (const auto &[i, text] : {std::pair{0, "孤立部品"}, {1, "を"}, {2, "点検"}, {3, "する"}})
        line.Parts[i].Text = QString::fromUtf8(text);
    loose->Lines.append(line);
    GetDocumentData().functionHolder.Update();
    {
        ModalScript script;
        ConvertToSentences(1, 2, script);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_TRUE(ResultsText().contains(QStringLiteral("確定"))) << ResultsText().toStdString();
    EXPECT_FALSE(ResultsText().contains(QStringLiteral("孤立部品")));

    // Into a file that exists: asked first; No keeps it, Yes replaces it.
    const QString path = m_home.filePath(QStringLiteral("sentences.txt"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    GetDocumentData().naturalSentence.Filename = path;
    {
        ModalScript script;
        script.Then([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->accept(); });
        script.Press(QMessageBox::No);
        GetDocumentData().naturalSentence.Output = 2;
        GetDocumentData().naturalSentence.Scope = 0;
        Frame().OnCommand(MainCommand::GenerateNaturalLanguage);
        ASSERT_TRUE(script.Done());
        EXPECT_TRUE(script.messages.value(0).contains(path));
    }
    EXPECT_EQ(ReadAll(path), "keep");
    {
        ModalScript script;
        script.Then([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->accept(); });
        script.Press(QMessageBox::Yes);
        Frame().OnCommand(MainCommand::GenerateNaturalLanguage);
        ASSERT_TRUE(script.Done());
    }
    const QString written = CodePage::FromCp932(ReadAll(path));
    const QString label = Function(kSampleSelectId).GetLabel();
    ASSERT_TRUE(written.startsWith(label)) << written.toStdString();
    EXPECT_FALSE(written.mid(label.size()).startsWith(u'\r'))
        << "the first sentence follows the label directly";
    EXPECT_TRUE(written.endsWith(QStringLiteral("\r\n")));

    // The test leaves the document as the session found it.
    GetDocumentData().functionHolder.DeleteFunction(loose);
    m_app->m_bModified = 0;
    Close();
}

// An unplaced head over a chain of unit functions, each calling the next twice: the call
// tree has 2^18 - 1 entries, and the file takes the sentences of every one of them.
TEST_F(ShellPeripheryEndToEndTest, SentencesOfEveryEntryOfAHugeCallTreeGoIntoTheFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    constexpr int kChain = 17;
    std::vector<CZupFunction *> made{holder.CreateFunction(QStringLiteral("head"))};
    AddSentenceLines(*made.back());
    for (int i = 0; i < kChain; ++i)
        made.push_back(AddCalledTwice(holder, *made.back()));
    holder.Update();
    ASSERT_NE(OpenWindow(made.front()->InternalID), nullptr);
    const QString path = m_home.filePath(QStringLiteral("tree.txt"));
    GetDocumentData().naturalSentence.Filename = path;
    {
        ModalScript script;
        ConvertToSentences(2, 1, script);
        ASSERT_TRUE(script.Done());
    }
    const QString written = CodePage::FromCp932(ReadAll(path));
    EXPECT_EQ(written.count(QStringLiteral("部品甲")), (qsizetype(1) << (kChain + 1)) - 1);

    // The test leaves the document as the session found it.
    for (CZupFunction *function : made)
        holder.DeleteFunction(function);
    m_app->m_bModified = 0;
    Close();
}

// However fast the machine, the conversion must last past the moment before its progress
// window comes up: unit functions are added until the window is seen. Cancel there changes no
// content and writes no file, and says so; a run left to its end gives what the conversion
// makes.
TEST_F(ShellPeripheryEndToEndTest, ALongSentenceConversionShowsItsProgressAndCancelChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    ASSERT_NE(OpenWindow(kSampleSelectId), nullptr);
    const QString path = m_home.filePath(QStringLiteral("long.txt"));
    data.naturalSentence.Filename = path;
    bool cancel = true;
    bool seen = false;
    // The question about the old file was asked: a window that comes up after it belongs to the
    // write, whose Cancel another test takes.
    bool asked = false;
    bool othersDisabled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CImportProgressDlg *progress = RunProgressWindow();
        if (!progress || seen || asked)
            return;
        seen = true;
        othersDisabled = !Frame().isEnabled() && progress->isEnabled();
        if (cancel)
            FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
    });
    watch.start(5);
    const auto contents = [&data] {
        QStringList all;
        for (const auto &[id, function] : data.functionHolder.Functions())
            all.append(function.Contents + QString::fromLatin1(function.CompressedContents.toBase64()));
        return all;
    };
    // Every content of the whole tree, then over the old file; the Cancel's box is answered.
    const auto convert = [&](int output, bool cancelled) {
        ModalScript script;
        script.Then([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->accept(); });
        if (output == 2 && !cancelled)
            script.Press(QMessageBox::Yes);
        script.Press(QMessageBox::Ok);
        data.naturalSentence.Output = output;
        data.naturalSentence.Scope = 2;
        Frame().OnCommand(MainCommand::GenerateNaturalLanguage);
        EXPECT_EQ(script.Pending(), seen && cancel ? 0u : 1u);
        return script.messages;
    };
    CZupFunction &caller = Function(kSampleDisplayId);
    QStringList before;
    for (int added = 0, wanted = 250; !seen && wanted <= 1 << 15; wanted *= 2) {
        AddUnitFunctionsCalledBy(data.functionHolder, caller, wanted - added, 30);
        added = wanted;
        data.functionHolder.Update();
        before = contents();
        m_app->m_bModified = 0;
        convert(0, false);
    }
    ASSERT_TRUE(seen) << "every run ended before its progress window came up";
    EXPECT_TRUE(othersDisabled);
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(m_app->m_bModified);
    EXPECT_EQ(RunProgressWindow(), nullptr);
    EXPECT_TRUE(Frame().isEnabled());

    // Into a file, the document grows until the window is seen again; a short run writes the file.
    seen = false;
    QStringList told;
    for (int added = 0, wanted = 250; !seen && wanted <= 1 << 15; wanted *= 2) {
        ASSERT_TRUE(WriteAll(path, "old"));
        asked = false;
        ModalScript script;
        script.Then([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->accept(); });
        script.Then([&asked](QWidget *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            ASSERT_NE(message, nullptr);
            QAbstractButton *yes = message->button(QMessageBox::Yes);
            asked = yes != nullptr;
            (yes ? yes : message->button(QMessageBox::Ok))->click();
        });
        data.naturalSentence.Output = 2;
        Frame().OnCommand(MainCommand::GenerateNaturalLanguage);
        ASSERT_TRUE(script.Done());
        told = script.messages;
        if (!seen)
            AddUnitFunctionsCalledBy(data.functionHolder, caller, wanted - added, 30);
        added = wanted;
        data.functionHolder.Update();
    }
    ASSERT_TRUE(seen);
    EXPECT_EQ(told, QStringList{GetMessageCatalog().TableMakerCancelled()});
    EXPECT_EQ(ReadAll(path), "old");

    // Left to its end, the file holds what the conversion of the call tree makes.
    cancel = false;
    convert(2, false);
    const stSentenceEntries entries = ChooseSentenceEntries(data, &Function(kSampleSelectId), 2, 1000000);
    EXPECT_EQ(ReadAll(path), SentenceFileBytes(ConvertFunctionsToSentences(data, entries.functions)));
    convert(0, false);
    const CZupFunction &last = *caller.Children.last();
    int result = 0;
    EXPECT_EQ(last.Contents, WithContentLineEnds(ConvertFunctionToSentences(data, last, result)));

    m_app->m_bModified = 0;
    Close();
}

// Logic nested deeper than the readers walk gives no sentences: the command says so with
// the refusal the other readers of nesting give, and the content column stays as it was.
TEST_F(ShellPeripheryEndToEndTest, SentencesOfLogicNestedPastTheLimitAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    CZupFunction *deep = holder.CreateFunction(QStringLiteral("deep"));
    const auto append = [deep](uint8_t kind, const QString &member = QString()) {
        stLogicLine line;
        line.ConstNo = kind;
        line.Parts[0].Text = member;
        line.Parts[2].Text = member.isEmpty() ? QString() : QStringLiteral("on");
        deep->Lines.append(line);
    };
    for (int i = 0; i <= MaxLogicNesting; ++i)
        append(LineKind::If, QStringLiteral("a"));
    append(LineKind::Do, QStringLiteral("b"));
    for (int i = 0; i <= MaxLogicNesting; ++i) {
        append(LineKind::Else);
        append(LineKind::EndIf);
    }
    deep->LineCount = deep->Lines.size();
    holder.Update();
    CChildFrame *window = OpenWindow(deep->InternalID);
    ASSERT_NE(window, nullptr);
    const QString before = Content(window)->toPlainText();
    GetDocumentData().naturalSentence.Output = 0;
    GetDocumentData().naturalSentence.Scope = 0;
    ModalScript script;
    script.Then([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->accept(); });
    script.Press(QMessageBox::Ok);
    Frame().OnCommand(MainCommand::GenerateNaturalLanguage);
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_EQ(script.messages.value(0), GetMessageCatalog().LogicNestedTooDeep(deep->Name, MaxLogicNesting));
    EXPECT_EQ(Content(window)->toPlainText(), before);

    // The test leaves the document as the session found it.
    m_app->m_bModified = 0;
    Close();
}

TEST_F(ShellPeripheryEndToEndTest, PrefixWindowRenamesTheActiveFunctionsMembersWithoutUndo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CChildFrame *window = OpenWindow(kSampleSelectId);
    ASSERT_NE(window, nullptr);
    CZupREdit *logic = Logic(window);
    ASSERT_NE(logic, nullptr);
    logic->TakeUndoSnapshot();

    Frame().OnCommand(MainCommand::AppendPrefixToUnregisteredMemberNames);
    auto *prefix = Frame().findChild<CAddPrefixDlg *>();
    ASSERT_NE(prefix, nullptr);
    ASSERT_TRUE(prefix->isVisible());
    auto *edit = FindControl<QLineEdit>(prefix, AddPrefixControl::Prefix);
    auto *ok = FindControl<QPushButton>(prefix, StandardControl::Ok);
    edit->clear();
    EXPECT_FALSE(ok->isEnabled());
    edit->setText(QStringLiteral("選択_"));
    ASSERT_TRUE(ok->isEnabled());
    ok->click();

    EXPECT_FALSE(prefix->isVisible());
    const CZupFunction &select = Function(kSampleSelectId);
    EXPECT_EQ(select.Lines[0].Parts[0].Text, QStringLiteral("投入金額")) << "a registered member stays";
    EXPECT_EQ(select.Lines[1].Parts[0].Text, QStringLiteral("選択_商品"));
    EXPECT_TRUE(logic->toPlainText().contains(QStringLiteral("選択_商品")));
    EXPECT_FALSE(logic->UndoHistory().CanUndo()) << "undo cannot cross the prefixing";
    EXPECT_TRUE(ResultsText().contains(QStringLiteral("[%1 Line 2] ").arg(select.GetLabel())))
        << ResultsText().toStdString();
    EXPECT_TRUE(m_app->m_bModified);
    m_app->m_bModified = 0;
    Close();
}

TEST_F(ShellPeripheryEndToEndTest, DocumentWideCommandsLeaveTheDocumentAsTheyShould)
{
    SetRegistryDword(kStartUpWait, 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(SplashWindows().isEmpty()) << "0 shows no splash";
    const QString caption = Frame().windowTitle();

    // The older format: written, read back, caption and modified flag untouched.
    const QString old = m_home.filePath(QStringLiteral("old.zup"));
    {
        ModalScript script;
        script.ChooseFile(old);
        Frame().OnCommand(MainCommand::ExportOlderFormat);
        ASSERT_TRUE(script.Done());
        EXPECT_TRUE(script.proposals.value(0).endsWith(QStringLiteral("2013juneformat.zup")));
    }
    EXPECT_TRUE(ReadAll(old).contains("\"0.3.1\""));
    EXPECT_EQ(Frame().windowTitle(), caption);
    EXPECT_FALSE(m_app->m_bModified);
    // A file another editor holds is refused as Save As refuses it.
    const QString held = m_home.filePath(QStringLiteral("held.zup"));
    COwnerFileLock other;
    ASSERT_EQ(other.TryAcquire(held).status, COwnerFileLock::Status::Acquired);
    {
        ModalScript script;
        script.ChooseFile(held).Press(QMessageBox::Ok);
        Frame().OnCommand(MainCommand::ExportOlderFormat);
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(script.messages.value(0), GetMessageCatalog().CannotOpenFileToSave());
    }
    EXPECT_FALSE(QFile::exists(held));
    EXPECT_TRUE(QFile::exists(COwnerFileLock::OwnerFilePath(held))) << "still the other editor's";

    // 999 same-member rules still open the editor; 1000 do not.
    auto &rules = GetDocumentData().nonInconsistencies;
    rules.clear();
    for (int i = 0; i < 999; ++i)
        rules.push_back(std::make_unique<stNonInconsistency>());
    {
        ModalScript script;
        script.Then([](QWidget *dialog) {
            EXPECT_NE(qobject_cast<CIntelligenceDialog *>(dialog), nullptr);
            qobject_cast<QDialog *>(dialog)->reject();
        });
        Frame().OnCommand(MainCommand::SameMemberRules);
        ASSERT_TRUE(script.Done());
    }
    rules.push_back(std::make_unique<stNonInconsistency>());
    {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        Frame().OnCommand(MainCommand::SameMemberRules);
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(script.messages.value(0), QStringLiteral("これ以上追加できません。"));
    }
    rules.clear();

    // A changed quantifier table writes every line's explanation again; here the
    // document lacks a default quantifier and the dialog's Default brings it back.
    auto [function, line] = FirstLineOfKind(LineKind::If);
    ASSERT_NE(function, nullptr);
    stLogicLine &ifLine = function->Lines[line];
    ifLine.QuantifierMemo = ifLine.Memo = QStringLiteral("stale");
    ifLine.QuantifierMark = MarkBits::QuantifierExplanation;
    GetDocumentData().quantifiers.removeLast();
    {
        ModalScript script;
        script.Then([](QWidget *dialog) {
            FindControl<QPushButton>(dialog, CQuantifierDialog::Default)->click();
            qobject_cast<QDialog *>(dialog)->accept();
        });
        Frame().OnCommand(MainCommand::QuantifierSettings);
        ASSERT_TRUE(script.Done());
    }
    // Read again: the lines the command derived anew are not the ones referred to above.
    EXPECT_NE(function->Lines[line].Memo, QStringLiteral("stale"));
    EXPECT_TRUE(m_app->m_bModified);

    // The Help command's animation: topmost, ten seconds, the setting untouched.
    Frame().OnCommand(MainCommand::ShowSplashScreen);
    const QList<CStartUpDialog *> splashes = SplashWindows();
    ASSERT_EQ(splashes.size(), 1);
    EXPECT_TRUE(splashes[0]->IsAnimation());
    EXPECT_EQ(splashes[0]->DisplayTime(), 10000);
    EXPECT_TRUE(splashes[0]->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(GetRegistryDword(kStartUpWait, -1), 0);
    splashes[0]->close();

    // The About box.
    {
        ModalScript script;
        script.Then([](QWidget *dialog) {
            EXPECT_NE(qobject_cast<CAboutDialog *>(dialog), nullptr);
            qobject_cast<QDialog *>(dialog)->accept();
        });
        Frame().OnCommand(MainCommand::About);
        ASSERT_TRUE(script.Done());
    }

    // The content column of every unit function into one RTF file.
    const QString rtf = m_home.filePath(QStringLiteral("content.rtf"));
    {
        ModalScript script;
        script.Then([rtf](QWidget *dialog) {
            ASSERT_NE(qobject_cast<CExportContentDialog *>(dialog), nullptr);
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                edit->setText(rtf);
            qobject_cast<QDialog *>(dialog)->accept();
        });
        script.Press(QMessageBox::Ok);
        Frame().OnCommand(MainCommand::ExportExplanations);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_TRUE(ReadAll(rtf).startsWith("{\\rtf1"));

    // A folder becomes the tree, then a table adds its two trees.
    const QString folder = m_home.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/a")));
    {
        ModalScript script;
        script.Then(ChooseFolder(folder));
        Frame().OnCommand(MainCommand::ImportFileTree);
        ASSERT_TRUE(script.Done());
    }
    const CZupFunction &root = Function(kSampleRootId);
    EXPECT_EQ(root.Name, QStringLiteral("tree"));
    EXPECT_EQ(root.Children.last()->Name, QStringLiteral("a"));
    EXPECT_TRUE(root.ChildrenMatchFnLines());
    EXPECT_TRUE(m_app->m_bModified);
    {
        ModalScript script;
        script.ChooseFile(ZupTestData("/exchange/table-data.csv"));
        Frame().OnCommand(MainCommand::ImportTableData);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_EQ(root.Name, QStringLiteral("ROOT"));
    EXPECT_EQ(root.Children.last()->Name, QStringLiteral("COLUMN"));
    EXPECT_TRUE(root.ChildrenMatchFnLines());

    // A folder chain deeper than the tree may grow is refused and changes nothing.
    QString deep = m_home.filePath(QStringLiteral("deep"));
    for (uint64_t level = 0; level <= TreeLimits::Depth; ++level)
        deep += QStringLiteral("/d");
    ASSERT_TRUE(QDir().mkpath(deep));
    const QList<CZupFunction *> children = root.Children;
    const size_t functionCount = GetDocumentData().functionHolder.Functions().size();
    QString refusal;
    {
        ModalScript script;
        script.Then(ChooseFolder(m_home.filePath(QStringLiteral("deep"))));
        script.Then([&refusal](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            refusal = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        Frame().OnCommand(MainCommand::ImportFileTree);
        ASSERT_TRUE(script.Done());
    }
    EXPECT_EQ(refusal, TreeLimitMessage(TreeLimit::Depth));
    EXPECT_EQ(root.Name, QStringLiteral("ROOT"));
    EXPECT_EQ(root.Children, children);
    EXPECT_EQ(GetDocumentData().functionHolder.Functions().size(), functionCount);
    m_app->m_bModified = 0;
    Close();
}

// The file is made and written while the progress window lets the events through: a Cancel
// after the question about the file already there, while the new one is still being written,
// keeps the old one whole and leaves nothing beside it. The chain under an unplaced head grows
// by a link called twice, doubling the entries, until the write still goes on when the Cancel
// comes.
TEST_F(ShellPeripheryEndToEndTest, ACancelWhileTheSentenceFileIsWrittenKeepsTheOldFileWhole)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    CFunctionHolder &holder = data.functionHolder;
    std::vector<CZupFunction *> made{holder.CreateFunction(QStringLiteral("head"))};
    AddSentenceLines(*made.back(), 4);
    holder.Update();
    ASSERT_NE(OpenWindow(made.front()->InternalID), nullptr);
    const QString folder = m_home.filePath(QStringLiteral("sentences"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("tree.txt"));
    data.naturalSentence.Filename = path;
    data.naturalSentence.Output = 2;
    data.naturalSentence.Scope = 1;
    QByteArray old;
    for (int i = 0; i < 4096; ++i)
        old += "old line " + QByteArray::number(i) + "\r\n";
    bool confirmed = false;
    bool cancelled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CImportProgressDlg *progress = RunProgressWindow();
        if (!confirmed || cancelled || !progress)
            return;
        cancelled = true;
        FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
    });
    watch.start(5);
    const QString told = GetMessageCatalog().TableMakerCancelled();
    QStringList messages;
    for (int links = 0; links < 18 && !messages.contains(told); ++links) {
        made.push_back(AddCalledTwice(holder, *made.back(), 4));
        holder.Update();
        // The open window shows the head as the document now numbers it.
        m_app->UpdateAllPanes();
        ASSERT_TRUE(WriteAll(path, old));
        confirmed = cancelled = false;
        ModalScript script;
        script.Then([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->accept(); });
        script.Then([&confirmed](QWidget *box) {
            confirmed = true;
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click();
        });
        script.Press(QMessageBox::Ok);
        Frame().OnCommand(MainCommand::GenerateNaturalLanguage);
        messages = script.messages;
        // Left to its end, the run wrote the file and told nothing more.
        if (!messages.contains(told))
            EXPECT_NE(ReadAll(path), old);
    }
    ASSERT_TRUE(messages.contains(told)) << "every write ended before its Cancel came";
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tree.txt")});
    EXPECT_EQ(RunProgressWindow(), nullptr);
    EXPECT_TRUE(Frame().isEnabled());

    // The test leaves the document as the session found it.
    for (CZupFunction *function : made)
        holder.DeleteFunction(function);
    m_app->m_bModified = 0;
    Close();
}

} // namespace
