/*
 * Shows one print target block as radio buttons, a zoom list and check boxes, and writes it back
 * in Apply. The printed items share one bit mask, and m_items pairs each box with its bit so that
 * loading and storing use the same table. UpdateLogicItems ties three of the boxes to the logic
 * box. The block is held by reference and must outlive the page.
 */
#include "settings/CPSSingle.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/stPrintSettings.h"
#include "settings/SettingsPageSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These two bits have no box on the page; Apply sets them whatever the user chose.
constexpr uint16_t kAlwaysPrinted = 0x0003;

} // namespace

CPSSingle::CPSSingle(stPrintTargetSettings &block, QWidget *parent)
    : CPrintSettingsPage(QStringLiteral("    ") + GetMessageCatalog().FunctionPluralLabel(), kDialogId,
                         QStringLiteral("CPSSingle"), parent),
      m_block(block)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *column = new QVBoxLayout(this);
    const QString rangeTexts[3] = {Capitalize(catalog.AllFunctions()),
                                   Capitalize(catalog.CurrentFunctionAndDescendants()),
                                   Capitalize(catalog.CurrentFunction())};
    column->addWidget(MakeRadioGroup(this, 1310, Text(QStringLiteral("範囲"), QStringLiteral("range")),
                                     {1301, 1302, 1303}, rangeTexts, m_range));
    CheckRange(m_range, block.Scope);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(MakeLabel(this, 1314, Text(QStringLiteral("印刷倍率"), QStringLiteral("zoom"))));
    m_zoom = MakeZoomList(this, 1309, block.Zoom);
    zoomRow->addWidget(m_zoom);
    zoomRow->addWidget(MakeLabel(this, 1315, QStringLiteral("(%)")));
    zoomRow->addStretch();
    column->addLayout(zoomRow);
    const auto check = [this, column](int id, const QString &text, bool checked) {
        auto *box = WithControlId(new QCheckBox(text, this), id);
        box->setChecked(checked);
        column->addWidget(box);
        return box;
    };
    m_omission = check(
        1078,
        Text(QStringLiteral("一行の長さを超える部分は印刷しない"), QStringLiteral("print first line only")),
        block.Omission != 0);
    // The stored flag has the opposite sense of the box: 0 means skip, so the box is ticked for 0.
    // The next box works the same way, and Apply reverses both again.
    m_skipUnplaced =
        check(SkipUnplacedCheck, Capitalize(catalog.SkipNotEmbeddedFunctions()), block.NonEmbodiment == 0);
    m_skipWithoutLogic =
        check(SkipWithoutLogicCheck, Capitalize(catalog.SkipFunctionsWithoutLogic()), block.NonWrited == 0);

    auto *group = WithControlId(
        new QGroupBox(Text(QStringLiteral("印刷項目"), QStringLiteral("printed items")), this), 1316);
    auto *items = new QVBoxLayout(group);
    const struct
    {
        int id;
        QString text;
        uint16_t bit;
    } boxes[] = {{1084, catalog.ExplanationUI(), 0x0008},
                 {1318, catalog.Reason(), 0x0400},
                 {LogicCheck, catalog.LogicUI(), 0x0800},
                 {AntecedentCheck, catalog.AntecedentUIPlural(), 0x1000},
                 {ConsequentCheck, catalog.ConsequentUIPlural(), 0x2000},
                 {LineNumberCheck, catalog.LineNumbersAndMarks(), 0x4000}};
    for (const auto &entry : boxes) {
        auto *box = WithControlId(new QCheckBox(Capitalize(entry.text), group), entry.id);
        box->setChecked((block.Object & entry.bit) != 0);
        items->addWidget(box);
        m_items.emplace_back(box, entry.bit);
        if (entry.id == LogicCheck)
            m_logic = box;
    }
    // The clicked signal comes from the user and not from setChecked, so the state loaded above
    // needs the direct call at the end of the constructor.
    connect(m_logic, &QCheckBox::clicked, this, &CPSSingle::UpdateLogicItems);
    column->addWidget(group);
    column->addStretch();
    UpdateLogicItems();
}

void CPSSingle::UpdateLogicItems()
{
    const bool logic = m_logic->isChecked();
    for (const auto &[box, bit] : m_items) {
        // Only the antecedent, consequent and line number boxes depend on the logic box. Turning
        // logic off also unticks them, so Apply drops their bits; turning it on again enables them
        // but does not bring the ticks back.
        if (box == m_logic || !(bit & (0x1000 | 0x2000 | 0x4000)))
            continue;
        box->setEnabled(logic);
        if (!logic)
            box->setChecked(false);
    }
}

bool CPSSingle::Apply()
{
    m_block.Scope = CheckedRange(m_range);
    m_block.Zoom = SelectedZoom(m_zoom);
    m_block.Omission = m_omission->isChecked() ? 1 : 0;
    m_block.NonEmbodiment = m_skipUnplaced->isChecked() ? 0 : 1;
    m_block.NonWrited = m_skipWithoutLogic->isChecked() ? 0 : 1;
    // Bits the page does not offer are kept, and the offered ones are rebuilt from the boxes. With
    // 0x8008 stored and only logic ticked, 0x8000 remains, 0x0003 is added, and the logic bit
    // makes it 0x8803.
    uint16_t object = (m_block.Object & ~kOfferedItems) | kAlwaysPrinted;
    for (const auto &[box, bit] : m_items)
        if (box->isChecked())
            object |= bit;
    m_block.Object = object;
    return true;
}
