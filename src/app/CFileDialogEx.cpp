/*
 * Sets up Qt's file dialog for opening or saving and adds a block of extra controls at its bottom.
 * The constructor settles mode, suffix and filters, and AddExtension then appends one row to the
 * dialog's own grid.
 */
#include "app/CFileDialogEx.h"

#include "platform/ui/DialogControls.h"
#include "ui/FileDialogFilter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

namespace FileDialogExtension {
// Control ids of the extension's fields and its check box.
inline constexpr int Transpose = 1078;
inline constexpr int TitleRows = 1658;
inline constexpr int TitleColumns = 1659;
inline constexpr int TitleStartRow = 1660;
inline constexpr int TitleStartColumn = 1661;
inline constexpr int ShownRows = 1662;
inline constexpr int ShownColumns = 1663;
} // namespace FileDialogExtension

constexpr int kCountDigits = 4;

} // namespace

CFileDialogEx::CFileDialogEx(bool openFileDialog, const QString &defaultExtension, const QString &filter)
{
    // The extension lives in Qt's own dialog; a platform dialog has no room for it.
    setOption(QFileDialog::DontUseNativeDialog);
    // Opening asks for a file that exists; saving also takes a new name.
    setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(openFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setDefaultSuffix(defaultExtension);
    setNameFilters(NameFiltersFromFilter(filter));
    // The option set above makes Qt build the dialog from its own widgets, so their layout is
    // there by now.
    AddExtension();
}

void CFileDialogEx::AddExtension()
{
    // The extension relies on that layout being a grid; with any other the dialog stays without
    // it.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    auto *extension = new QWidget(this);
    auto *controls = new QGridLayout(extension);
    controls->setContentsMargins(0, 0, 0, 0);
    const std::pair<int, const char16_t *> counts[] = {
        {FileDialogExtension::TitleRows, u"タイトル行数："},
        {FileDialogExtension::TitleColumns, u"タイトル列数："},
        {FileDialogExtension::TitleStartRow, u"タイトル開始行："},
        {FileDialogExtension::TitleStartColumn, u"タイトル開始列："},
        {FileDialogExtension::ShownRows, u"表示行数："},
        {FileDialogExtension::ShownColumns, u"表示列数："},
    };
    int index = 0;
    for (const auto &[id, label] : counts) {
        // Two pairs of caption and field go in each row: index 3 gives row 1 and column 2 for the
        // caption, with the field in column 3.
        const int row = index / 2;
        const int column = (index % 2) * 2;
        QLabel *caption = MakeLabel(extension, 0, QString::fromUtf16(label));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        controls->addWidget(caption, row, column);
        controls->addWidget(MakeDigitsEdit(extension, id, kCountDigits), row, column + 1);
        ++index;
    }
    // Column 4 is the first one free to the right of both pairs.
    controls->addWidget(
        WithControlId(new QCheckBox(QStringLiteral("行列交換"), extension), FileDialogExtension::Transpose),
        0, 4);
    // The row count is the index of the first row below the existing ones; the block spans all
    // columns.
    grid->addWidget(extension, grid->rowCount(), 0, 1, grid->columnCount());
}
