/*
 * Runs the import of Simulink models through its dialog, on copies of the test model in a
 * temporary folder. A test picks a model with Choose, calls OnConvert and then looks at the
 * function tree, the tables kept in the document, the recorded messages and the files beside the
 * model. The document keeps its tables after a successful run, so the failure cases compare both
 * them and the document text with a snapshot. The last test makes models large enough for the
 * progress window to appear and cancels from a timer during the run.
 */
#include "importers/widgets/CSmdlMainDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "importers/CWriteZupLogic.h"
#include "importers/simulink/CSmdlXfer.h"
#include "importers/simulink/MdlText.h"
#include "importers/widgets/ImporterIds.h"
#include "panes/CImportProgressDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

namespace Ids = SmdlMainDlgIds;

class CSmdlMainDlgTest : public DocumentFixture
{
  protected:
    // The model and its .m files go into a folder of the test's own, because a conversion writes
    // the logic text next to the model. The base class is set up first. A failed assertion here
    // keeps the test body from running.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        for (const char *name : {"plant.mdl", "plant_params.m", "ctrl.m", "aux.m"})
            ASSERT_TRUE(QFile::copy(ZupTestData("/simulink/import/") + QLatin1String(name), Path(name)));
    }
    // Names are read as UTF-8, which the Japanese name of the logic text needs.
    QString Path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    // Chooses the model through the file dialog, as the user does.
    static void Choose(CSmdlMainDlg &dialog, const QString &path)
    {
        // The script has to be ready before OnRefer, which doesn't return until its file dialog is
        // closed. An empty path stands for cancelling that dialog, and Done confirms that the
        // scripted step was used.
        ModalScript script;
        script.ChooseFile(path);
        dialog.OnRefer();
        EXPECT_TRUE(script.Done());
    }

    QStringList Messages() const
    {
        QStringList texts;
        for (const auto &message : services.messages)
            texts.append(message.text);
        return texts;
    }

    // Names of the direct children in tree order; deeper levels need another call on a child.
    static QStringList Children(const CZupFunction &function)
    {
        QStringList names;
        for (const CZupFunction *child : function.Children)
            names.append(child->Name);
        return names;
    }

    CRecordingServices services;
    QTemporaryDir folder;
};

TEST_F(CSmdlMainDlgTest, CarriesItsIdsAndTextsInBothLanguages)
{
    struct Texts
    {
        int language;
        QString title, label, refer, convert, cancel;
    };
    for (const Texts &texts :
         {Texts{1, "Simulinkモデルの読み込み", "ファイル名", "参照", "変換", "キャンセル"},
          Texts{0, "Read a Simulink model", "File name", "Refer", "Convert", "Cancel"}}) {
        // Set before the dialog is built, so that its texts come up in this language.
        GetMessageCatalog().SetLanguage(texts.language);
        CSmdlMainDlg dialog(Data());
        EXPECT_EQ(dialog.property(DialogIdProperty).toInt(), Ids::Dialog);
        EXPECT_EQ(dialog.windowTitle(), texts.title);
        EXPECT_EQ(FindControl<QLabel>(&dialog, Ids::FileLabel)->text(), texts.label);
        EXPECT_EQ(FindControl<QPushButton>(&dialog, Ids::Refer)->text(), texts.refer);
        EXPECT_EQ(FindControl<QPushButton>(&dialog, Ids::Convert)->text(), texts.convert);
        EXPECT_EQ(FindControl<QPushButton>(&dialog, Ids::Cancel)->text(), texts.cancel);
        // The path can't be typed, so it changes through the file dialog.
        EXPECT_TRUE(FindControl<QLineEdit>(&dialog, Ids::ModelPath)->isReadOnly());
    }
}

// Choosing a model also sets its folder, with a slash at the end, and the path of the logic text
// in that folder. Cancelling a second choice must not clear what the first one set.
TEST_F(CSmdlMainDlgTest, ChoosingTheModelSetsItsPathsAndCancellingKeepsThem)
{
    CSmdlMainDlg dialog(Data());
    Choose(dialog, Path("plant.mdl"));
    EXPECT_EQ(dialog.ModelPath(), Path("plant.mdl"));
    EXPECT_EQ(dialog.ModelFolder(), folder.path() + u'/');
    EXPECT_EQ(dialog.LogicTextPath(), Path("論理記述.txt"));
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, Ids::ModelPath)->text(), Path("plant.mdl"));

    Choose(dialog, QString());
    EXPECT_EQ(dialog.ModelPath(), Path("plant.mdl"));
    EXPECT_EQ(dialog.LogicTextPath(), Path("論理記述.txt"));
}

