/*
 * Passes the parent to QWidget and keeps the title for Title().
 */
#include "ui/CSheetPage.h"

CSheetPage::CSheetPage(const QString &title, QWidget *parent) : QWidget(parent), m_title(title) {}
