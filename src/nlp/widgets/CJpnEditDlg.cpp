/*
 * Loads three text controls and writes one of them back. The template yields the paths of the
 * guide and the edit file, so it is read after the controls exist and before those two files are
 * loaded. A file that fails to load is reported and leaves its control empty, but the dialog still
 * opens. OK passes through the code page question, the path check and the write, and closes only
 * when all three succeed; the caller then fetches the edit path and the two commands.
 */
#include "nlp/widgets/CJpnEditDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfReader.h"
#include "editor/RtfTextDocument.h"
#include "model/CCoreServices.h"
#include "nlp/jproc/CJpnTemplate.h"
#include "nlp/specconv/SpecTextFile.h"
#include "nlp/widgets/CJpnEditCtrl.h"
#include "nlp/widgets/JpnDlgCaptions.h"
#include "nlp/widgets/JpnDlgIds.h"
#include "platform/ui/DialogControls.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Guides are documents a person writes; anything larger is no guide.
constexpr qint64 kMaxGuideSize = 16 * 1024 * 1024;
// The lines named in the question about characters the code page lacks.
constexpr qsizetype kListedLines = 10;

void Show(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}

} // namespace

const QString CJpnEditDlg::kOutsideCp932Question =
    QStringLiteral("編集文書の %1 文字は日本語のコードページにないため \"?\" として書き込まれます"
                   "（%2 行目）。\n書き込みますか？");

CJpnEditDlg::CJpnEditDlg(const stJpnRouteContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    SetDialogId(this, JpnEditDlgIds::Dialog);
    setWindowTitle(QStringLiteral("編集"));
    BuildControls();
    m_input->Initialize(true);
    m_guide->Initialize(true);
    m_edit->Initialize(false);
    // Fills the paths that LoadGuide and LoadEditFile depend on. Messages from here on appear
    // before the dialog does, since the constructor is still running.
    ReadTemplate();
    ShowDisplay(EditAndInput);
    LoadInput();
    LoadGuide();
    LoadEditFile();
    GetMessageCatalog().TranslateDialogCaptions(this);
    JpnDlgCaptions().Translate(this);
    m_edit->setFocus();
}

void CJpnEditDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_upperLabel = MakeLabel(this, JpnEditDlgIds::UpperLabel, QStringLiteral("上段文書"));
    layout->addWidget(m_upperLabel);
    m_input = WithControlId(new CJpnEditCtrl(this), JpnEditDlgIds::Input);
    m_guide = WithControlId(new CJpnEditCtrl(this), JpnEditDlgIds::Guide);
    layout->addWidget(m_input, 1);
    layout->addWidget(m_guide, 1);
    m_lowerLabel = MakeLabel(this, JpnEditDlgIds::LowerLabel, QStringLiteral("下段文書"));
    layout->addWidget(m_lowerLabel);
    m_edit = WithControlId(new CJpnEditCtrl(this), JpnEditDlgIds::Edit);
    layout->addWidget(m_edit, 1);

    auto *bottom = new QHBoxLayout;
    auto *group = new QGroupBox(QStringLiteral("表示"), this);
    auto *groupLayout = new QHBoxLayout(group);
    auto *choices = new QButtonGroup(this);
    const int ids[] = {JpnEditDlgIds::EditAndInput, JpnEditDlgIds::EditAndGuide, JpnEditDlgIds::EditOnly};
    const QString texts[] = {QStringLiteral("編集文書、入力文書"), QStringLiteral("編集文書、ガイド文書"),
                             QStringLiteral("編集文書")};
    // The index serves as button id and as Display value, so ids, texts and the enum must keep the
    // same order: id 1 is EditAndGuide, the second entry of each.
    for (int i = 0; i < 3; ++i) {
        m_choices[i] = WithControlId(new QRadioButton(texts[i], group), ids[i]);
        choices->addButton(m_choices[i], i);
        groupLayout->addWidget(m_choices[i]);
    }
    connect(choices, &QButtonGroup::idClicked, this, [this](int id) { ShowDisplay(Display(id)); });
    bottom->addWidget(group, 1);
    auto *buttons = new QVBoxLayout;
    AddOkCancelRow(this, buttons);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    resize(760, 680);
}

void CJpnEditDlg::ShowDisplay(Display display)
{
    // Checking a button from code does not emit idClicked, so this cannot call ShowDisplay again.
    m_choices[display]->setChecked(true);
    static const QString upper[] = {QStringLiteral("入力文書"), QStringLiteral("ガイド文書"),
                                    QStringLiteral("編集文書")};
    m_upperLabel->setText(JpnDlgCaptions().Caption(upper[display]));
    m_lowerLabel->setText(JpnDlgCaptions().Caption(QStringLiteral("編集文書")));
    // With EditOnly both upper controls are hidden and the upper label, now reading 編集文書, stands
    // directly over the edit control. The lower label would repeat it.
    m_lowerLabel->setVisible(display != EditOnly);
    m_input->setVisible(display == EditAndInput);
    m_guide->setVisible(display == EditAndGuide);
}

