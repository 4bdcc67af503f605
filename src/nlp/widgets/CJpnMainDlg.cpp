/*
 * Collects file choices in one context and passes it through editing, conversion and evaluation.
 * An accepted edit dialog returns the edit file path and the two commands into that context, and
 * only then can a conversion be started. Conversion has three stages: Prepare and Apply run on the
 * interface thread with the document, while Convert runs on a worker and is given only the host,
 * the context and the run data. The document is thus handed to the last stage only when the middle
 * one succeeded and was not cancelled.
 */
#include "nlp/widgets/CJpnMainDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "nlp/jproc/CJpnConversion.h"
#include "nlp/widgets/CDialogStepHost.h"
#include "nlp/widgets/CJpnEditDlg.h"
#include "nlp/widgets/CJpnEvalDlg.h"
#include "nlp/widgets/JpnDlgCaptions.h"
#include "nlp/widgets/JpnDlgIds.h"
#include "platform/ui/DialogControls.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CJpnMainDlg::CJpnMainDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, JpnMainDlgIds::Dialog);
    setWindowTitle(QStringLiteral("日本語処理"));
    BuildControls();
    // Must follow BuildControls, which creates the bar and the label handed over here.
    m_host = new CDialogStepHost(this, m_progress, m_progressText);
    m_host->setParent(this);
    m_edit->setEnabled(false);
    m_convert->setEnabled(false);
    m_evaluate->setEnabled(false);
    ResetProgress();
    GetMessageCatalog().TranslateDialogCaptions(this);
    JpnDlgCaptions().Translate(this);
}

void CJpnMainDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *files = new QGridLayout;
    struct stRow
    {
        const char16_t *label;
        int edit;
        int button;
        // A reference to the member pointer, so the loop below can create each line edit and store
        // it in m_input, m_template or m_evaluation through the table.
        QLineEdit *&target;
        const char16_t *title;
    };
    const stRow rows[] = {
        {u"入力ファイル名", JpnMainDlgIds::Input, JpnMainDlgIds::SelectInput, m_input, u"入力ファイルの選択"},
        {u"テンプレート名", JpnMainDlgIds::Template, JpnMainDlgIds::SelectTemplate, m_template,
         u"テンプレートファイルの選択"},
        {u"評価ファイル名", JpnMainDlgIds::Evaluation, JpnMainDlgIds::SelectEvaluation, m_evaluation,
         u"評価ファイルの選択"},
    };
    int row = 0;
    for (const stRow &r : rows) {
        files->addWidget(new QLabel(QString::fromUtf16(r.label), this), row, 0);
        r.target = MakeReadOnlyEdit(this, r.edit);
        r.target->setMinimumWidth(420);
        files->addWidget(r.target, row, 1);
        QPushButton *select = MakeButton(this, r.button, QStringLiteral("選択..."));
        files->addWidget(select, row, 2);
        // A copy for the click handler, which outlives the table: capturing r by reference would
        // leave it dangling once this function returns.
        QLineEdit *target = r.target;
        const QString title = JpnDlgCaptions().Caption(QString::fromUtf16(r.title));
        connect(select, &QPushButton::clicked, this, [this, target, title] { OnSelect(target, title); });
        ++row;
    }
    layout->addLayout(files);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(new QLabel(QStringLiteral("進捗"), this));
    m_progress = WithControlId(new QProgressBar(this), JpnMainDlgIds::Progress);
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    progressRow->addWidget(m_progress, 1);
    m_progressText = MakeLabel(this, JpnMainDlgIds::ProgressText, QStringLiteral("000/000"));
    m_progressText->setAlignment(Qt::AlignCenter);
    m_progressText->setMinimumWidth(60);
    progressRow->addWidget(m_progressText);
    layout->addLayout(progressRow);

    auto *buttons = new QHBoxLayout;
    m_edit = MakeButton(this, JpnMainDlgIds::Edit, QStringLiteral("編集"));
    m_convert = MakeButton(this, JpnMainDlgIds::Convert, QStringLiteral("変換"));
    m_evaluate = MakeButton(this, JpnMainDlgIds::Evaluate, QStringLiteral("評価"));
    QPushButton *cancel = MakeButton(this, JpnMainDlgIds::Cancel, QStringLiteral("キャンセル"));
    // Enter converts, the step the dialog is opened for.
    m_convert->setDefault(true);
    for (QPushButton *button : {m_edit, m_convert, m_evaluate})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_edit, &QPushButton::clicked, this, &CJpnMainDlg::OnEdit);
    connect(m_convert, &QPushButton::clicked, this, [this] { OnConvert(); });
    connect(m_evaluate, &QPushButton::clicked, this, &CJpnMainDlg::OnEvaluate);
    connect(cancel, &QPushButton::clicked, this, &CJpnMainDlg::reject);
}

