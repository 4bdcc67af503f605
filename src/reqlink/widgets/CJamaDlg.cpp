/*
 * Runs the dialog that checks, reads or writes one Jama item for the open document. OK first
 * stores the fields, then starts the chosen action, which passes its transfer to RunRequest. That
 * method runs it on a worker thread while a nested event loop keeps the dialog responsive;
 * m_running blocks a second start and m_cancel carries a cancel to the worker. Results are applied
 * to the document on the dialog's own thread after the worker has ended. A successful read or
 * write closes the dialog, while a check or a failure leaves it open.
 */
#include "reqlink/widgets/CJamaDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/RequirementsHostTrust.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CDocumentRun.h"
#include "model/CTreeReplacement.h"
#include "platform/ui/DialogControls.h"
#include "reqlink/JamaItemHtml.h"
#include "reqlink/JamaTexts.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The user name and password of this run: never written anywhere.
struct KeptCredentials
{
    QString userName;
    QString password;
};

// One copy serves every dialog of the process: a reopened dialog is filled from it until
// ForgetCredentials empties it or the program ends.
KeptCredentials &Credentials()
{
    static KeptCredentials credentials;
    return credentials;
}

// Used both when RunRequest fails, which includes a refused host or item ID, and when a finished
// check reports no connection.
const QString kNotConnected = QStringLiteral("接続できませんでした。");
const QString kNotUnderstood = QStringLiteral("接続しましたが、応答が想定外です。");
const QString kItemExists = QStringLiteral("接続に成功しました。\nアイテムの存在を確認しました。");
const QString kReadFailed = QStringLiteral("Jamaのアイテムを取得できませんでした。");
const QString kWriteFailed = QStringLiteral("Jamaのアイテムを更新できませんでした。");

// Without core services the message is dropped silently. The warning icon is the default; the
// confirmed item check asks for the information icon instead.
void Show(const QString &text, CCoreServices::Icon icon = CCoreServices::Icon::Warning)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, icon, CCoreServices::Buttons::Ok);
}

QString WithDetail(const QString &text, const QString &detail)
{
    return detail.isEmpty() ? text : text + u'\n' + detail;
}

// The values fill JamaConnection by position. All five are strings, so the compiler would not
// notice two of them swapped: the order here must follow the struct. toStdString yields the UTF-8
// the client expects.
JamaConnection Connection(const QString &host, const QString &userName, const QString &password,
                          const QString &projectId, const QString &itemId)
{
    return {host.toStdString(), userName.toStdString(), password.toStdString(), projectId.toStdString(),
            itemId.toStdString()};
}

} // namespace

// The controls must exist before OnInitDialog, which fills them and replaces their first captions
// with those of the catalogue.
CJamaDlg::CJamaDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, JamaDlgIds::Dialog);
    setWindowTitle(QStringLiteral("Jama連携"));
    BuildControls();
    OnInitDialog();
}

