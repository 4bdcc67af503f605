#pragma once

#include <optional>

class QBoxLayout;
class QComboBox;
class QWidget;

// The default-zoom row of the diagram settings pages: a label and a list that
// offers fitting the width and 100% down to 50%. A zoom the list does not offer
// stays stored until the user picks an entry, so the page asks what was picked.
class CZoomChoice
{
  public:
    // Adds the labelled list as a row of the page's layout.
    void Build(QWidget *page, QBoxLayout *layout, int labelId, int listId);
    // Selects the entry of the percent; 0, and any percent the list lacks, select fitting the width.
    void Show(int percent);
    // The percent the user picked, 0 for fitting the width; none while no entry was picked.
    std::optional<int> Picked() const;

  private:
    QComboBox *m_list = nullptr;
    bool m_picked = false;
};
