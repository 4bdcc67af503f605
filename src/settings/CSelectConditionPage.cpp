/*
 * Shows seven two-way choices as pairs of radio buttons and carries them between the widgets and
 * the document's environment settings. The constructor builds the pairs, Fill selects the stored
 * values and sets the captions, Check refuses or confirms a choice that conflicts with the
 * functions already in the document, and Apply writes the result. Check and Apply both rely on
 * PurgesFnLines, which compares the buttons with the stored mode, so that mode has to stay
 * untouched until the purge has been decided. Apply refreshes the functions and their views only
 * when one of the seven settings ends up different.
 */
#include "settings/CSelectConditionPage.h"

#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"
#include "ui/EnvironmentRefresh.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Tells ConfirmPurge how many lines the question should name, looking through the lines of every
// function in the holder.
int CountEmptyFnLines(const CFunctionHolder &holder)
{
    int count = 0;
    for (const auto &[id, function] : holder.Functions()) {
        // A line counts when it is of kind Fn and its descriptor is 0, meaning that it calls no
        // function. Fn lines with descriptors 0, 5 and 0 in one function and a single 0 in another
        // give 3.
        for (const stLogicLine &line : function.Lines)
            count += line.ConstNo == LineKind::Fn && line.FunctionDescriptor == 0 ? 1 : 0;
    }
    return count;
}