void CJpnMainDlg::OnSelect(QLineEdit *target, const QString &title)
{
    const QString path = QFileDialog::getOpenFileName(
        this, title, target->text(),
        JpnDlgCaptions().Caption(QStringLiteral("テキストファイル (*.txt);;全てのファイル (*)")));
    if (path.isEmpty())
        return;
    // The line edit's identity tells which button was pressed. Whatever is neither input nor
    // template is taken as the evaluation file, so a new row in the table needs its own branch
    // here.
    if (target == m_input)
        ChooseInput(path);
    else if (target == m_template)
        ChooseTemplate(path);
    else
        ChooseEvaluation(path);
}

void CJpnMainDlg::ChooseInput(const QString &path)
{
    m_context.InputFilePath = path;
    UpdateButtons();
}

void CJpnMainDlg::ChooseTemplate(const QString &path)
{
    m_context.TemplateFilePath = path;
    // For "/work/t/a.txt" this is "/work/t"; a relative path is resolved against the current
    // directory first.
    m_context.TemplateFolder = QFileInfo(m_context.TemplateFilePath).absolutePath();
    UpdateButtons();
}

void CJpnMainDlg::ChooseEvaluation(const QString &path)
{
    m_context.EvaluationFilePath = path;
    UpdateButtons();
}

// A button once enabled stays so while the dialog is open.
void CJpnMainDlg::UpdateButtons()
{
    // Editing needs template and input, evaluating needs template and evaluation file. The convert
    // button is not handled here, since it waits for an accepted edit.
    const bool withTemplate = !m_context.TemplateFilePath.isEmpty();
    if (withTemplate && !m_context.InputFilePath.isEmpty())
        m_edit->setEnabled(true);
    if (withTemplate && !m_context.EvaluationFilePath.isEmpty())
        m_evaluate->setEnabled(true);
    // The fields only mirror the context, which is what the later steps read.
    m_input->setText(m_context.InputFilePath);
    m_template->setText(m_context.TemplateFilePath);
    m_evaluation->setText(m_context.EvaluationFilePath);
}

void CJpnMainDlg::ResetProgress()
{
    m_progress->setValue(0);
    m_progressText->clear();
}

void CJpnMainDlg::OnEdit()
{
    ResetProgress();
    CJpnEditDlg dialog(m_context, this);
    // Leaving the edit dialog any other way keeps the context, and the state of the convert
    // button, as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Accepted means the edit file has been written, so there is now something to convert.
    m_convert->setEnabled(true);
    m_context.EditFilePath = dialog.EditFilePath();
    m_context.AnalyzerCommand = dialog.AnalyzerCommand();
    m_context.ParserCommand = dialog.ParserCommand();
}

bool CJpnMainDlg::OnConvert()
{
    ResetProgress();
    // Carries what Prepare sets up through Convert to Apply.
    stJpnConversionRun run;
    // A failure here ends the run before any worker starts or progress window opens.
    if (!CJpnConversion::Prepare(*m_host, m_data, m_context, run))
        return false;
    const CMessageCatalog &catalog = GetMessageCatalog();
    bool converted = false;
    // The worker writes converted, and it is read only after the call has waited for the worker to
    // end.
    const bool stopped = m_host->RunOffInterfaceThread(catalog.JapaneseProcessingRunTitle(), [&] {
        converted = CJpnConversion::Convert(*m_host, m_context, run);
    });
    // A Cancel that came after the last analyser run still leaves the document as it was.
    if (converted && stopped) {
        // With converted and stopped both true, the message is shown, converted turns false, Apply
        // is skipped and the caller gets false. A run that failed by itself gets no message here.
        m_host->ShowMessage(catalog.JapaneseConversionStopped());
        converted = false;
    }
    if (converted)
        CJpnConversion::Apply(*m_host, m_data, run);
    // Taken after Apply, so lines from all stages are included, and also after a failed or stopped
    // run. Taking them empties the host's list, which keeps them out of the next run's results.
    const QStringList reports = m_host->TakeReports();
    CCoreServices *services = CCoreServices::Instance();
    if (services && !reports.isEmpty()) {
        for (const QString &line : reports)
            services->AddResultLine(line, 0, 0);
        // Called once, after all lines are in, and not at all when there are none.
        services->ShowResults();
    }
    return converted;
}

void CJpnMainDlg::OnEvaluate()
{
    CJpnEvalDlg dialog(m_context, this);
    dialog.exec();
}

void CJpnMainDlg::mousePressEvent(QMouseEvent *event)
{
    // A left click on the dialog clears a bar that stands at 100; at 99 or less it is left alone,
    // so a partly filled bar is not disturbed. Clicks that a child widget handles do not arrive
    // here.
    if (event->button() == Qt::LeftButton && m_progress->value() == 100)
        ResetProgress();
    QDialog::mousePressEvent(event);
}

void CJpnMainDlg::closeEvent(QCloseEvent *event)
{
    // The path is set only by an accepted edit, so without one nothing is removed. The Cancel
    // button goes through reject(), which sends no close event: the file then stays, and a later
    // edit dialog with the same template loads its text again.
    if (!m_context.EditFilePath.isEmpty())
        QFile::remove(m_context.EditFilePath);
    QDialog::closeEvent(event);
}