// Widgets and layouts belong to their Qt parents, so nothing here needs deleting.
void CJamaDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *fields = new QGridLayout;
    m_hostLabel = MakeLabel(this, JamaDlgIds::HostLabel, QStringLiteral("ホスト名"));
    m_host = WithControlId(new QLineEdit(this), JamaDlgIds::Host);
    m_userNameLabel = MakeLabel(this, JamaDlgIds::UserNameLabel, QStringLiteral("ユーザー名"));
    m_userName = WithControlId(new QLineEdit(this), JamaDlgIds::UserName);
    m_passwordLabel = MakeLabel(this, JamaDlgIds::PasswordLabel, QStringLiteral("パスワード"));
    m_password = WithControlId(new QLineEdit(this), JamaDlgIds::Password);
    m_password->setEchoMode(QLineEdit::Password);
    m_showPassword =
        WithControlId(new QCheckBox(QStringLiteral("パスワードを表示する"), this), JamaDlgIds::ShowPassword);
    m_plainPassword = MakeReadOnlyEdit(this, JamaDlgIds::PlainPassword);
    m_plainPassword->hide();
    m_itemIdLabel = MakeLabel(this, JamaDlgIds::ItemIdLabel, QStringLiteral("アイテムID"));
    m_itemId = WithControlId(new QLineEdit(this), JamaDlgIds::ItemId);
    // The project id has no visible control; it only travels with the document.
    m_projectIdLabel = MakeLabel(this, JamaDlgIds::ProjectIdLabel, QStringLiteral("プロジェクトID"));
    m_projectIdLabel->hide();
    m_projectId = WithControlId(new QLineEdit(this), JamaDlgIds::ProjectId);
    m_projectId->hide();
    fields->addWidget(m_hostLabel, 0, 0);
    fields->addWidget(m_host, 0, 1);
    fields->addWidget(m_userNameLabel, 1, 0);
    fields->addWidget(m_userName, 1, 1);
    fields->addWidget(m_passwordLabel, 2, 0);
    fields->addWidget(m_password, 2, 1);
    fields->addWidget(m_showPassword, 3, 0);
    fields->addWidget(m_plainPassword, 3, 1);
    fields->addWidget(m_itemIdLabel, 4, 0);
    fields->addWidget(m_itemId, 4, 1);
    fields->addWidget(m_projectIdLabel, 5, 0);
    fields->addWidget(m_projectId, 5, 1);
    fields->setColumnMinimumWidth(1, 200);
    top->addLayout(fields);

    m_action = WithControlId(new QGroupBox(QStringLiteral("動作"), this), JamaDlgIds::ActionGroup);
    auto *actions = new QVBoxLayout(m_action);
    // The three radio buttons share m_action as parent, which makes Qt keep them mutually
    // exclusive; accept relies on that when it looks for the checked one.
    m_check = WithControlId(new QRadioButton(QStringLiteral("アイテムの存在確認"), m_action),
                            JamaDlgIds::CheckItem);
    m_read = WithControlId(new QRadioButton(QStringLiteral("JamaのアイテムをZupに読み込む"), m_action),
                           JamaDlgIds::ReadItem);
    m_write = WithControlId(new QRadioButton(QStringLiteral("Zup文書をJamaに書き込む"), m_action),
                            JamaDlgIds::WriteItem);
    actions->addWidget(m_check);
    actions->addWidget(m_read);
    actions->addWidget(m_write);
    actions->addStretch();
    top->addWidget(m_action, 0, Qt::AlignTop);
    layout->addLayout(top);
    AddOkCancelRow(this, layout);
    // The button can be found only after AddOkCancelRow has created it. RunRequest disables it
    // during a request but leaves Cancel usable, as that is how the user stops a transfer.
    m_ok = FindControl<QPushButton>(this, StandardControl::Ok);

    // Connected before OnInitDialog sets the kept password. The box is still unticked then, so the
    // plain field stays empty.
    connect(m_password, &QLineEdit::textChanged, this, &CJamaDlg::OnPasswordChanged);
    connect(m_showPassword, &QCheckBox::toggled, this, &CJamaDlg::OnShowPassword);
}

void CJamaDlg::OnInitDialog()
{
    // The default is the action that replaces neither the document's tree nor the item.
    m_check->setChecked(true);
    const stEnvironmentSettings &environment = m_data.environment;
    m_host->setText(environment.JamaHostName);
    m_projectId->setText(environment.JamaProjectId);
    m_itemId->setText(environment.JamaItemId);
    // Host, project and item come from the document, but the user name and password only from the
    // memory of this run.
    m_userName->setText(Credentials().userName);
    m_password->setText(Credentials().password);

    const CMessageCatalog &catalogue = GetMessageCatalog();
    setWindowTitle(catalogue.JamaLink());
    m_hostLabel->setText(catalogue.HostName());
    m_userNameLabel->setText(catalogue.UserName());
    m_passwordLabel->setText(catalogue.Password());
    m_showPassword->setText(catalogue.ShowPassword());
    m_projectIdLabel->setText(catalogue.ProjectId());
    m_itemIdLabel->setText(catalogue.ItemId());
    m_action->setTitle(catalogue.ActionLabel());
    m_check->setText(catalogue.CheckItemExists());
    m_read->setText(catalogue.ReadJamaItemIntoDocument());
    m_write->setText(catalogue.WriteDocumentIntoJama());
    catalogue.TranslateDialogCaptions(this);
}

void CJamaDlg::OnPasswordChanged()
{
    // The plain copy exists only while it is shown.
    m_plainPassword->setText(m_showPassword->isChecked() ? m_password->text() : QString());
}

// Ticking the box does not change m_password, so the copy has to be refreshed here. It is filled
// before the field appears and emptied when the box is unticked.
void CJamaDlg::OnShowPassword()
{
    OnPasswordChanged();
    m_plainPassword->setVisible(m_showPassword->isChecked());
}