void CJpnEditDlg::ReadTemplate()
{
    CJpnTemplate conversion;
    // On failure both paths and both commands stay empty: the guide and edit loads then return
    // quietly, and accept() refuses to write.
    if (!conversion.Read(m_context.TemplateFilePath)) {
        Show(CJpnTemplate::kOpenMessage + u'\n' + conversion.errorString());
        return;
    }
    // A missing tag and a file that cannot be resolved get different messages, but both leave the
    // path empty. The edit file is looked up either way, so one opening can report both problems.
    if (const auto guide = conversion.FindTemplateValue(CJpnTemplate::kGuideTag)) {
        m_guideFilePath = conversion.ResolveFile(CJpnTemplate::kGuideTag, *guide);
        if (m_guideFilePath.isEmpty())
            Show(conversion.errorString());
    } else {
        Show(JpnDlgCaptions().Caption(QStringLiteral("ガイドファイルの記述がありません。")));
    }
    if (const auto edit = conversion.FindTemplateValue(CJpnTemplate::kEditFileTag)) {
        m_editFilePath = conversion.ResolveFile(CJpnTemplate::kEditFileTag, *edit);
        if (m_editFilePath.isEmpty())
            Show(conversion.errorString());
    } else {
        Show(JpnDlgCaptions().Caption(QStringLiteral("編集ファイルの記述がありません。")));
    }
    // Unlike the two files, a missing command is not reported here; it reaches the caller as an
    // empty string.
    m_analyzerCommand = conversion.FindTemplateValue(CJpnTemplate::kAnalyzerTag).value_or(QString());
    m_parserCommand = conversion.FindTemplateValue(CJpnTemplate::kParserTag).value_or(QString());
}

void CJpnEditDlg::LoadInput()
{
    QString text, error;
    if (!SpecTextFile::ReadText(m_context.InputFilePath, text, error)) {
        Show(JpnDlgCaptions().Caption(QStringLiteral("入力ファイルのオープンに失敗しました。")) + u'\n' +
             error);
        return;
    }
    // Turns CR LF line ends into bare LF: "A\r\nB" becomes "A\nB", two lines.
    m_input->setPlainText(text.remove(u'\r'));
}

void CJpnEditDlg::LoadGuide()
{
    if (m_guideFilePath.isEmpty())
        return;
    QByteArray bytes;
    QString error;
    // The limit handed over is 16 * 1024 * 1024 = 16777216 bytes.
    if (!SpecTextFile::ReadBytes(m_guideFilePath, bytes, error, kMaxGuideSize)) {
        Show(JpnDlgCaptions().Caption(QStringLiteral("ガイドファイルのオープンに失敗しました。")) + u'\n' +
             error);
        return;
    }
    CRtfReader reader;
    // Reading the bytes and parsing them as RTF can each fail. Both messages open with the same
    // sentence; the second line tells which stage it was.
    const std::optional<stRtfContent> content = reader.Read(bytes);
    if (!content) {
        Show(JpnDlgCaptions().Caption(QStringLiteral("ガイドファイルのオープンに失敗しました。")) + u'\n' +
             reader.errorString());
        return;
    }
    RtfText::Fill(*m_guide->document(), *content, 1.0);
}

// An edit goes on from the text an earlier one wrote: OK would otherwise empty the edit file.
void CJpnEditDlg::LoadEditFile()
{
    // A file that does not exist yet is the normal case on a first edit and gets no message. An
    // empty path has already been reported by ReadTemplate.
    if (m_editFilePath.isEmpty() || !QFileInfo::exists(m_editFilePath))
        return;
    QString text, error;
    if (!SpecTextFile::ReadText(m_editFilePath, text, error)) {
        Show(JpnDlgCaptions().Caption(QStringLiteral("編集ファイルのオープンに失敗しました。")) + u'\n' +
             error);
        return;
    }
    m_edit->setPlainText(text.remove(u'\r'));
}

void CJpnEditDlg::accept()
{
    // Split once, so the question about lost characters and the write below work on the same
    // lines.
    const QStringList lines = SpecTextFile::SplitLines(m_edit->toPlainText());
    // A refusal returns before anything is written and leaves the dialog open with the text
    // intact.
    if (!MayWriteOutsideCp932(lines))
        return;
    // The route reads nothing else: without a written edit file there is nothing to convert.
    if (m_editFilePath.isEmpty()) {
        Show(JpnDlgCaptions().Caption(QStringLiteral("編集ファイルのオープンに失敗しました。")));
        return;
    }
    QString failure;
    if (!SpecTextFile::WriteLines(m_editFilePath, lines, &failure)) {
        Show(failure);
        return;
    }
    // Reached only after a successful write, so an Accepted result tells the caller that the edit
    // file holds this text.
    QDialog::accept();
}

bool CJpnEditDlg::MayWriteOutsideCp932(const QStringList &lines) const
{
    const SpecTextFile::stOutsideCp932 outside = SpecTextFile::CharactersOutsideCp932(lines);
    CCoreServices *services = CCoreServices::Instance();
    // With no services there is nobody to ask, and that counts as consent: the write goes ahead.
    if (outside.count == 0 || !services)
        return true;
    QStringList numbers;
    // The minimum keeps first() within the list. Twelve affected lines give ten numbers and then
    // "…"; exactly ten give ten numbers and no ellipsis.
    for (qsizetype line : outside.lines.first(std::min(outside.lines.size(), kListedLines)))
        numbers.append(QString::number(line));
    if (outside.lines.size() > kListedLines)
        numbers.append(QStringLiteral("…"));
    const QString question = JpnDlgCaptions()
                                 .Caption(kOutsideCp932Question)
                                 .arg(outside.count)
                                 .arg(numbers.join(QStringLiteral(", ")));
    return services->MessageBox(question, CCoreServices::Icon::Warning, CCoreServices::Buttons::YesNo) ==
           CCoreServices::Answer::Yes;
}

// Catches these keys when a child, such as a focused radio button, leaves them unhandled; the base
// class would press the default button or reject the dialog.
void CJpnEditDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape belong to the edit document; neither closes the dialog.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
