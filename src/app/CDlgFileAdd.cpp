/*
 * Copies one unit function out of another document file into the open document and, if wanted,
 * places the copy in the index. LoadSource reads the file into m_source and fills the source list;
 * accept merges the chosen function, shows its window and then places it. The two combo boxes are
 * tied by index to the vectors m_sourceFunctions and m_nodes, so a list and its vector must be
 * filled together. The source pointers lead into m_source and end with its next Clear.
 */
#include "app/CDlgFileAdd.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CFunctionMerge.h"
#include "docfile/FileRefusal.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CIndexCommandHost.h"
#include "model/CIndexItemCommands.h"
#include "model/CoreServiceCalls.h"
#include "platform/core/Registry.h"
#include "platform/core/RegularFile.h"
#include "platform/ui/DialogControls.h"
#include "ui/ControlIds.h"
#include "ui/DialogTexts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Placing the current unit function asks the user nothing, so the index
// commands that the merge runs need no answers.
class CPlacementHost : public CIndexCommandHost
{
  public:
    std::optional<QString> AskNewFunctionName() override { return std::nullopt; }
    std::optional<IsolationScope> AskIsolationScope() override { return std::nullopt; }
    std::optional<QString> AskIsolationName(const QString &) override { return std::nullopt; }
    void RunMoveWindow(CAbstractIndexItem &) override {}
    void RunRenameDialog(CZupFunction &) override {}
    void DeleteCheckedIndexItems() override {}
    void ToggleBatchDeletionMode() override {}
};

} // namespace

// BuildControls must come first: OnInitDialog uses the controls it finds by id without testing for
// null.
CDlgFileAdd::CDlgFileAdd(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data), m_source(&data)
{
    SetDialogId(this, FileAddDlg::Dialog);
    setWindowTitle(QStringLiteral("単位機能結合"));
    BuildControls();
    OnInitDialog();
}

void CDlgFileAdd::BuildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *source = MakeGroupBox(nullptr, FileAddDlg::SourceGroup, QStringLiteral("ソース"));
    auto *sourceGrid = new QGridLayout(source);
    sourceGrid->addWidget(MakeLabel(this, FileAddDlg::FileNameLabel, QStringLiteral("ファイル名")), 0, 0);
    m_pathEdit = MakeReadOnlyEdit(this, FileAddDlg::FileName);
    sourceGrid->addWidget(m_pathEdit, 0, 1);
    auto *load = MakeButton(this, FileAddDlg::Load, QStringLiteral("読み込み"));
    sourceGrid->addWidget(load, 0, 2);
    sourceGrid->addWidget(MakeLabel(this, FileAddDlg::SourceNumberLabel, QStringLiteral("項番")), 1, 0);
    m_sourceList = WithControlId(new QComboBox, FileAddDlg::SourceFunctions);
    sourceGrid->addWidget(m_sourceList, 1, 1, 1, 2);
    sourceGrid->addWidget(MakeLabel(this, FileAddDlg::SourceNameLabel, QStringLiteral("単位機能名")), 2, 0);
    m_sourceName = MakeReadOnlyEdit(this, FileAddDlg::SourceName);
    sourceGrid->addWidget(m_sourceName, 2, 1, 1, 2);
    layout->addWidget(source);

    auto *destination = MakeGroupBox(nullptr, FileAddDlg::DestinationGroup, QStringLiteral("結合先"));
    auto *destinationLayout = new QVBoxLayout(destination);
    auto *position = MakeGroupBox(nullptr, FileAddDlg::PositionGroup, QStringLiteral("位置"));
    auto *positionLayout = new QVBoxLayout(position);
    m_position = new QButtonGroup(this);
    const std::pair<const char16_t *, int> radios[] = {
        {u"子として追加", FileAddDlg::AddAsChild},
        {u"番号をずらして追加", FileAddDlg::AddAsSibling},
        {u"目次に追加しない", FileAddDlg::NotPlaced},
    };
    // The position in the table becomes the button id. The other methods address the radios as
    // AsChild, AsSibling and NotPlaced, so the order of the table must agree with those values.
    for (int index = 0; index < int(std::size(radios)); ++index) {
        auto *radio =
            WithControlId(new QRadioButton(QString::fromUtf16(radios[index].first)), radios[index].second);
        m_position->addButton(radio, index);
        positionLayout->addWidget(radio);
    }
    destinationLayout->addWidget(position);
    auto *nodeGrid = new QGridLayout;
    nodeGrid->addWidget(MakeLabel(this, FileAddDlg::NodeNumberLabel, QStringLiteral("項番")), 0, 0);
    m_nodeList = WithControlId(new QComboBox, FileAddDlg::Nodes);
    nodeGrid->addWidget(m_nodeList, 0, 1);
    nodeGrid->addWidget(MakeLabel(this, FileAddDlg::NodeNameLabel, QStringLiteral("単位機能名")), 1, 0);
    m_nodeName = MakeReadOnlyEdit(this, FileAddDlg::NodeName);
    nodeGrid->addWidget(m_nodeName, 1, 1);
    destinationLayout->addLayout(nodeGrid);
    layout->addWidget(destination);

    AddOkCancelRow(this, layout);

    connect(load, &QPushButton::clicked, this, &CDlgFileAdd::OnLoad);
    // activated comes only from the user's choice, not from setCurrentIndex. The methods that fill
    // the lists therefore need an explicit call to refresh the name field.
    connect(m_sourceList, &QComboBox::activated, this, &CDlgFileAdd::OnSourceSelected);
    connect(m_nodeList, &QComboBox::activated, this, &CDlgFileAdd::OnNodeSelected);
    connect(m_position, &QButtonGroup::idClicked, this,
            [this](int id) { m_nodeList->setEnabled(id != NotPlaced); });
}

