/*
 * Maps between a zoom percent and the entries of a combo box, where entry 0 fits the width and
 * entry n stands for kPercents[n - 1]. Build() has to run first, since it creates the list.
 */
#include "settings/CZoomChoice.h"

#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace {

// The list's entries after the first, which fits the width.
constexpr int kPercents[] = {100, 90, 80, 70, 60, 50};

} // namespace

void CZoomChoice::Build(QWidget *page, QBoxLayout *layout, int labelId, int listId)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *row = new QHBoxLayout;
    row->addWidget(MakeLabel(page, labelId, catalog.ZoomLabel()));
    m_list = WithControlId(new QComboBox(page), listId);
    m_list->addItem(catalog.AdjustWidth());
    for (int percent : kPercents)
        m_list->addItem(QStringLiteral("%1%").arg(percent));
    // activated comes only from the user, so Show() does not count as a pick; choosing the entry
    // already shown does.
    QObject::connect(m_list, &QComboBox::activated, page, [this] { m_picked = true; });
    row->addWidget(m_list);
    row->addStretch();
    layout->addLayout(row);
}

void CZoomChoice::Show(int percent)
{
    // 80 is found at index 2 and selects entry 3; 75 is not found and selects entry 0.
    const auto it = std::find(std::begin(kPercents), std::end(kPercents), percent);
    m_list->setCurrentIndex(it == std::end(kPercents) ? 0 : int(it - std::begin(kPercents)) + 1);
}

std::optional<int> CZoomChoice::Picked() const
{
    if (!m_picked)
        return std::nullopt;
    const int entry = m_list->currentIndex();
    return entry > 0 ? kPercents[entry - 1] : 0;
}
