#pragma once

#include "reqlink/JamaRestClient.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <functional>

class CDocumentData;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace JamaDlgIds {
inline constexpr int Dialog = 877;
inline constexpr int HostLabel = 2795;
inline constexpr int Host = 2796;
inline constexpr int UserNameLabel = 2797;
inline constexpr int UserName = 1184;
inline constexpr int Password = 1179;
inline constexpr int ShowPassword = 2799;
inline constexpr int ProjectIdLabel = 2800;
inline constexpr int ProjectId = 1218;
inline constexpr int ItemIdLabel = 2801;
inline constexpr int ItemId = 2802;
inline constexpr int CheckItem = 2804;
inline constexpr int ReadItem = 2805;
inline constexpr int WriteItem = 1059;
inline constexpr int PasswordLabel = 2798;
inline constexpr int ActionGroup = 2803;
inline constexpr int PlainPassword = 2806;
} // namespace JamaDlgIds

// Checks, reads or writes one item of a Jama server. Host and item id live in the
// document; user name and password only in this process's memory.
class CJamaDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CJamaDlg(CDocumentData &data, QWidget *parent = nullptr);

    // Stores the values and runs the chosen action; closes after a successful read or write.
    void accept() override;
    // While a request runs, Cancel stops the request instead of closing.
    void reject() override;

    // The wrappers between the dialog's texts and the client's UTF-8.
    static JamaCheckResult CheckItemExists(const QString &host, const QString &userName,
                                           const QString &password, const QString &projectId,
                                           const QString &itemId, const std::atomic_bool *cancel = nullptr);
    static std::pair<QString, QString> ReadItem(const QString &host, const QString &userName,
                                                const QString &password, const QString &projectId,
                                                const QString &itemId,
                                                const std::atomic_bool *cancel = nullptr);
    static void WriteItem(const QString &host, const QString &userName, const QString &password,
                          const QString &projectId, const QString &itemId, const QString &name,
                          const QString &description, const std::atomic_bool *cancel = nullptr);

    // Forgets the user name and password kept for this run.
    static void ForgetCredentials();

  private:
    // The five texts, copied for the request's thread.
    struct ConnectionTexts
    {
        QString host, userName, password, projectId, itemId;
    };
    ConnectionTexts Values() const;
    void BuildControls();
    void OnInitDialog();
    void OnPasswordChanged();
    void OnShowPassword();
    void StoreValues();
    // Runs the request off the user-interface thread with the dialog disabled;
    // false when it threw, with its message in error.
    bool RunRequest(const std::function<void()> &request, QString &error);
    void OnCheck();
    void OnRead();
    void OnWrite();

    CDocumentData &m_data;
    std::atomic_bool m_cancel = false;
    bool m_running = false;
    QLabel *m_hostLabel = nullptr;
    QLineEdit *m_host = nullptr;
    QLabel *m_userNameLabel = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_showPassword = nullptr;
    QLabel *m_projectIdLabel = nullptr;
    QLineEdit *m_projectId = nullptr;
    QLabel *m_itemIdLabel = nullptr;
    QLineEdit *m_itemId = nullptr;
    QRadioButton *m_check = nullptr;
    QRadioButton *m_read = nullptr;
    QRadioButton *m_write = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QGroupBox *m_action = nullptr;
    QLineEdit *m_plainPassword = nullptr;
    QPushButton *m_ok = nullptr;
};