void CDlgFileAdd::OnInitDialog()
{
    // A prompt that stands in the list while no file is loaded. m_sourceFunctions is still empty
    // then, so index 0 does not count as a function in OnSourceSelected.
    m_sourceList->addItem(GetMessageCatalog().SelectDocumentFile());
    m_sourceList->setCurrentIndex(0);
    FillNodeList();
    // setChecked does not emit idClicked, so the node list has to be disabled by hand to match
    // NotPlaced.
    m_position->button(NotPlaced)->setChecked(true);
    m_nodeList->setEnabled(false);

    const CMessageCatalog &catalog = GetMessageCatalog();
    GetMessageCatalog().TranslateDialogCaptions(this);
    setWindowTitle(catalog.CombineFunctions());
    FindControl<QGroupBox>(this, FileAddDlg::SourceGroup)->setTitle(LanguageTerm(u"Source"));
    FindControl<QGroupBox>(this, FileAddDlg::DestinationGroup)
        ->setTitle(LanguageTerm(u"Destination_CombineFunctions"));
    FindControl<QLabel>(this, FileAddDlg::FileNameLabel)->setText(LanguageText(u"ファイル名", u"file name"));
    FindControl<QPushButton>(this, FileAddDlg::Load)->setText(LanguageText(u"読み込み", u"open"));
    FindControl<QGroupBox>(this, FileAddDlg::PositionGroup)->setTitle(LanguageText(u"位置", u"position"));
    for (int id : {FileAddDlg::SourceNumberLabel, FileAddDlg::NodeNumberLabel})
        FindControl<QLabel>(this, id)->setText(catalog.OutlineNumber());
    for (int id : {FileAddDlg::SourceNameLabel, FileAddDlg::NodeNameLabel})
        FindControl<QLabel>(this, id)->setText(catalog.FunctionName());
    m_position->button(AsChild)->setText(catalog.AddAsChild());
    m_position->button(AsSibling)->setText(catalog.AddAsSibling());
    m_position->button(NotPlaced)->setText(catalog.NoneSeeFunctionList());
}

void CDlgFileAdd::FillNodeList()
{
    // The raw node pointers are collected anew at each call, in the order in which the combo box
    // gets its entries; index n means the same node in both.
    m_nodes.clear();
    CAbstractIndexItem &root = m_data.functionHolder.RootIndexItem();
    CAbstractIndexItem::CollectSubtree(root, m_nodes);
    m_nodeList->clear();
    for (const CAbstractIndexItem *node : m_nodes)
        m_nodeList->addItem(FormatOutlineNumber(node->path, m_data.environment));
    m_nodeList->setCurrentIndex(0);
    OnNodeSelected(0);
}

void CDlgFileAdd::OnNodeSelected(int index)
{
    // A node may have no unit function. Its name field is then empty, as it is for an index out of
    // range.
    const bool valid = index >= 0 && index < int(m_nodes.size()) && m_nodes[size_t(index)]->function;
    m_nodeName->setText(valid ? m_nodes[size_t(index)]->function->Name : QString());
}

void CDlgFileAdd::OnSourceSelected(int index)
{
    const bool valid = index >= 0 && index < int(m_sourceFunctions.size());
    m_sourceName->setText(valid ? m_sourceFunctions[size_t(index)]->Name : QString());
}

