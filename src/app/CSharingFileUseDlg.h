#pragma once

#include <QDialog>
#include <QString>

// Tells that the document is held by another user's process and asks how to
// open it. The result of exec() is the id of the button that closed it:
// SharingFileUseDlg::ReadOnly, SharingFileUseDlg::Notify or
// StandardControl::Cancel (also for Escape and the close box).
class CSharingFileUseDlg : public QDialog
{
    Q_OBJECT

  public:
    CSharingFileUseDlg(const QString &path, const QString &userName, QWidget *parent = nullptr);

    QString Message() const { return m_message; }

    void reject() override;

  private:
    QString m_path;
    QString m_userName;
    QString m_message;
};