TEST_F(CSmdlMainDlgTest, ConvertReplacesTheRootsTreeAndKeepsTheTables)
{
    CSmdlMainDlg dialog(Data());
    Choose(dialog, Path("plant.mdl"));
    // The recorded messages go into the failure output, since they tell why a conversion was
    // refused.
    ASSERT_TRUE(dialog.OnConvert()) << Messages().join(u'\n').toStdString();
    EXPECT_TRUE(services.messages.isEmpty()) << Messages().join(u'\n').toStdString();
    EXPECT_EQ(Root().Name, "plant");
    EXPECT_EQ(Children(Root()), QStringList({"S1", "S2", "Trig"}));
    EXPECT_EQ(Children(*Root().Children[0]), QStringList({"T1"}));
    // The tables belong to the data of the document and not to the dialog, so they can be read
    // after the conversion.
    EXPECT_EQ(Data().smdlTables.BlockTBL.size(), 24u);
    EXPECT_FALSE(Data().smdlTables.StateTBL.empty());
    EXPECT_TRUE(FindControl<QPushButton>(&dialog, Ids::Convert)->isEnabled());

    // The files of the first run are there now: replacing them is asked first.
    ASSERT_TRUE(dialog.OnConvert());
    // Exactly one question is asked, and the first run had added no message. No answer was queued
    // here, and the conversion goes on as after a Yes.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].buttons, CCoreServices::Buttons::YesNo);
    EXPECT_EQ(Children(Root()), QStringList({"S1", "S2", "Trig"}));
}