void CJamaDlg::StoreValues()
{
    stEnvironmentSettings &environment = m_data.environment;
    // Compared before the assignments below, after which no difference would be left. User name
    // and password do not count, since the document does not hold them: a new password alone
    // leaves it unmodified.
    const bool changed = environment.JamaHostName != m_host->text() ||
                         environment.JamaProjectId != m_projectId->text() ||
                         environment.JamaItemId != m_itemId->text();
    environment.JamaHostName = m_host->text();
    environment.JamaProjectId = m_projectId->text();
    environment.JamaItemId = m_itemId->text();
    Credentials() = {m_userName->text(), m_password->text()};
    CCoreServices *services = CCoreServices::Instance();
    if (changed && services)
        services->SetDocumentModified();
}

// Copies the texts on the dialog's thread. The callers capture the result when they create their
// lambda, because a worker thread must not touch widgets.
CJamaDlg::ConnectionTexts CJamaDlg::Values() const
{
    return {m_host->text(), m_userName->text(), m_password->text(), m_projectId->text(), m_itemId->text()};
}

// Does not close the dialog by itself; OnRead and OnWrite do so on success. The values are stored
// before the request, so they survive its failure.
void CJamaDlg::accept()
{
    // The nested loop in RunRequest still delivers events, so this can be called again while a
    // request runs.
    if (m_running)
        return;
    StoreValues();
    if (m_check->isChecked())
        OnCheck();
    else if (m_read->isChecked())
        OnRead();
    else if (m_write->isChecked())
        OnWrite();
}

// While a request runs, Cancel and the window's close button only set the flag. Closing at once
// would end the dialog under RunRequest, whose local variables the worker still uses. Once the
// request has ended, a further Cancel closes the dialog.
void CJamaDlg::reject()
{
    if (m_running) {
        m_cancel = true;
        return;
    }
    QDialog::reject();
}

// Blocks its caller until the request has ended, and returns false with the reason in error when
// it was refused or threw. The request runs on another thread, so it must not use widgets or the
// document.
bool CJamaDlg::RunRequest(const std::function<void()> &request, QString &error)
{
    // Checked before the question about the host, so unusable values end here without asking the
    // user. The credentials are left empty because they are not needed for this check.
    const QString refusal =
        JamaConnectionRefusal(Connection(m_host->text(), {}, {}, m_projectId->text(), m_itemId->text()));
    if (!refusal.isEmpty()) {
        error = refusal;
        return false;
    }
    // The host arrives with the document: the credentials go only to a host the user confirmed.
    if (!ConfirmRequirementsHost(m_host->text())) {
        error = JamaTexts::HostNotConfirmed();
        return false;
    }
    // Cleared for each request, otherwise an earlier cancel would stop this one as well.
    m_cancel = false;
    m_running = true;
    m_action->setEnabled(false);
    m_ok->setEnabled(false);
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setEnabled(false);
    // Written by the worker and read after wait(), so it needs no lock.
    QString thrown;
    // A close from outside the modal dialog waits for the request to end.
    const CDocumentRun run([this] { m_cancel = true; });
    QEventLoop loop;
    // An exception leaving the thread function would end the program, so it is caught and carried
    // over as text. Capturing locals by reference works because this method does not return before
    // the thread has ended.
    QThread *thread = QThread::create([&] {
        try {
            request();
        } catch (const JamaError &e) {
            thrown = e.Message();
        } catch (const std::exception &e) {
            thrown = QString::fromUtf8(e.what());
        }
    });
    // Connected before the start so that the signal cannot be missed. It comes from the worker and
    // is queued for this thread, so even a request that ends before exec() still makes the loop
    // quit.
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // finished is emitted shortly before the thread has really ended, and destroying a running
    // QThread aborts the program.
    thread->wait();
    delete thread;
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setEnabled(true);
    m_ok->setEnabled(true);
    m_action->setEnabled(true);
    m_running = false;
    error = thrown;
    return thrown.isEmpty();
}

