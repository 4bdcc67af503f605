#pragma once

#include <QWidget>

class CDocumentData;
class CSttView;

// The state-transition pane: its view one pixel inside a white area with a
// thin frame. It shows the blank page from the start.
class CSttViewBar : public QWidget
{
    Q_OBJECT

  public:
    explicit CSttViewBar(CDocumentData &documentData, QWidget *parent = nullptr);

    CSttView *View() const { return m_view; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    CSttView *m_view;
};
