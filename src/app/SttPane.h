#pragma once

class CMainFrame;
class QWidget;

// The state-transition pane with its view.
QWidget *CreateSttPane(CMainFrame &frame);
// Its settings page in the environment settings sheet and the sheet's hook,
// registered whether or not the view is built yet.
void RegisterSttPanePage(CMainFrame &frame);
// Updates the table from the active function window's unit function, with
// the lines of the functions it calls when withChildren; nothing without one.
void UpdateActiveStateTable(bool withChildren);
// The ZIPC state-table text of the active function window's unit function,
// through a file dialog over the parent.
void ExportActiveZipcText(QWidget *parent);
void ImportActiveZipcText(QWidget *parent);
