/*
 * Settings page for the antecedent and consequent fields: whether they are shown, how their sizes
 * are tied together, and the colours of member and state names. Fill copies the document's header
 * settings into the controls. Apply writes the controls straight back into the same structure and
 * compares it with a copy taken beforehand to decide what has to be refreshed.
 */
#include "settings/CDlgHeader.h"

#include "platform/ui/DialogControls.h"
#include "ui/EnvironmentRefresh.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

// Only builds the controls, with Japanese captions; the stored values and the catalogue's texts
// arrive with Fill.
CDlgHeader::CDlgHeader(CDocumentData &data, QWidget *parent)
    : CEnvironmentPage(QStringLiteral("    ") + GetMessageCatalog().LogicUI(), kDialogId, parent),
      m_data(data)
{
    auto *layout = new QVBoxLayout(this);
    m_input = WithControlId(new QCheckBox(QStringLiteral("前件欄を表示する"), this), ShowInput);
    m_output = WithControlId(new QCheckBox(QStringLiteral("後件欄を表示する"), this), ShowOutput);
    m_sameSize =
        WithControlId(new QCheckBox(QStringLiteral("前件欄と後件欄のサイズを同じにする"), this), SameSize);
    m_sharedWidths = WithControlId(
        new QCheckBox(QStringLiteral("前件欄と後件欄のサイズ（横幅）をどの単位機能シートでも同じにする"),
                      this),
        SharedWidths);
    for (QCheckBox *box : {m_input, m_output, m_sameSize, m_sharedWidths})
        layout->addWidget(box);
    auto *colors = new QGridLayout;
    m_memberColor = MakeColorList(this, MemberColor);
    m_stateColor = MakeColorList(this, StateColor);
    colors->addWidget(MakeLabel(this, MemberColorLabel, QStringLiteral("メンバー名の色")), 0, 0);
    colors->addWidget(m_memberColor, 0, 1);
    colors->addWidget(MakeLabel(this, StateColorLabel, QStringLiteral("状態名の色")), 1, 0);
    colors->addWidget(m_stateColor, 1, 1);
    colors->setColumnStretch(2, 1);
    layout->addLayout(colors);
    layout->addStretch();
}

void CDlgHeader::Fill()
{
    const stHeaderIOSettings &io = m_data.headerIO;
    // Any non-zero flag counts as checked, while Apply stores exactly 1 or 0.
    m_input->setChecked(io.Input != 0);
    m_output->setChecked(io.Output != 0);
    m_sameSize->setChecked(io.SameInoutSize != 0);
    m_sharedWidths->setChecked(io.VerticalSizeShared != 0);
    SelectColor(m_memberColor, io.ColorNo1);
    SelectColor(m_stateColor, io.ColorNo2);
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    // Set after the general translation, so that these captions are the ones that remain.
    SetControlTexts(this, {{SharedWidths, catalog.SyncSplittersHeaderPage()},
                           {ShowInput, catalog.ShowAntecedentFields()},
                           {ShowOutput, catalog.ShowConsequentFields()},
                           {SameSize, catalog.SameSizeAntecedentConsequent()},
                           {MemberColorLabel, catalog.HeaderViewMemberNames()},
                           {StateColorLabel, catalog.HeaderViewStateNames()}});
}

bool CDlgHeader::Apply()
{
    stHeaderIOSettings &io = m_data.headerIO;
    // A copy, not a reference: the lines below overwrite io, and the old values are needed both
    // for the comparison and for the column layout.
    const stHeaderIOSettings before = io;
    io.Input = m_input->isChecked() ? 1 : 0;
    io.Output = m_output->isChecked() ? 1 : 0;
    io.SameInoutSize = m_sameSize->isChecked() ? 1 : 0;
    io.VerticalSizeShared = m_sharedWidths->isChecked() ? 1 : 0;
    // A colour outside the palette stays as the file gave it until the user picks one.
    io.ColorNo1 = ChosenColor(m_memberColor, io.ColorNo1);
    io.ColorNo2 = ChosenColor(m_stateColor, io.ColorNo2);
    // The colour value is stored beside its number and has to follow it. A number at or past the
    // palette's size has no entry to look up, so the stored colour is left alone.
    if (io.ColorNo1 < kPalette.size())
        io.Color1 = PaletteColor(io.ColorNo1);
    if (io.ColorNo2 < kPalette.size())
        io.Color2 = PaletteColor(io.ColorNo2);
    // Nothing was changed, so the views are not laid out again and the page is not marked.
    if (io == before)
        return true;
    // Only showing or hiding a field changes the column layout; sizes and colours do not take this
    // path. The old flags are passed because the document already holds the new ones.
    if (io.Input != before.Input || io.Output != before.Output) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->ApplyColumnLayoutToViews(before.Input != 0, before.Output != 0);
    }
    // Reached for each kind of change, also when there is no services instance to lay out the
    // views.
    MarkChanged(EnvironmentChange::Documents);
    return true;
}
