/*
 * One page class serves four print targets, which differ only in their title, control ids and
 * optional controls. Each factory method passes a layout to the constructor, where an id of 0
 * leaves the range group, the one-line box or the time stamp box out. Apply writes back only what
 * was built, so the other fields of the block keep their values. The block is held by reference
 * and must outlive the page.
 */
#include "settings/CPSTargetPage.h"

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

QString PageTitle(const QString &text)
{
    return QStringLiteral("    ") + text;
}

} // namespace

CPSTargetPage::CPSTargetPage(const QString &title, const stLayout &layout, stPrintTargetSettings &block,
                             QWidget *parent)
    : CPrintSettingsPage(PageTitle(title), layout.dialogId, QString::fromLatin1(layout.name), parent),
      m_block(block)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *column = new QVBoxLayout(this);
    // Without the group the radio pointers stay unset, and Apply uses the first of them to tell
    // whether a range can be read.
    if (layout.rangeGroup) {
        const QString texts[3] = {catalog.AllFunctions(), catalog.CurrentFunctionAndDescendants(),
                                  catalog.CurrentFunction()};
        QString capitalised[3];
        for (int i = 0; i < 3; ++i)
            capitalised[i] = Capitalize(texts[i]);
        column->addWidget(MakeRadioGroup(this, layout.rangeGroup,
                                         Text(QStringLiteral("範囲"), QStringLiteral("range")), layout.radios,
                                         capitalised, m_range));
        CheckRange(m_range, block.Scope);
    }
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(
        MakeLabel(this, layout.zoomLabel, Text(QStringLiteral("印刷倍率"), QStringLiteral("zoom"))));
    m_zoom = MakeZoomList(this, layout.zoomList, block.Zoom);
    zoomRow->addWidget(m_zoom);
    zoomRow->addWidget(MakeLabel(this, layout.percentLabel, QStringLiteral("(%)")));
    zoomRow->addStretch();
    column->addLayout(zoomRow);
    if (layout.omission) {
        m_omission = WithControlId(new QCheckBox(Text(QStringLiteral("一行の長さを超える部分は印刷しない"),
                                                      QStringLiteral("print first line only")),
                                                 this),
                                   layout.omission);
        m_omission->setChecked(block.Omission != 0);
        column->addWidget(m_omission);
    }
    if (layout.stamp) {
        m_stamp = WithControlId(
            new QCheckBox(Text(QStringLiteral("開始時間を印刷する"), QStringLiteral("print time stamp")),
                          this),
            layout.stamp);
        // This page treats Object as a plain switch: any non-zero value ticks the box. Apply
        // stores 1 or 0, so a stored 3 becomes 1.
        m_stamp->setChecked(block.Object != 0);
        column->addWidget(m_stamp);
    }
    column->addStretch();
}

CPSTargetPage *CPSTargetPage::IDIndex(stPrintTargetSettings &block, QWidget *parent)
{
    // Both trailing ids are 0, so this page has a range and a zoom but neither optional check box.
    static const stLayout layout{639, "CPSIDIndex", 1475, {1476, 1477, 1478}, 1484, 1485, 1486, 0, 0};
    return new CPSTargetPage(GetMessageCatalog().OutlineNumberOrderedTableOfContents(), layout, block,
                             parent);
}

CPSTargetPage *CPSTargetPage::HirIndex(stPrintTargetSettings &block, QWidget *parent)
{
    // Same set of controls as the page above, under its own ids.
    static const stLayout layout{640, "CPSHirIndex", 1487, {1488, 1489, 1490}, 1496, 1497, 1498, 0, 0};
    return new CPSTargetPage(GetMessageCatalog().HierarchicalTableOfContents(), layout, block, parent);
}

CPSTargetPage *CPSTargetPage::Output(stPrintTargetSettings &block, QWidget *parent)
{
    // The range group id is 0 and the radio list is empty, so no range is offered and Scope keeps
    // its stored value. Both trailing ids are set, which gives this page both optional boxes.
    static const stLayout layout{641, "CPSOutput", 0, {}, 1499, 1500, 1501, 1502, 1503};
    return new CPSTargetPage(GetMessageCatalog().MessagesDockingWindowPlural(), layout, block, parent);
}

CPSTargetPage *CPSTargetPage::Memo(stPrintTargetSettings &block, QWidget *parent)
{
    static const stLayout layout{642, "CPSMemo", 0, {}, 1504, 1505, 1506, 1507, 0};
    return new CPSTargetPage(GetMessageCatalog().NotesPlural(), layout, block, parent);
}

bool CPSTargetPage::Apply()
{
    // MakeRadioGroup fills the array as a whole, so the first pointer stands for all three.
    if (m_range[0])
        m_block.Scope = CheckedRange(m_range);
    m_block.Zoom = SelectedZoom(m_zoom);
    if (m_omission)
        m_block.Omission = m_omission->isChecked() ? 1 : 0;
    // Pages without the box must not touch Object, since its value was never shown to the user
    // there.
    if (m_stamp)
        m_block.Object = m_stamp->isChecked() ? 1 : 0;
    return true;
}
