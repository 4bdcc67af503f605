/*
 * Lets the user choose a matching rate, a scope and a minimum length, and runs a similar-name
 * search with them. The constructor builds the controls, then fills them from the document and
 * sets the texts of the current language. OK checks the length, writes changed options to the
 * document and only then starts the worker. During the run OK and Cancel are disabled and closing
 * is refused, until the run's Finished signal makes the dialog idle again.
 */
#include "panes/CSimilarDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "panes/CDialogSearchRun.h"
#include "panes/CTextSearchEngine.h"
#include "panes/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "ui/DialogTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr std::array<int32_t, 5> kRates = {60, 70, 80, 90, 100};
constexpr int kLengthDigits = 2;
constexpr int32_t kMinimumLength = stSimilarNameSettings::kMinLength;
constexpr int32_t kMaximumLength = stSimilarNameSettings::kMaxLength;

QLabel *FindLabel(const QWidget *dialog, int id)
{
    return FindControl<QLabel>(dialog, id);
}

// Searches from the last entry down and falls through to the first: 90 gives index 3, while 60 and
// a value that is not in the table, such as 75, both give 0.
int RateIndex(int32_t agreement)
{
    for (int index = int(kRates.size()) - 1; index > 0; --index) {
        if (agreement == kRates[index])
            return index;
    }
    return 0;
}

CCoreServices *Services()
{
    return CCoreServices::Instance();
}

} // namespace

// The run object has to exist before BuildControls, which connects to its Finished signal.
CSimilarDlg::CSimilarDlg(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data), m_run(new CDialogSearchRun(this))
{
    SetDialogId(this, SimilarDlg::Dialog);
    setWindowTitle(QStringLiteral("類似語検索"));
    BuildControls();
    OnInitDialog();
}

CSimilarDlg::~CSimilarDlg() = default;

bool CSimilarDlg::IsSearching() const
{
    return m_run->IsRunning();
}

void CSimilarDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        MakeLabel(this, SimilarDlg::Help, QStringLiteral("互いに類似している用語を検出します。")));

    auto *criterion = WithControlId(new QGroupBox(QStringLiteral("類似基準")), SimilarDlg::CriterionGroup);
    auto *criterionLayout = new QVBoxLayout(criterion);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(MakeLabel(this, SimilarDlg::RateLabel, QStringLiteral("一致率:")));
    m_rateList = WithControlId(new QComboBox, SimilarDlg::RateList);
    rateRow->addWidget(m_rateList);
    rateRow->addWidget(MakeLabel(this, SimilarDlg::PercentLabel, QStringLiteral("(%) 以上")));
    rateRow->addStretch();
    criterionLayout->addLayout(rateRow);
    m_omitCompleteMatch =
        WithControlId(new QCheckBox(QStringLiteral("完全一致を類似としない")), SimilarDlg::OmitCompleteMatch);
    criterionLayout->addWidget(m_omitCompleteMatch);
    layout->addWidget(criterion);

    auto *target = WithControlId(new QGroupBox(QStringLiteral("検索対象")), SimilarDlg::TargetGroup);
    auto *targetLayout = new QVBoxLayout(target);
    m_scope = new QButtonGroup(this);
    const std::array<std::pair<const char16_t *, int>, 3> radios = {{
        {u"メンバー名", SimilarDlg::MemberNames},
        {u"状態名", SimilarDlg::StateNames},
        {u"メンバー名・状態名", SimilarDlg::Both},
    }};
    for (int scope = 0; scope < int(radios.size()); ++scope) {
        auto *radio =
            WithControlId(new QRadioButton(QString::fromUtf16(radios[scope].first)), radios[scope].second);
        // The button id is the scope number itself: OnInitDialog looks the radio up by the stored
        // Scope and StoreSettings writes checkedId back. Reordering the table would change the
        // meaning of stored settings.
        m_scope->addButton(radio, scope);
        targetLayout->addWidget(radio);
    }
    layout->addWidget(target);

    auto *lengthRow = new QHBoxLayout;
    lengthRow->addWidget(MakeLabel(this, SimilarDlg::LengthLabel, QStringLiteral("文字数(5 - 30):")));
    m_lengthEdit = MakeDigitsEdit(this, SimilarDlg::LengthEdit, kLengthDigits);
    lengthRow->addWidget(m_lengthEdit);
    // The up-down buddy of the edit: its arrows step the length through its range.
    m_lengthUpDown = WithControlId(new QScrollBar(Qt::Vertical), SimilarDlg::LengthUpDown);
    // The range is negated because a vertical bar's value falls when its upper arrow is pressed. A
    // step up from -5 to -6 thus shows the length 6.
    m_lengthUpDown->setRange(-kMaximumLength, -kMinimumLength);
    m_lengthUpDown->setFixedHeight(m_lengthEdit->sizeHint().height());
    connect(m_lengthUpDown, &QScrollBar::valueChanged, this,
            [this](int value) { m_lengthEdit->setText(QString::number(-value)); });
    lengthRow->addWidget(m_lengthUpDown);
    lengthRow->addWidget(MakeLabel(this, SimilarDlg::LengthSuffix, QStringLiteral("以上")));
    lengthRow->addStretch();
    layout->addLayout(lengthRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = MakeButton(this, StandardControl::Ok, QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    // Abort needs no member, since SetIdle leaves it enabled in both states.
    auto *abort = MakeButton(this, SimilarDlg::Abort, QStringLiteral("中止"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(abort);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CSimilarDlg::OnBnClickedOk);
    connect(m_cancel, &QPushButton::clicked, this, &CSimilarDlg::reject);
    connect(abort, &QPushButton::clicked, this, &CSimilarDlg::OnBnClickedAbort);
    connect(m_run, &CDialogSearchRun::Finished, this, &CSimilarDlg::OnWorkerFinished);
}

void CSimilarDlg::OnInitDialog()
{
    // What the dialog cannot show is shown as its default, and stored only by OK.
    stSimilarNameSettings settings = m_data.similar;
    settings.TakeDefaultsOutOfRange();
    for (int32_t rate : kRates)
        m_rateList->addItem(QString::number(rate));
    m_rateList->setCurrentIndex(RateIndex(settings.Agreement));
    m_omitCompleteMatch->setChecked(settings.Complete != 0);
    m_lengthUpDown->setValue(-settings.Length);
    // The bar already stands at the minimum length after its range was set, and setValue signals
    // only a change. For a stored length equal to that minimum the edit would stay empty without
    // this line.
    m_lengthEdit->setText(QString::number(settings.Length));
    if (QAbstractButton *radio = m_scope->button(settings.Scope))
        radio->setChecked(true);

    const CMessageCatalog &catalog = GetMessageCatalog();
    // The general translation runs first, so that the captions set below replace what it may have
    // put on the same controls.
    GetMessageCatalog().TranslateDialogCaptions(this);
    setWindowTitle(catalog.DetectSimilarWords());
    FindLabel(this, SimilarDlg::Help)->setText(catalog.DetectSimilarNamesHelp());
    FindControl<QGroupBox>(this, SimilarDlg::CriterionGroup)
        ->setTitle(LanguageText(u"類似基準", u"criterion"));
    FindLabel(this, SimilarDlg::RateLabel)->setText(LanguageText(u"一致率", u"matching rate"));
    FindLabel(this, SimilarDlg::PercentLabel)
        ->setText(QStringLiteral("(%) ") + LanguageText(u"以上", u"or more"));
    m_omitCompleteMatch->setText(LanguageText(u"完全一致を類似としない", u"do not count exact matches as similar"));
    FindControl<QGroupBox>(this, SimilarDlg::TargetGroup)->setTitle(LanguageText(u"検索対象", u"target"));
    m_scope->button(0)->setText(catalog.MemberNamesOption());
    m_scope->button(1)->setText(catalog.StateNamesOfSameMemberOption());
    m_scope->button(2)->setText(LanguageText(u"(3)(1)と(2)の両方", u"(3)Both (1) and (2)"));
    FindLabel(this, SimilarDlg::LengthLabel)
        ->setText(LanguageText(u"文字数", u"length") + QStringLiteral(" (1-64)"));
    FindLabel(this, SimilarDlg::LengthSuffix)->setText(LanguageText(u"以上", u"or more"));
    FindControl<QPushButton>(this, SimilarDlg::Abort)->setText(LanguageText(u"中止", u"abort"));
}

void CSimilarDlg::OnBnClickedOk()
{
    if (IsSearching())
        return;
    bool isNumber = false;
    // The edit decides, whether its text was typed or set by the arrows. Empty text makes isNumber
    // false and is refused like a length out of range.
    const int32_t length = m_lengthEdit->text().toInt(&isNumber);
    if (!isNumber || length < kMinimumLength || length > kMaximumLength) {
        // Without the services no message appears, but the length is refused all the same. Nothing
        // has been stored at this point.
        if (CCoreServices *services = Services())
            services->MessageBox(
                LanguageText(u"「文字数」の数値が範囲外です。", u"\"Length\" is out of range."),
                CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
        return;
    }
    // Repeating a search with unchanged options leaves the document's modified state alone.
    if (StoreSettings(length))
        MarkDocumentModified();
    StartSearch();
}

void CSimilarDlg::StartSearch()
{
    if (CCoreServices *services = Services())
        services->ShowResults();
    // The buttons are disabled before the start, so that an end reported during Start would still
    // have the last word and enable them again.
    SetIdle(false);
    const CDocumentData &data = m_data;
    // The job captures the document and not the dialog, so the worker thread touches no widget.
    // The options reach the engine only through that document, which is why they are stored first.
    m_run->Start([&data](CResultLineSink *sink, const std::atomic<int32_t> &stop) {
        CTextSearchEngine(data, sink, &stop).ReportSimilarNames();
    });
}

// Expects a length that is already checked. Returns false, with nothing written, when all five
// values are the same. Show has no control here and is set to a fixed limit, so a document with
// another Show value counts as changed even if the user altered nothing.
bool CSimilarDlg::StoreSettings(int32_t length)
{
    stSimilarNameSettings &settings = m_data.similar;
    // The list was filled from kRates in order, so its index is valid for the table: entry 2
    // stores 80.
    const int32_t rate = kRates[m_rateList->currentIndex()];
    const int32_t scope = m_scope->checkedId();
    const int32_t omit = m_omitCompleteMatch->isChecked() ? 1 : 0;
    if (settings.Agreement == rate && settings.Scope == scope && settings.Length == length &&
        settings.Complete == omit && settings.Show == stSimilarNameSettings::kShowLimit)
        return false;
    settings.Agreement = rate;
    settings.Scope = scope;
    settings.Length = length;
    settings.Show = stSimilarNameSettings::kShowLimit;
    settings.Complete = omit;
    return true;
}

// Changes no button itself: an aborted run, like a completed one, makes the dialog idle through
// OnWorkerFinished.
void CSimilarDlg::OnBnClickedAbort()
{
    m_run->Abort();
}

void CSimilarDlg::OnWorkerFinished()
{
    // Idle comes before the signal, so that a listener finds the dialog ready for another search
    // or for closing.
    SetIdle(true);
    Q_EMIT SearchFinished();
}

void CSimilarDlg::SetIdle(bool idle)
{
    m_ok->setEnabled(idle);
    m_cancel->setEnabled(idle);
}

// Escape calls this directly, so disabling the Cancel button alone would not keep the dialog open
// during a run.
void CSimilarDlg::reject()
{
    if (!IsSearching())
        QDialog::reject();
}

void CSimilarDlg::closeEvent(QCloseEvent *event)
{
    if (IsSearching()) {
        // An ignored close event keeps the window open, which covers the close button of the title
        // bar.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
