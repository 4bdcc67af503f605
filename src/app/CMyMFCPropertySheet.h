#pragma once

#include <QDialog>

class CSheetPage;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

// The program's property sheet: pages chosen from a tree or a list beside
// them, Help on the left and OK and Cancel on the right, no Apply. It
// remembers the page activated last so that the caller can reopen on it.
class CMyMFCPropertySheet : public QDialog
{
    Q_OBJECT

  public:
    enum class Navigation { Tree, List };

    CMyMFCPropertySheet(const QString &caption, Navigation navigation, int navigationWidth,
                        QWidget *parent = nullptr);

    // The sheet takes the page over.
    void AddPage(CSheetPage *page);
    int GetPageCount() const;
    CSheetPage *GetPage(int index) const;
    // An index outside the pages activates the first page.
    void SetActivePage(int index);
    int GetActiveIndex() const;
    int LastActivatedPage() const { return m_lastActivated; }

    void accept() override;
    void reject() override;

  private:
    void OnActivatePage(int index);
    // Widens the page list to its longest title (English titles are longer than designed).
    void FitNavigationWidth();
    void SelectInNavigation(int index);
    // Pages come after the buttons; Tab takes a page's fields before them, in reading order.
    void KeepButtonsLastInTabOrder();

    QTreeWidget *m_tree = nullptr;
    QListWidget *m_list = nullptr;
    QStackedWidget *m_pages = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_lastActivated = 0;
};