void CDlgFileAdd::OnLoad()
{
    const QString path = QFileDialog::getOpenFileName(this, GetMessageCatalog().Open(), GetDocumentsFolder(),
                                                      QStringLiteral("Zup (*.zup)"));
    if (!path.isEmpty())
        LoadSource(path);
}

bool CDlgFileAdd::LoadSource(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const stFileContents file = ReadRegularFile(path);
    // The earlier source is cleared only once the new file's bytes are there. The function
    // pointers have to go together with m_source, since they point to functions it held.
    bool read = file.status == FileReadStatus::Read;
    if (read) {
        m_source.Clear();
        m_sourceFunctions.clear();
        read = ReadSourceDocument(file.bytes, m_source, m_data, path);
    }
    // The wait cursor is taken back before any warning, so the message box does not appear under
    // it.
    QApplication::restoreOverrideCursor();
    if (!read) {
        // The empty path marks that there is no usable source: accept refuses on it, whatever
        // entries the list still shows from an earlier file.
        m_sourcePath.clear();
        m_pathEdit->clear();
        // The status explains why the file itself could not be read. When it yields no text, the
        // general message is shown instead.
        const QString refusal = FileRefusalMessage(path, file.status);
        Warn(refusal.isEmpty() ? GetMessageCatalog().FileCannotBeRead() : refusal);
        return false;
    }
    m_sourcePath = path;
    FillSourceFunctionList();
    m_sourceList->setCurrentIndex(0);
    OnSourceSelected(0);
    m_pathEdit->setText(path);
    return true;
}

void CDlgFileAdd::FillSourceFunctionList()
{
    m_sourceFunctions.clear();
    for (auto &[id, function] : m_source.Functions())
        m_sourceFunctions.push_back(&function);
    // Functions of which neither precedes the other keep the order in which the source document
    // holds them. Sorting before the list is filled keeps the indices of both equal.
    std::stable_sort(m_sourceFunctions.begin(), m_sourceFunctions.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    m_sourceList->clear();
    for (const CZupFunction *function : m_sourceFunctions)
        m_sourceList->addItem(function->GetLabel());
}

void CDlgFileAdd::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    CCoreServices *services = CCoreServices::Instance();
    if (m_sourcePath.isEmpty()) {
        Warn(catalog.InvalidSource());
        return;
    }
    // Any answer but Yes closes the dialog with nothing merged. Without core services no question
    // is asked and the merge goes on.
    if (services && services->MessageBox(catalog.CannotUndoAfterThis(), CCoreServices::Icon::Warning,
                                         CCoreServices::Buttons::YesNo) != CCoreServices::Answer::Yes) {
        reject();
        return;
    }
    const int chosen = m_sourceList->currentIndex();
    // Guards the vector access below; the combo box gives -1 when it has no entry.
    if (chosen < 0 || chosen >= int(m_sourceFunctions.size())) {
        Warn(catalog.CombineFunctionsFailed());
        return;
    }
    // Read before the merge, because PlaceCopy refills the node list and so resets its selection
    // to 0.
    const int nodeIndex = m_nodeList->currentIndex();
    CZupFunction *copy = CFunctionMerge(m_data, m_source).Merge(*m_sourceFunctions[size_t(chosen)]);
    // Without a copy there is nothing to show or place, and the dialog stays open for another
    // choice.
    if (!copy)
        return;
    // The window comes before the placing: PlaceCurrentFunction is given no function and works on
    // the current one, which has to be the copy.
    ShowFunctionWindow(copy);
    PlaceCopy(nodeIndex);
    QDialog::accept();
}

void CDlgFileAdd::PlaceCopy(int nodeIndex)
{
    const int position = m_position->checkedId();
    // The merge has changed the document, so the node pointers are collected again before one is
    // used. The remembered index is then checked against the new list.
    FillNodeList();
    if (position == NotPlaced || nodeIndex < 0 || nodeIndex >= int(m_nodes.size()))
        return;
    CPlacementHost host;
    CIndexItemCommands commands(m_data, host);
    CAbstractIndexItem &node = *m_nodes[size_t(nodeIndex)];
    // NotPlaced has returned above, so a choice other than AsChild is AsSibling, which places the
    // copy as the node's elder sibling.
    commands.PlaceCurrentFunction(node, position == AsChild ? CIndexItemCommands::Place::Child
                                                            : CIndexItemCommands::Place::ElderSibling);
}

void CDlgFileAdd::Warn(const QString &message) const
{
    // Without core services the message is dropped, and the callers go on to their own return.
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(message, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}
