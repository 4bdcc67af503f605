#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the user manual's address while none is set: an http, https or file address, or
// the full path of a file. OK stays disabled until the entry is such an address.
class CManualAddressDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CManualAddressDlg(QWidget *parent = nullptr);

    // The entry as an address; empty while it is none the manual can be opened from.
    static QString AddressOf(const QString &entry);
    QLineEdit *Entry() const { return m_entry; }
    // The address entered, once accepted.
    QString Address() const;

  private:
    void OnEdited();

    QLineEdit *m_entry = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_ok = nullptr;
};
