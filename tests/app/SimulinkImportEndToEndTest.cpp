/*
 * Drives the import of a Simulink model through the application's own dialogs and checks what
 * lands in the shared document: the function tree, the tables and the logic text. Each test first
 * copies the model into the session's home directory, then starts the application and imports,
 * because the scripted file dialog is answered with the copied path. The helpers run inside
 * ASSERT_NO_FATAL_FAILURE since a fatal assertion returns only from the function it stands in.
 */
#include "app/COptionalFeaturesDlg.h"
#include "importers/widgets/CSmdlMainDlg.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"
#include "ui/CommandIds.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Ids = SmdlMainDlgIds;

class SimulinkImportEndToEndTest : public ShellSessionTest
{
  protected:
    QString ModelPath() const { return m_home.filePath(QStringLiteral("models/plant.mdl")); }

    void CopyModel()
    {
        ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("models")));
        // QFile::copy refuses to overwrite, so a second call in the same home directory fails
        // here.
        for (const char *name : {"plant.mdl", "plant_params.m", "ctrl.m", "aux.m"})
            ASSERT_TRUE(QFile::copy(ZupTestData("/simulink/import/") + QLatin1String(name),
                                    m_home.filePath(QStringLiteral("models/") + QLatin1String(name))));
    }

    // Launcher, dialog, file dialog: the model is chosen and converted, and the
    // dialog stays open until it is closed.
    void ImportModel()
    {
        ModalScript script;
        PressInLauncher(script, OptionalFeaturesIds::SimulinkImport);
        // The steps are queued before anything opens. The Refer click needs a file dialog
        // answered, which is why ChooseFile follows as the next step.
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<CSmdlMainDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Refer), Qt::LeftButton);
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Convert), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            // Cancel after Convert ends the dialog but keeps the result: the tests find the
            // converted tree in the document afterwards.
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Cancel), Qt::LeftButton);
        });
        script.ChooseFile(ModelPath());
        ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
        EXPECT_TRUE(script.messages.isEmpty()) << script.messages.join(u'\n').toStdString();
    }
};

TEST_F(SimulinkImportEndToEndTest, ModelBecomesTheTreeUnderTheRootAndItsTablesAreSavedWithIt)
{
    ASSERT_NO_FATAL_FAILURE(CopyModel());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ImportModel());
    EXPECT_EQ(TreeNames(), QStringList({"plant", "S1", "T1", "S2", "Trig"}));
    // TreeNames also lists nested functions, so positions there differ from those in Children.
    // value() gives null for a missing index, which the next line catches.
    const CZupFunction *trig = GetDocumentData().functionHolder.GetRoot()->Children.value(2);
    ASSERT_NE(trig, nullptr);
    ASSERT_FALSE(trig->Lines.isEmpty());
    EXPECT_EQ(trig->Lines.first().ConstNo, LineKind::If);
    // A copy, because the document is closed and loaded again below; a reference would end up
    // compared with itself.
    const stSmdlTableSet converted = GetDocumentData().smdlTables;
    EXPECT_EQ(converted.BlockTBL.size(), 24u);
    EXPECT_TRUE(QFile::exists(m_home.filePath(QStringLiteral("models/論理記述.csv"))));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(TreeNames(), QStringList({"plant", "S1", "T1", "S2", "Trig"}));
    const stSmdlTableSet &reopened = GetDocumentData().smdlTables;
    EXPECT_TRUE(reopened.BlockTBL == converted.BlockTBL);
    EXPECT_TRUE(reopened.StateTBL == converted.StateTBL);
    // These two tables are expected empty after reopening, whatever the conversion put in them.
    EXPECT_TRUE(reopened.MemberStateTBL.empty());
    EXPECT_TRUE(reopened.InputTBL.empty());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(SimulinkImportEndToEndTest, UndoTakesBackTheTreeAndTheTablesInOneStep)
{
    ASSERT_NO_FATAL_FAILURE(CopyModel());
    ASSERT_NO_FATAL_FAILURE(Start());
    const QStringList before = TreeNames();
    ASSERT_NO_FATAL_FAILURE(ImportModel());
    // Proves the import changed the tree; otherwise the wait below could succeed without any undo.
    ASSERT_EQ(TreeNames().value(0), "plant");
    CMainFrame *frame = m_app->MainFrame();
    ASSERT_TRUE(frame->IsCommandEnabled(MainCommand::EditUndo));
    frame->OnCommand(MainCommand::EditUndo);
    ASSERT_TRUE(WaitFor([&before] { return TreeNames() == before; }));
    EXPECT_TRUE(GetDocumentData().smdlTables.BlockTBL.empty());
    EXPECT_FALSE(m_app->CanUndoImport());
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A block named with a sign that the CP932 logic text writes as a code that reads back as
// another ("〜" as "～") keeps its name in the logic the import writes.
TEST_F(SimulinkImportEndToEndTest, NamesWithSignsComeBackAsTheModelWritesThem)
{
    ASSERT_NO_FATAL_FAILURE(CopyModel());
    QFile model(ModelPath());
    ASSERT_TRUE(model.open(QIODevice::ReadOnly));
    // The quotes in the pattern limit it to the whole name, so "limiter" would stay, and replace()
    // changes every occurrence alike.
    const QByteArray renamed = model.readAll().replace("\"limit\"", QStringLiteral("\"上限〜\"").toUtf8());
    model.close();
    ASSERT_TRUE(model.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(model.write(renamed), renamed.size());
    model.close();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ImportModel());
    QString texts;
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
        // The line breaks keep the end of one part and the start of the next from forming a false
        // match.
        for (const stLogicLine &line : function.Lines)
            texts += line.Parts[0].Text + u'\n' + line.Parts[2].Text + u'\n';
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("上限〜"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("上限～")));
    // Nothing is saved in this test, so the modified flag is cleared before closing.
    m_app->m_bModified = false;
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
