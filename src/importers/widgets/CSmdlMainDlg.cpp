/*
 * Takes a Simulink model from the user's choice to its import into the document. OnRefer hands the
 * chosen file to ChooseModel, which derives the paths used later. OnConvert wraps Convert, which
 * checks the file, converts it, asks before overwriting, writes the output files and then imports
 * the result. Each of these steps runs only if the one before it succeeded.
 */
#include "importers/widgets/CSmdlMainDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/simulink/CSmdlWriteZup.h"
#include "importers/simulink/CSmdlXfer.h"
#include "importers/widgets/ImportDialogControls.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CCoreServices.h"
#include "model/CoreServiceCalls.h"
#include "panes/CPacedRunProgress.h"
#include "platform/ui/DialogControls.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString CSmdlMainDlg::kModelOpenFailedMessage =
    QStringLiteral("Simulinkモデルファイルのオープンに失敗しました。");
const QString CSmdlMainDlg::kModelReadFailedMessage =
    QStringLiteral("Simulinkモデルファイルの読み込みに失敗しました。");
const QString CSmdlMainDlg::kConvertFailedMessage =
    QStringLiteral("Simulinkモデルファイルの変換に失敗しました。");
// %1 receives the files that already exist, one path per line.
const QString CSmdlMainDlg::kReplaceQuestion =
    QStringLiteral("次のファイルは既にあります。置き換えますか？\n%1");

namespace {

CCoreServices::Answer Ask(const QString &text, CCoreServices::Icon icon, CCoreServices::Buttons buttons)
{
    CCoreServices *services = CCoreServices::Instance();
    // Without the services no box appears and the answer is Ok, so a caller that needs consent has
    // to compare with Yes.
    return services ? services->MessageBox(text, icon, buttons) : CCoreServices::Answer::Ok;
}

} // namespace

CSmdlMainDlg::CSmdlMainDlg(CDocumentData &, QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, SmdlMainDlgIds::Dialog);
    setWindowTitle(QStringLiteral("Simulinkモデルの読み込み"));
    BuildControls();
    OnInitDialog();
}

void CSmdlMainDlg::BuildControls()
{
    // The model box only shows the choice: "参照..." alone changes it.
    const stImportDialogControls controls = BuildImportDialogControls(
        this,
        {SmdlMainDlgIds::FileLabel, SmdlMainDlgIds::ModelPath, SmdlMainDlgIds::Refer, SmdlMainDlgIds::Convert,
         SmdlMainDlgIds::Cancel},
        QStringLiteral("入力ファイル名"), MakeReadOnlyEdit(this, SmdlMainDlgIds::ModelPath));
    // The pointers are kept because OnInitDialog replaces the captions, ChooseModel writes the
    // path and OnConvert switches its button off and on.
    m_fileLabel = controls.label;
    m_model = controls.path;
    m_refer = controls.refer;
    m_convert = controls.convert;
    m_cancel = controls.cancel;
    connect(m_refer, &QPushButton::clicked, this, &CSmdlMainDlg::OnRefer);
    connect(m_convert, &QPushButton::clicked, this, [this] { OnConvert(); });
}

void CSmdlMainDlg::OnInitDialog()
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    setWindowTitle(catalogue.ReadSimulinkModel());
    m_fileLabel->setText(catalogue.FileName());
    m_refer->setText(catalogue.Refer());
    m_convert->setText(catalogue.Convert());
    m_cancel->setText(catalogue.Cancel());
}

