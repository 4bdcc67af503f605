#pragma once

class COptionalFeaturesDlg;
class QWidget;

// Registers, for each launcher button whose feature the program has, what the
// button runs. Every dialog it opens is modal over the launcher.
void RegisterOptionalFeatures(COptionalFeaturesDlg &launcher);

// The optional-features command: the launcher, modal until the user closes it.
void RunOptionalFeatures(QWidget *parent);
