#pragma once

#include "model/CIndexCommandHost.h"

#include <QDialog>

class QRadioButton;

// Asks which placements an isolation replaces (dialog 881): the selected unit
// function only (the default) or with its descendants.
class CIsolateFromSharedFunctions2Window : public QDialog
{
    Q_OBJECT

  public:
    explicit CIsolateFromSharedFunctions2Window(QWidget *parent = nullptr);

    IsolationScope Scope() const;

  private:
    QRadioButton *m_selectedOnly = nullptr;
    QRadioButton *m_withDescendants = nullptr;
};
