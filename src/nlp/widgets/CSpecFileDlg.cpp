/*
 * Offers the single file operations of the specification conversion and edits the settings they
 * use. The constructor fills the fields from the document and, for the analyser, from the user's
 * settings where the document names none. Run takes the paths and the operation straight from the
 * controls, but the analyser and code page from what is stored; the fields are stored when OK
 * calls accept(). An operation is known throughout by its position in the radio button list.
 */
#include "nlp/widgets/CSpecFileDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/AnalyserProgram.h"
#include "model/CDocumentData.h"
#include "nlp/specconv/CSpecFileTools.h"
#include "nlp/widgets/CDialogStepHost.h"
#include "nlp/widgets/SpecDlgCaptions.h"
#include "nlp/widgets/SpecDlgIds.h"
#include "platform/ui/DialogControls.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The Japanese text is also the key under which Browse() asks for the translated filter.
const QString kTextFilter =
    QStringLiteral("テキストファイル (*.txt);;リッチ テキストファイル (*.rtf);;全てのファイル (*)");
// The position is the operation number handed to CSpecFileTools::Run(), so the order must follow
// that class, with one caption for each of its kOperationCount operations.
const char *const kOperationCaptions[] = {
    "項番0の機能内容欄を出力ファイルに保存する",
    "入力ファイルを項番0の機能内容欄に読み込む",
    "中間書式ファイルを出力ファイルに保存する",
    "入力ファイルを中間書式ファイルに読み込む",
    "項番0の機能内容欄の形態素解析結果を出力ファイルに保存する",
    "入力ファイルをZup記述ファイルに読み込む",
};
} // namespace

CSpecFileDlg::CSpecFileDlg(CDocumentData &data, QString workFolder, QWidget *parent)
    : QDialog(parent), m_data(data), m_workFolder(std::move(workFolder))
{
    SetDialogId(this, SpecFileDlgIds::Dialog);
    setWindowTitle(QStringLiteral("ファイル"));
    BuildControls();
    const stSpecSettings &settings = m_data.specSettings;
    m_input->setText(settings.strFileIn);
    m_output->setText(settings.strFileOut);
    // Remembers what the field first showed, so that accept() can tell a program the user typed
    // from one that was merely displayed.
    m_shownProgram = settings.strFileExe.isEmpty() ? UserAnalyserProgram() : settings.strFileExe;
    m_analyser->setText(m_shownProgram);
    // The box is not editable, so a stored name that is not in its list leaves the first entry,
    // UTF-8, selected.
    m_codePage->setCurrentText(UserAnalyserCodePage());
    SetOperation(settings.nRbFunction);
    // Both translations come after the controls exist and have their ids.
    GetMessageCatalog().TranslateDialogCaptions(this);
    SpecDlgCaptions().Translate(this);
}

void CSpecFileDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *files = new QGridLayout;
    // Builds one label, field and button row and returns the field and button, which the caller
    // still has to keep and connect.
    auto addRow = [&](int row, int labelId, const QString &label, int editId, int buttonId) {
        files->addWidget(MakeLabel(this, labelId, label), row, 0);
        auto *edit = WithControlId(new QLineEdit(this), editId);
        edit->setMinimumWidth(360);
        files->addWidget(edit, row, 1);
        QPushButton *browse = MakeButton(this, buttonId, QStringLiteral("参照"));
        files->addWidget(browse, row, 2);
        return std::pair{edit, browse};
    };
    auto [input, browseInput] = addRow(0, SpecFileDlgIds::InputLabel, QStringLiteral("入力ファイル"),
                                       SpecFileDlgIds::Input, SpecFileDlgIds::BrowseInput);
    auto [output, browseOutput] = addRow(1, SpecFileDlgIds::OutputLabel, QStringLiteral("出力ファイル"),
                                         SpecFileDlgIds::Output, SpecFileDlgIds::BrowseOutput);
    auto [analyser, browseAnalyser] =
        addRow(2, SpecFileDlgIds::AnalyserLabel, QStringLiteral("形態素解析\n実行ファイル"),
               SpecFileDlgIds::Analyser, SpecFileDlgIds::BrowseAnalyser);
    m_input = input;
    m_output = output;
    m_analyser = analyser;
    // The dictionary's code page decides how the analyser's files are written and read.
    m_codePage = new QComboBox(this);
    m_codePage->addItems({QStringLiteral("UTF-8"), QStringLiteral("CP932")});
    files->addWidget(m_codePage, 3, 1, Qt::AlignLeft);
    layout->addLayout(files);

    auto *group = WithControlId(new QGroupBox(QStringLiteral("処理内容"), this), SpecFileDlgIds::Group);
    auto *groupLayout = new QVBoxLayout(group);
    // The radio buttons share a parent, which makes them exclusive, and are appended in the order
    // of the operation numbers: m_operations[i] runs operation i.
    for (int i = 0; i < CSpecFileTools::kOperationCount; ++i) {
        auto *radio = WithControlId(new QRadioButton(QString::fromUtf8(kOperationCaptions[i]), group),
                                    SpecFileDlgIds::Operations[i]);
        groupLayout->addWidget(radio);
        m_operations.append(radio);
    }
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    m_run = MakeButton(this, SpecFileDlgIds::Run, QStringLiteral("実行"));
    buttons->addWidget(m_run);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    AddOkCancelRow(this, layout);

    connect(browseInput, &QPushButton::clicked, this,
            [this] { Browse(m_input, QStringLiteral("入力ファイルの選択"), kTextFilter); });
    connect(browseOutput, &QPushButton::clicked, this,
            [this] { Browse(m_output, QStringLiteral("出力ファイルの選択"), kTextFilter); });
    connect(browseAnalyser, &QPushButton::clicked, this, [this] {
        Browse(m_analyser, QStringLiteral("形態素解析実行ファイルの選択"),
               QStringLiteral("全てのファイル (*)"));
    });
    connect(m_run, &QPushButton::clicked, this, [this] { OnRun(); });
}

// Title and filter arrive in Japanese and are translated here. A cancelled file dialog returns an
// empty path, and the field keeps its text.
void CSpecFileDlg::Browse(QLineEdit *edit, const QString &title, const QString &filter)
{
    const QString path = QFileDialog::getOpenFileName(this, SpecDlgCaptions().Caption(title), edit->text(),
                                                      SpecDlgCaptions().Caption(filter));
    if (!path.isEmpty())
        edit->setText(path);
}

// Falls back to operation 0 when no button is checked, as after a stored number that
// SetOperation() refused.
int CSpecFileDlg::GetOperation() const
{
    for (int i = 0; i < m_operations.size(); ++i) {
        if (m_operations[i]->isChecked())
            return i;
    }
    return 0;
}

// A number outside the list, such as -1 or 6 with six operations, is ignored and the present
// choice stands; settings from a document can thus hold any value.
void CSpecFileDlg::SetOperation(int index)
{
    if (index >= 0 && index < m_operations.size())
        m_operations[index]->setChecked(true);
}

// Changes the fields alone; the document's settings follow with accept().
void CSpecFileDlg::SetPaths(const QString &input, const QString &output)
{
    m_input->setText(input);
    m_output->setText(output);
}

bool CSpecFileDlg::OnRun()
{
    // Runs without a progress bar or a status label, hence the two null pointers.
    CDialogStepHost host(this, nullptr, nullptr);
    CSpecFileTools tools(host, m_workFolder);
    const int operation = GetOperation();
    // The other operations do not get an analyser. The program passes through
    // ChooseAnalyserProgram() instead of being taken from the document as it stands.
    if (operation == CSpecFileTools::AnalyseContent) {
        tools.AnalyserProgram = ChooseAnalyserProgram(m_data.specSettings.strFileExe);
        tools.AnalyserCodePage = UserAnalyserCodePage();
    }
    // Blanks around the paths are cut for the run only; accept() stores the text as typed.
    return tools.Run(operation, m_input->text().trimmed(), m_output->text().trimmed());
}

void CSpecFileDlg::accept()
{
    stSpecSettings &settings = m_data.specSettings;
    // These four go into the document, while the code page below is a setting of the user and is
    // stored on every OK.
    settings.strFileIn = m_input->text();
    settings.strFileOut = m_output->text();
    settings.strFileExe = m_analyser->text();
    settings.nRbFunction = GetOperation();
    // A program typed here is the user's own choice, not one a document brought.
    if (m_analyser->text() != m_shownProgram && !m_analyser->text().isEmpty())
        SetUserAnalyserProgram(m_analyser->text());
    SetUserAnalyserCodePage(m_codePage->currentText());
    QDialog::accept();
}