void CSmdlMainDlg::OnRefer()
{
    // Without an earlier choice the document's own folder is the likeliest place of its model.
    QString folder = m_modelFolder;
    // Once a model has been chosen m_modelFolder is set, and the dialog opens in that folder
    // instead.
    if (CCoreServices *services = CCoreServices::Instance(); folder.isEmpty() && services)
        folder = QFileInfo(services->DocumentPath()).absolutePath();
    QFileDialog dialog(this, QStringLiteral("Simulinkモデルファイルの選択"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Keeps the user from renaming or deleting files inside the dialog.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The last parentheses of a filter hold its pattern; (*) also matches names without a dot.
    dialog.setNameFilters(
        {QStringLiteral("Simulinkﾓﾃﾞﾙﾌｧｲﾙ (*.mdl)"), QStringLiteral("全てのﾌｧｲﾙ(*.*) (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ChooseModel(dialog.selectedFiles().constFirst());
}

// For /work/m.mdl the folder becomes /work/ with its closing slash, and the logic text
// /work/論理記述.txt. The output name does not depend on the model's name, so two models in one folder
// share it and MayReplaceOutputs asks at the second conversion.
void CSmdlMainDlg::ChooseModel(const QString &path)
{
    const QFileInfo model(path);
    m_modelPath = model.absoluteFilePath();
    m_modelFolder = model.absolutePath() + u'/';
    m_logicTextPath = m_modelFolder + QStringLiteral("論理記述.txt");
    m_model->setText(QDir::toNativeSeparators(m_modelPath));
}

bool CSmdlMainDlg::OnConvert()
{
    // Disabled while Convert runs, so a second click cannot start another conversion; it comes
    // back whatever the result.
    m_convert->setEnabled(false);
    const bool imported = Convert();
    m_convert->setEnabled(true);
    return imported;
}

bool CSmdlMainDlg::Convert()
{
    // Only a look at the path: opening a pipe would wait for a writer. The converter reads the file.
    const QFileInfo model(m_modelPath);
    // The path is empty until a model is chosen, and isFile turns away folders and pipes.
    if (m_modelPath.isEmpty() || !model.isFile() || !model.isReadable()) {
        ShowWarningBox(kModelOpenFailedMessage);
        ShowWarningBox(kModelReadFailedMessage);
        return false;
    }
    // The document changes only once the model is converted and its logic text read.
    CSmdlXfer converter;
    if (!ConvertUnderProgress(converter))
        return false;
    // Asked after the conversion, so the user is not troubled about files when there is nothing to
    // write.
    if (!MayReplaceOutputs())
        return false;
    if (!converter.WriteFiles(m_logicTextPath)) {
        ShowWarningBox(kConvertFailedMessage);
        return false;
    }
    CSmdlWriteZup writer;
    // The import takes the logic text and tables from the converter's memory, so the converter
    // must live until here.
    if (!writer.ImportConversion(m_logicTextPath, converter.LogicText(), converter.Tables)) {
        ShowWarningBox(CWriteZupLogic::kWriteFailedMessage);
        return false;
    }
    ReportLeftOutBlocks(converter.LeftOutBlocks());
    if (const QString notice = converter.Notice(); !notice.isEmpty())
        Ask(notice, CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
    return true;
}

bool CSmdlMainDlg::ConvertUnderProgress(CSmdlXfer &converter) const
{
    // Declared outside the block so that the result outlives the progress window, which is gone
    // before a message box opens.
    bool converted = false;
    {
        CPacedRunProgress progress(GetMessageCatalog().ReadSimulinkModel());
        converter.SetProgress(
            [&progress](int64_t done, int64_t total) { return progress.Report(done, total); });
        converted = converter.ConvertFile(m_modelPath);
        // The callback refers to progress, which is destroyed at the end of this block, so the
        // converter must not keep it.
        converter.SetProgress({});
    }
    if (converted)
        return true;
    // A stop by the user also makes ConvertFile return false; it gets an information box, not the
    // failure warning.
    if (converter.Cancelled())
        Ask(GetMessageCatalog().SimulinkConversionStopped(), CCoreServices::Icon::Information,
            CCoreServices::Buttons::Ok);
    else
        ShowWarningBox(kConvertFailedMessage);
    return false;
}

void CSmdlMainDlg::ReportLeftOutBlocks(const QStringList &blocks)
{
    CCoreServices *services = CCoreServices::Instance();
    // With nothing left out the results pane is not brought up.
    if (blocks.isEmpty() || !services)
        return;
    services->ShowResults();
    services->AddResultLine(CSmdlXfer::kLeftOutBlocksHeading, 0, 0);
    for (const QString &block : blocks)
        services->AddResultLine(block, 0, 0);
}

bool CSmdlMainDlg::MayReplaceOutputs() const
{
    QStringList existing;
    // The listing's path is derived from the logic text's, and both are checked so that one
    // question covers them.
    for (const QString &path : {m_logicTextPath, CSmdlXfer::ListingPath(m_logicTextPath)}) {
        if (QFileInfo::exists(path))
            existing.append(QDir::toNativeSeparators(path));
    }
    // No existing file means no question. Without the services Ask returns Ok, which is not Yes,
    // so existing files are then kept.
    return existing.isEmpty() ||
           Ask(kReplaceQuestion.arg(existing.join(u'\n')), CCoreServices::Icon::Question,
               CCoreServices::Buttons::YesNo) == CCoreServices::Answer::Yes;
}
