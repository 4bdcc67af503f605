/*
 * Constructs the bar by handing its parent on to QMenuBar.
 */
#include "catalogue/widgets/CMFCMenuBarEx.h"

CMFCMenuBarEx::CMFCMenuBarEx(QWidget *parent) : QMenuBar(parent) {}