// Wraps long texts instead of letting them widen the page. Some headings are created with an empty
// string and get their text in Fill.
QLabel *Heading(QWidget *parent, int id, const QString &text)
{
    QLabel *label = MakeLabel(parent, id, text);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Builds the controls without checking a button; the selection comes from Fill.
CSelectConditionPage::CSelectConditionPage(CDocumentData &data, QWidget *parent)
    : CEnvironmentPage(QStringLiteral("    ") + GetMessageCatalog().FunctionCreationConditions(), kDialogId,
                       parent),
      m_data(data)
{
    // AddChoice appends to m_layout, so the member must be set before the first pair is added. The
    // order of the calls below is the order on the page.
    m_layout = new QVBoxLayout(this);
    QVBoxLayout *layout = m_layout;
    layout->addWidget(Heading(this, CreationHeading, QStringLiteral("《単位機能の作成法の選択」》")));
    m_mode =
        AddChoice(SemiSynchronous, QStringLiteral("半同期モード　　（【要求獲得・分析フェーズ】に対応）"),
                  Synchronous, QStringLiteral("同期モード　（【要求仕様化フェーズ】に対応）"));
    layout->addWidget(Heading(this, SameNameHeading, QStringLiteral("《単位機能の同名性、再利用の選択》")));
    m_duplicates = AddChoice(NamesMayRepeat, QStringLiteral("同名許可　：単位機能名の同名を許可する"),
                             NamesDiffer, QStringLiteral("同名不許可　：単位機能名はすべて異なる名前となる"));
    m_common = AddChoice(SameNameShared, QStringLiteral("同名共通化"), SameNameSeparate,
                         QStringLiteral("同名個別化"));
    m_commonAuto =
        AddChoice(SharedAutomatically, QStringLiteral("自動"), SharedByChoice, QStringLiteral("選択"));
    m_separateAuto = AddChoice(SeparateAutomatically, QStringLiteral("自動的「個別」化"), SeparateByChoice,
                               QStringLiteral("選択的「個別」化"));
    // The pair is hidden but still takes part in Fill and Apply, so a stored 1 in
    // EnableSamenameSeparateAuto is written back as 1.
    m_separateAuto.first->hide();
    m_separateAuto.second->hide();
    layout->addWidget(Heading(this, NotationHeading, QString()));
    m_primary = AddChoice(PrimaryOnly, QStringLiteral("正副のみ表示"), AllOutlineNumbers,
                          QStringLiteral("全項番も表示"));
    layout->addWidget(Heading(this, ContentsHeading, QString()));
    m_siblings =
        AddChoice(EveryOccurrence, QStringLiteral("全表示"), OneOccurrence, QStringLiteral("一表示"));
    layout->addWidget(Heading(this, ContentsNote, QString()));
    layout->addStretch();
}

// Creates one pair and returns its buttons. By convention the first button stands for the value 1
// of the field and the second for the other value, which is what Fill and Apply count on.
CSelectConditionPage::stChoice CSelectConditionPage::AddChoice(int firstId, const QString &first,
                                                               int secondId, const QString &second)
{
    stChoice choice{WithControlId(new QRadioButton(first, this), firstId),
                    WithControlId(new QRadioButton(second, this), secondId)};
    // Radio buttons with the same parent exclude one another by default. A group for each pair
    // limits that to two buttons; without it, only one of the fourteen on the page could be
    // checked.
    auto *group = new QButtonGroup(this);
    group->addButton(choice.first);
    group->addButton(choice.second);
    m_layout->addWidget(choice.first);
    m_layout->addWidget(choice.second);
    return choice;
}

// Selects by checking the wanted button and leaves it to the exclusive group to clear the other
// one. Unchecking would not do, because such a group keeps its checked button checked.
void CSelectConditionPage::Check(const stChoice &choice, bool first)
{
    (first ? choice.first : choice.second)->setChecked(true);
}

// Each comparison tests for the value of the first button, so whatever else is stored selects the
// second one. SynchronizeFn 1 shows as semi-synchronous, 2 as synchronous.
void CSelectConditionPage::Fill()
{
    const stEnvironmentSettings &environment = m_data.environment;
    Check(m_mode, environment.SynchronizeFn == kSemiSynchronous);
    Check(m_duplicates, environment.EnableDuplicateFunctionName == 1);
    Check(m_primary, environment.DistinguishPrimaryOutlineNumber == 1);
    Check(m_siblings, environment.EnableDuplicateSiblings == 1);
    Check(m_common, environment.EnableSamenameCommon == 1);
    Check(m_commonAuto, environment.EnableSamenameCommonAuto == 1);
    Check(m_separateAuto, environment.EnableSamenameSeparateAuto == 1);
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    // Comes after the general translation of the dialog, so that these captions are the last ones
    // set for the listed ids.
    SetControlTexts(
        this, {{CreationHeading, catalog.FunctionCreationMethodHeading()},
               {SemiSynchronous, catalog.SemiSynchronizeMode()},
               {Synchronous, catalog.AutoSynchronizeMode()},
               {SameNameHeading, catalog.SameNameReuseChoiceHeading()},
               {NamesMayRepeat, catalog.SameNamePermission()},
               {NamesDiffer, catalog.SameNameSuppression()},
               {SameNameShared, catalog.SameNameCommonization()},
               {SameNameSeparate, catalog.SameNameIndividualization()},
               {SharedAutomatically, catalog.SameNameAuto()},
               {SharedByChoice, catalog.SameNameSelection()},
               {SeparateAutomatically, catalog.AutoIndividualization()},
               {SeparateByChoice, catalog.ManualIndividualization()},
               {NotationHeading, catalog.CommonFunctionNotationHeading()},
               {PrimaryOnly, catalog.OriginalCopyDisplay()},
               {AllOutlineNumbers, catalog.OriginalCopyOutlineNumberDisplay()},
               {ContentsHeading, catalog.CommonFunctionNotationInContents()},
               {EveryOccurrence, catalog.AllIndication()},
               {OneOccurrence, catalog.OneIndication()},
               {ContentsNote, catalog.ContentsModeShowsAllNote()}});
}

bool CSelectConditionPage::ConfirmPurge()
{
    const int count = CountEmptyFnLines(m_data.functionHolder);
    CCoreServices *services = CCoreServices::Instance();
    // With no line to delete there is nothing to ask, and without services nobody can be asked;
    // both cases count as consent.
    if (count == 0 || !services)
        return true;
    const QString question =
        LanguageText(
            u"同期モードにすると、単位機能を呼び出さない Fn 行 %1 行が削除されます。\nよろしいですか？",
            u"Synchronized mode deletes the %1 Fn lines that call no unit function.\nContinue?")
            .arg(count);
    const CCoreServices::Answer answer =
        services->MessageBox(question, CCoreServices::Icon::Question, CCoreServices::Buttons::OkCancel);
    return answer == CCoreServices::Answer::Ok;
}

bool CSelectConditionPage::OfferReuseSourceNumbers()
{
    CCoreServices *services = CCoreServices::Instance();
    // Without services the answer is no, unlike in ConfirmPurge, and the index view keeps its
    // setting.
    if (!services)
        return false;
    const QString question = LanguageText(
        u"「その他」ページの「単位機能名の重複を許す」がONになりました。\n"
        u"「目次」ページの「再利用元の項番を表示する」をONにしてよろしいですか？",
        u"\"Allow duplicate function names\" on the \"Others\" page is now on.\n"
        u"Also switch on \"Show the outline number of the reuse source\" on the \"Table of contents\" page?");
    return services->MessageBox(question, CCoreServices::Icon::Question, CCoreServices::Buttons::YesNo) ==
           CCoreServices::Answer::Yes;
}

// Tests the choices against the document without writing to it; the settings change in Apply.
bool CSelectConditionPage::Check()
{
    const stEnvironmentSettings &environment = m_data.environment;
    QString shared;
    // Duplicate names matter only when the permission goes from on to off. The search runs last,
    // after the two cheap tests, and supplies the name for the message: if two functions are
    // called "Init", the refusal names "Init".
    if (!m_duplicates.first->isChecked() && environment.EnableDuplicateFunctionName &&
        m_data.functionHolder.FindDuplicateName(shared)) {
        const QString warning = LanguageText(u"単位機能名 \"%1\" が複数の単位機能に使用されているため、"
                                             u"「単位機能名の重複を許す」を無効にできません。",
                                             u"\"Allow duplicate function names\" cannot be turned off: "
                                             u"the function name \"%1\" is used by more than one unit function.");
        return Refuse(warning.arg(shared), m_duplicates.second);
    }
    // The question appears only if the mode is about to become synchronous. After Cancel the focus
    // moves to the semi-synchronous button, but the checked button stays as it was, so another
    // attempt asks again.
    if (PurgesFnLines() && !ConfirmPurge()) {
        m_mode.first->setFocus();
        return false;
    }
    return true;
}

// With neither button checked the result is kSynchronous, so Fill must have run before the answer
// means anything.
int CSelectConditionPage::ChosenMode() const
{
    return m_mode.first->isChecked() ? kSemiSynchronous : kSynchronous;
}

// True only for a real switch: stored 1 and chosen 2 purges, while stored 2 and chosen 2, or a
// choice of 1, does not.
bool CSelectConditionPage::PurgesFnLines() const
{
    return ChosenMode() != m_data.environment.SynchronizeFn && ChosenMode() == kSynchronous;
}

// Does not repeat the refusal or the purge question of Check, so it depends on Check having
// passed.
bool CSelectConditionPage::Apply()
{
    stEnvironmentSettings &environment = m_data.environment;
    const uint8_t duplicates = m_duplicates.first->isChecked() ? 1 : 0;
    const int mode = ChosenMode();
    // Has to be worked out before SynchronizeFn is written. Afterwards the chosen and the stored
    // mode are equal and the answer would be false.
    const bool purge = PurgesFnLines();
    // The tuple holds copies of the seven fields, so a result taken before the assignments can be
    // compared with one taken after them.
    const auto fields = [&environment] {
        return std::tuple(environment.SynchronizeFn, environment.EnableDuplicateFunctionName,
                          environment.DistinguishPrimaryOutlineNumber, environment.EnableDuplicateSiblings,
                          environment.EnableSamenameCommon, environment.EnableSamenameCommonAuto,
                          environment.EnableSamenameSeparateAuto);
    };
    // The offer is made only when the permission goes from off to on and the index view does not
    // show the reuse numbers yet. A yes is marked as an index view change of its own, apart from
    // the comparison of the seven settings below.
    const bool namesNowRepeat = duplicates && !environment.EnableDuplicateFunctionName;
    if (namesNowRepeat && !m_data.indexView.LexIsDispReuseID && OfferReuseSourceNumbers()) {
        m_data.indexView.LexIsDispReuseID = 1;
        MarkChanged(EnvironmentChange::IndexViews);
    }
    const auto before = fields();
    if (purge)
        m_data.functionHolder.PurgeEmptyFnLines();
    environment.SynchronizeFn = mode;
    environment.EnableDuplicateFunctionName = duplicates;
    environment.DistinguishPrimaryOutlineNumber = m_primary.first->isChecked() ? 1 : 0;
    environment.EnableDuplicateSiblings = m_siblings.first->isChecked() ? 1 : 0;
    environment.EnableSamenameCommon = m_common.first->isChecked() ? 1 : 0;
    environment.EnableSamenameCommonAuto = m_commonAuto.first->isChecked() ? 1 : 0;
    environment.EnableSamenameSeparateAuto = m_separateAuto.first->isChecked() ? 1 : 0;
    // A purge cannot be missed by this early return: it happens only when the mode changes, and
    // then the tuples differ.
    if (fields() == before)
        return true;
    MarkChanged(0);
    // Runs after both the purge and the assignments, so one refresh covers the removed lines and
    // the new settings.
    m_data.functionHolder.Update();
    m_data.functionHolder.UpdateViews();
    return true;
}
