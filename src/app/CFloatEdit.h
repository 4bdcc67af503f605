#pragma once

#include <QLineEdit>
#include <QString>

// An edit field for a decimal number: it takes digits, the full stop and
// backspace; every other typed character, control characters included, is dropped.
class CFloatEdit : public QLineEdit
{
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;

    void GetSelectedText(QString &buffer) const;

  protected:
    void keyPressEvent(QKeyEvent *event) override;
};
