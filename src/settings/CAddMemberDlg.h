#pragma once

#include <QDialog>

class CDocumentData;
class QLineEdit;
class QPushButton;

// Registers one member name with the states the logic uses with it (dialog
// 643, modeless). The registration runs at once on the user-interface thread,
// one scan of the logic, so two can never run together.
class CAddMemberDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CAddMemberDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;
    void SetName(const QString &name);
    QString EnteredName() const { return m_enteredName; }

  private:
    CDocumentData &m_data;
    QLineEdit *m_name = nullptr;
    QPushButton *m_add = nullptr;
    QString m_enteredName;
    bool m_registering = false;
};

// Asks for the prefix that goes before the unregistered member names of the
// active unit function (dialog 635, modeless). OK hands the prefix on and
// hides the window; a prefix with a notation bracket is refused.
class CAddPrefixDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CAddPrefixDlg(QWidget *parent = nullptr);

    void SetPrefix(const QString &prefix);
    void accept() override;

  Q_SIGNALS:
    void PrefixChosen(const QString &prefix);

  private:
    QLineEdit *m_prefix = nullptr;
    QPushButton *m_ok = nullptr;
};
