#include "app/CTableMakerProgressWindow.h"

CTableMakerProgressWindow::CTableMakerProgressWindow(const QString &title) : m_paced(title) {}

TableMakerProgress CTableMakerProgressWindow::Progress()
{
    return [this](qint64 done, qint64 total) { return m_paced.Report(done, total); };
}