// The first failure comes before anything has been imported. The successful run after it gives the
// document a tree and filled tables, and each later failure is measured against that state, so a
// failure that empties the tables would show.
TEST_F(CSmdlMainDlgTest, FailuresLeaveTheDocumentAndItsTablesAsTheyWere)
{
    CSmdlMainDlg dialog(Data());
    // No model has been chosen yet. The cause is told first, then the failed reading.
    EXPECT_FALSE(dialog.OnConvert());
    EXPECT_EQ(Messages(),
              QStringList({CSmdlMainDlg::kModelOpenFailedMessage, CSmdlMainDlg::kModelReadFailedMessage}));

    Choose(dialog, Path("plant.mdl"));
    ASSERT_TRUE(dialog.OnConvert());
    const QByteArray document = CXmlSerializer(Data()).DocumentText();
    const stSmdlTableSet tables = Data().smdlTables;
    // Text and tables are compared one by one, so a change in either shows by itself.
    auto unchanged = [&] {
        EXPECT_EQ(CXmlSerializer(Data()).DocumentText(), document);
        EXPECT_TRUE(Data().smdlTables == tables);
    };

    // Declining to replace the earlier files.
    services.messages.clear();
    services.answers = {CCoreServices::Answer::No};
    EXPECT_FALSE(dialog.OnConvert());
    EXPECT_EQ(services.messages.size(), 1);
    unchanged();

    // A logic text that cannot be written: a folder stands where the file would.
    services.messages.clear();
    QDir(folder.path()).mkdir(QStringLiteral("blocked"));
    for (const char *name : {"plant.mdl", "plant_params.m"})
        ASSERT_TRUE(
            QFile::copy(Path(name), folder.filePath(QStringLiteral("blocked/") + QLatin1String(name))));
    QDir(folder.path()).mkdir(QStringLiteral("blocked/論理記述.txt"));
    Choose(dialog, Path("blocked/plant.mdl"));
    EXPECT_FALSE(dialog.OnConvert());
    // The first message of the run is passed over. The other three go from cause to outcome: the
    // name is a folder, the logic text failed, the conversion failed.
    EXPECT_EQ(Messages().mid(1),
              QStringList({GetMessageCatalog().NameIsAFolder(folder.filePath(QStringLiteral("blocked/論理記述.txt"))),
                           CSmdlXfer::kLogicTextConvertFailedMessage, CSmdlMainDlg::kConvertFailedMessage}));
    unchanged();

    // A broken model.
    services.messages.clear();
    QFile broken(Path("broken.mdl"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("Model {\nName \"broken\"\nSystem {\n");
    // Closed by hand, because the object lives on while the dialog opens the file by its path.
    broken.close();
    Choose(dialog, Path("broken.mdl"));
    EXPECT_FALSE(dialog.OnConvert());
    ASSERT_EQ(services.messages.size(), 2);
    // Just the start is compared, as the reason follows on the next line of the same message.
    EXPECT_TRUE(services.messages[0].text.startsWith(CSmdlXfer::kModelReadFailedMessage));
    EXPECT_EQ(services.messages[1].text, CSmdlMainDlg::kConvertFailedMessage);
    unchanged();
}

TEST_F(CSmdlMainDlgTest, BlocksLeftOutAreNamedInTheResultsPaneAndAModelNotInCp932IsRefused)
{
    QFile model(Path("plant.mdl"));
    ASSERT_TRUE(model.open(QIODevice::ReadOnly));
    QByteArray bytes = model.readAll();
    model.close();
    const QByteArray sid = "      SID\t\t      \"2\"\n"; // the Constant "limit", on line 29
    // A replace that finds nothing changes nothing, so a test model laid out differently is
    // noticed here and not in a puzzling result below.
    ASSERT_TRUE(bytes.contains(sid));
    QFile noSid(Path("nosid.mdl"));
    ASSERT_TRUE(noSid.open(QIODevice::WriteOnly));
    // Works on a copy, since replace changes its object and the original bytes are needed again
    // for the second model.
    noSid.write(QByteArray(bytes).replace(sid, QByteArray()));
    noSid.close();

    CSmdlMainDlg dialog(Data());
    Choose(dialog, Path("nosid.mdl"));
    ASSERT_TRUE(dialog.OnConvert()) << Messages().join(u'\n').toStdString();
    QStringList results;
    for (const auto &line : services.results)
        results.append(line.text);
    // Compares everything from the heading to the end of the results, so a second block left out
    // would fail the test.
    EXPECT_EQ(results.mid(results.indexOf(CSmdlXfer::kLeftOutBlocksHeading)),
              QStringList(
                  {CSmdlXfer::kLeftOutBlocksHeading, QStringLiteral("  limit（26行目）: SID がありません")}));
    EXPECT_GE(services.showResultsCount, 1);

    // The same model in ISO-8859-1 without its declaration: refused, naming the file, the line
    // and the encoding.
    const QByteArray latin1 = QByteArray(bytes).replace("\"limit\"", "\"T [\xB0"
                                                                     "C]\"");
    QFile other(Path("latin1.mdl"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(latin1);
    other.close();
    // Taken after the first conversion, which succeeded and so changed the document.
    const QByteArray document = CXmlSerializer(Data()).DocumentText();
    services.messages.clear();
    Choose(dialog, Path("latin1.mdl"));
    EXPECT_FALSE(dialog.OnConvert());
    EXPECT_EQ(Messages(),
              QStringList({CSmdlXfer::kModelReadFailedMessage + u'\n' +
                               GetMessageCatalog().TextInForeignEncoding(
                                   Path("latin1.mdl"), 28, QStringLiteral("ISO-8859-1 (windows-1252)")),
                           CSmdlMainDlg::kConvertFailedMessage}));
    EXPECT_EQ(CXmlSerializer(Data()).DocumentText(), document);
}

// A model of `count` subsystems in a chain, each an input, a gain and an output.
QByteArray ChainModel(int count)
{
    using namespace MdlText;
    // k is the source at the head of the chain: it feeds s0, and each later subsystem takes its
    // input from the one before, s1 from s0.
    QString system = Block(QStringLiteral("Constant"), QStringLiteral("k"), 1, QStringLiteral("0, 1"),
                           {QStringLiteral("Value \"1\"")});
    // One counter runs through both levels, so no SID occurs twice. k has 1, the contents of s0
    // take 2 to 4 and s0 itself 5; 500 subsystems give 1 + 4 * 500 = 2001 SIDs.
    int sid = 1;
    for (int s = 0; s < count; ++s) {
        const QString name = QStringLiteral("s%1").arg(s);
        const QString contents = Block(QStringLiteral("Inport"), QStringLiteral("u"), ++sid,
                                       QStringLiteral("0, 1"), {QStringLiteral("Port \"1\"")}) +
                                 Block(QStringLiteral("Gain"), QStringLiteral("g"), ++sid,
                                       QStringLiteral("1, 1"), {QStringLiteral("Gain \"2\"")}) +
                                 Block(QStringLiteral("Outport"), QStringLiteral("y"), ++sid,
                                       QStringLiteral("1, 0"), {QStringLiteral("Port \"1\"")}) +
                                 Line(QString(), QStringLiteral("u"), QStringLiteral("1"),
                                      {{QStringLiteral("g"), QStringLiteral("1")}}) +
                                 Line(QString(), QStringLiteral("g"), QStringLiteral("1"),
                                      {{QStringLiteral("y"), QStringLiteral("1")}});
        system += SubSystem(name, ++sid, QStringLiteral("1, 1"), contents);
        system += Line(QString(), s == 0 ? QStringLiteral("k") : QStringLiteral("s%1").arg(s - 1),
                       QStringLiteral("1"), {{name, QStringLiteral("1")}});
    }
    return Model(system).toUtf8();
}

// Gives the first progress window, shown or not, and null when there is none. The caller has to
// check that it is visible; null after a run tells that the window is gone.
CImportProgressDlg *SmdlProgressWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *progress = qobject_cast<CImportProgressDlg *>(window))
            return progress;
    }
    return nullptr;
}

// How long a conversion takes depends on the machine, so the size doubles from 500 to 16000, six
// sizes at most. A model that is converted before the window appears isn't a failure and leads to
// the next size. The first one that brings up the window is cancelled and checked.
TEST_F(CSmdlMainDlgTest, ALongConversionShowsItsProgressAndCancelStopsItWritingNothing)
{
    QMainWindow frame;
    CSmdlMainDlg dialog(Data(), &frame);
    // Larger models until one runs long enough for its progress window to come up.
    for (int count = 500; count <= 16000; count *= 2) {
        // Each size has a folder of its own, so no logic text of an earlier round is in it. No
        // question about replacing files comes up, and a file found there afterwards can only stem
        // from the cancelled run.
        const QString subfolder = QStringLiteral("chain%1").arg(count);
        ASSERT_TRUE(QDir(folder.path()).mkdir(subfolder));
        QFile file(folder.filePath(subfolder + QStringLiteral("/chain.mdl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ChainModel(count));
        file.close();
        Choose(dialog, file.fileName());
        // Taken anew in each round, because a round that ran to its end has replaced the document
        // and its tables.
        const QByteArray document = CXmlSerializer(Data()).DocumentText();
        const stSmdlTableSet tables = Data().smdlTables;
        services.messages.clear();
        bool shown = false;
        bool othersDisabled = false;
        // Looks at every turn of the events the run lets through, from before its window
        // comes up, and acts once the window is shown.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            CImportProgressDlg *progress = SmdlProgressWindow();
            if (!progress || !progress->isVisible())
                return;
            // Stopped first, so that Cancel is clicked once.
            watch.stop();
            shown = true;
            // Noted while the run is going on, as the frame is enabled again afterwards. With the
            // frame or the dialog open to input, the user could change the document or start a
            // second conversion in the middle of this one.
            othersDisabled = !frame.isEnabled() && !dialog.isEnabled() && progress->isEnabled();
            FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
        });
        watch.start(0);
        const bool imported = dialog.OnConvert();
        // Goes on to a larger model only after a clean finish without a window. A run that failed
        // without showing its window falls through and fails the next check.
        if (!shown && imported)
            continue;
        EXPECT_TRUE(shown);
        EXPECT_TRUE(othersDisabled);
        EXPECT_FALSE(imported);
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().text, GetMessageCatalog().SimulinkConversionStopped());
        EXPECT_FALSE(QFile::exists(dialog.LogicTextPath()));
        EXPECT_FALSE(QFile::exists(CSmdlXfer::ListingPath(dialog.LogicTextPath())));
        EXPECT_EQ(CXmlSerializer(Data()).DocumentText(), document);
        EXPECT_TRUE(Data().smdlTables == tables);
        // After the cancelled run the window has to be gone and not just hidden, and the frame and
        // the button usable again.
        EXPECT_EQ(SmdlProgressWindow(), nullptr);
        EXPECT_TRUE(frame.isEnabled());
        EXPECT_TRUE(FindControl<QPushButton>(&dialog, Ids::Convert)->isEnabled());
        return;
    }
    // Reached when even 16000 subsystems were converted before the window came up, so the test
    // can't pass without having cancelled a run.
    FAIL() << "every conversion ended before its progress window came up";
}

} // namespace