void CJamaDlg::OnCheck()
{
    JamaCheckResult result;
    QString error;
    if (!RunRequest(
            [&, v = Values()] {
                result = CheckItemExists(v.host, v.userName, v.password, v.projectId, v.itemId, &m_cancel);
            },
            error)) {
        Show(WithDetail(kNotConnected, error));
        return;
    }
    // The order matters: status and message are consulted only for a reply that was understood,
    // and result.error explains the two cases before that. A status other than "OK" is shown as
    // received, with its message below.
    if (!result.connected)
        Show(WithDetail(kNotConnected, result.error));
    else if (!result.understood)
        Show(WithDetail(kNotUnderstood, result.error));
    else if (result.status == "OK")
        Show(kItemExists, CCoreServices::Icon::Information);
    else
        Show(QString::fromStdString(result.status) + u'\n' + QString::fromStdString(result.message));
}

// A failed or cancelled request returns before the tree is touched, so the document's content
// changes only once an item has arrived.
void CJamaDlg::OnRead()
{
    std::pair<QString, QString> item;
    QString error;
    if (!RunRequest(
            [&, v = Values()] {
                item = ReadItem(v.host, v.userName, v.password, v.projectId, v.itemId, &m_cancel);
            },
            error)) {
        Show(WithDetail(kReadFailed, error));
        return;
    }
    CFunctionHolder &holder = m_data.functionHolder;
    // The item replaces the whole tree: Undo takes the document back to before the read.
    CTreeReplacement replacement(m_data);
    const QStringList notReadWhole =
        JamaItemHtml::ItemHtmlToDocument(item.first, item.second, holder, m_data.constructionTable);
    holder.Update();
    holder.UpdateViews();
    replacement.Finish();
    // Logic read in part does not undo the read: the new tree stays, the user gets the names, and
    // the dialog closes.
    if (!notReadWhole.isEmpty())
        Show(JamaTexts::LogicNotReadWhole(notReadWhole.join(u'\n')));
    // The qualified call closes the dialog; the class's own accept() would start another request.
    QDialog::accept();
}

// Without a root there is nothing to write, and the dialog simply stays open.
void CJamaDlg::OnWrite()
{
    const CZupFunction *root = m_data.functionHolder.GetRoot();
    if (!root)
        return;
    // Asked before any transfer, so a refused document leaves the item as it was.
    const QString refusal = JamaItemHtml::WriteRefusal(*root);
    if (!refusal.isEmpty()) {
        Show(WithDetail(kWriteFailed, refusal));
        return;
    }
    // The name and the HTML are built here, before the worker starts, so that it handles finished
    // strings and never walks the live tree.
    const QString description = JamaItemHtml::FunctionToHtml(*root, 0, m_data.constructionTable);
    const QString name = root->Name;
    QString error;
    if (!RunRequest(
            [&, v = Values()] {
                WriteItem(v.host, v.userName, v.password, v.projectId, v.itemId, name, description,
                          &m_cancel);
            },
            error)) {
        // The name may already have been replaced when the description fails. The dialog stays
        // open, and another OK sends both again.
        Show(WithDetail(kWriteFailed, error));
        return;
    }
    QDialog::accept();
}

// Runs on the worker thread and uses its arguments alone. The project ID is passed along, though
// no request uses it.
JamaCheckResult CJamaDlg::CheckItemExists(const QString &host, const QString &userName,
                                          const QString &password, const QString &projectId,
                                          const QString &itemId, const std::atomic_bool *cancel)
{
    return JamaCheckItem(Connection(host, userName, password, projectId, itemId), cancel);
}

// Returns the name first and the description second, the order in which OnRead hands them to
// ItemHtmlToDocument.
std::pair<QString, QString> CJamaDlg::ReadItem(const QString &host, const QString &userName,
                                               const QString &password, const QString &projectId,
                                               const QString &itemId, const std::atomic_bool *cancel)
{
    const JamaItemFields fields =
        JamaGetItem(Connection(host, userName, password, projectId, itemId), cancel);
    return {QString::fromStdString(fields.name), QString::fromStdString(fields.description)};
}

void CJamaDlg::WriteItem(const QString &host, const QString &userName, const QString &password,
                         const QString &projectId, const QString &itemId, const QString &name,
                         const QString &description, const std::atomic_bool *cancel)
{
    JamaPatchItem(Connection(host, userName, password, projectId, itemId), name.toStdString(),
                  description.toStdString(), cancel);
}

// Empties only the kept copy. A dialog still open keeps its fields, and its next OK stores them
// again.
void CJamaDlg::ForgetCredentials()
{
    Credentials() = {};
}
