/*
 * Edits the memo and the three links of a logic line and applies the outcome to it. The dialog
 * works on copies: accept moves the typed texts into them, and ApplyLineMarkResult writes them to
 * the line or clears its mark, depending on the result code. EditLineMark joins these steps for a
 * caller and returns whether the line was written to.
 */
#include "panes/dialogs/CLineMarkDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "model/stLogicLine.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CDropEdit.h"
#include "ui/LinkOpening.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These two arrays are indexed by link number together with m_linkEdits, so all three need the
// same length.
constexpr int kLinkEdits[] = {LineMarkDialog::LinkEdit1, LineMarkDialog::LinkEdit2,
                              LineMarkDialog::LinkEdit3};
constexpr int kOpenButtons[] = {LineMarkDialog::Open1, LineMarkDialog::Open2, LineMarkDialog::Open3};

} // namespace

CLineMarkDialog::CLineMarkDialog(const stLogicLine &line, QWidget *parent)
    : QDialog(parent), m_memo(line.Memo), m_links(line.URL)
{
    SetDialogId(this, LineMarkDialog::Dialog);
    setWindowTitle(QStringLiteral("行マークの編集"));
    // The edits must exist before the texts below are put into them.
    BuildControls();
    // Every text shows cut to its field, as the line would store it.
    m_memoEdit->setText(CutToField(m_memo, LineLimits::MemoLength));
    for (size_t i = 0; i < m_links.size(); ++i)
        m_linkEdits[i]->setText(CutToField(m_links[i], LineLimits::LinkLength));
    GetMessageCatalog().TranslateDialogCaptions(this);
}

void CLineMarkDialog::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("メモ:")), 0, 0);
    m_memoEdit = MakeLineEdit(this, LineMarkDialog::MemoEdit, LineLimits::MemoLength);
    m_memoEdit->setAcceptDrops(false);
    grid->addWidget(m_memoEdit, 0, 1);
    // Row 0 holds the memo, so link 0 sits in row 1 and its label carries the number 1.
    for (int link = 0; link < int(m_linkEdits.size()); ++link) {
        const int row = link + 1;
        grid->addWidget(new QLabel(QStringLiteral("ファイル名またはURL%1:").arg(row)), row, 0);
        auto *edit = WithControlId(new CDropEdit, kLinkEdits[link]);
        edit->setMaxLength(LineLimits::LinkLength);
        edit->setAcceptDrops(true);
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);
        m_linkEdits[link] = edit;
        grid->addWidget(edit, row, 1);
        QPushButton *open = MakeButton(this, kOpenButtons[link], QStringLiteral("開く"));
        // Buttons in a QDialog are auto-default, so Enter would press this one while it has the
        // focus. Without that, Enter goes to OK.
        open->setAutoDefault(false);
        connect(open, &QPushButton::clicked, this, [this, link] { OpenLink(link); });
        grid->addWidget(open, row, 2);
    }
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *ok = MakeButton(this, StandardControl::Ok, QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton *cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    QPushButton *remove = MakeButton(this, LineMarkDialog::Delete, QStringLiteral("削除"));
    remove->setAutoDefault(false);
    for (QPushButton *button : {ok, cancel, remove})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Closes with a third result code beside Accepted and Rejected, and bypasses accept, so typed
    // texts are not taken over.
    connect(remove, &QPushButton::clicked, this, [this] { done(Deleted); });
}

void CLineMarkDialog::OpenLink(int link)
{
    // Takes the text as it stands in the field, so a link can be tried before OK.
    const QString text = m_linkEdits[link]->text();
    if (text.isEmpty())
        return;
    // A link comes from the document: it opens only through the checks that
    // keep a document from starting a program.
    OpenLinkSafely(LinkTextToUrl(text));
}

QString CLineMarkDialog::TypedMemo() const
{
    return m_memoEdit->text();
}

std::array<QString, 3> CLineMarkDialog::TypedLinks() const
{
    std::array<QString, 3> links;
    for (size_t i = 0; i < links.size(); ++i)
        links[i] = m_linkEdits[i]->text();
    return links;
}

void CLineMarkDialog::accept()
{
    // Only here do typed texts replace the copies made in the constructor; after Cancel those
    // still hold the line's values.
    m_memo = TypedMemo();
    m_links = TypedLinks();
    QDialog::accept();
}

// "mailto:x" has a scheme of several letters and stays a URL. "C:\notes.txt" and plain "notes.txt"
// have one letter or none and become local file URLs.
QUrl LinkTextToUrl(const QString &text)
{
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    // One letter before a colon is a drive, not a scheme.
    if (scheme.size() > 1)
        return url;
    return QUrl::fromLocalFile(text);
}

bool ApplyLineMarkResult(int result, const CLineMarkDialog &dialog, stLogicLine &line)
{
    if (result == QDialog::Accepted) {
        // Cut again on the way back, so the line's field lengths hold whatever the dialog returns.
        // The mark itself stays unchanged.
        line.Memo = CutToField(dialog.Memo(), LineLimits::MemoLength);
        for (size_t i = 0; i < line.URL.size(); ++i)
            line.URL[i] = CutToField(dialog.Links()[i], LineLimits::LinkLength);
        return true;
    }
    // Deleting clears the memo and links together with the mark, so no texts remain on an unmarked
    // line.
    if (result == CLineMarkDialog::Deleted) {
        line.Mark = 0;
        line.Memo.clear();
        for (QString &link : line.URL)
            link.clear();
        return true;
    }
    // Any other result, such as Cancel, leaves the line untouched.
    return false;
}

bool EditLineMark(stLogicLine &line, QWidget *parent)
{
    // A line that shows no mark has nothing to edit, so no dialog opens.
    if (ShownMarks(line) == 0)
        return false;
    CLineMarkDialog dialog(line, parent);
    return ApplyLineMarkResult(dialog.exec(), dialog, line);
}
