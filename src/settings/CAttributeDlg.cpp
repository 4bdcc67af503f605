#include "settings/CAttributeDlg.h"

#include "analysis/CAnalysisCsvWriter.h"
#include "app/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CAttributeCsv.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/ExchangeCsv.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Id = AttributeControl;
using namespace ExchangeDialogs;

CAttributeDlg::CAttributeDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, VocabularyDialog::Attribute);
    setWindowTitle(QStringLiteral("機能属性"));
    auto *grid = new QGridLayout(this);
    QLabel *help = MakeLabel(this, Id::Help, QString());
    help->setWordWrap(true);
    grid->addWidget(help, 0, 0, 1, 3);
    m_exportPath = MakeLineEdit(this, Id::ExportPath, 32767);
    m_exportPath->setMinimumWidth(360);
    m_importPath = MakeLineEdit(this, Id::ImportPath, 32767);
    grid->addWidget(m_exportPath, 1, 0);
    grid->addWidget(MakeButton(this, Id::BrowseExport, QStringLiteral("参照")), 1, 1);
    grid->addWidget(MakeButton(this, Id::Export, QStringLiteral("エクスポート")), 1, 2);
    grid->addWidget(m_importPath, 2, 0);
    grid->addWidget(MakeButton(this, Id::BrowseImport, QStringLiteral("参照")), 2, 1);
    grid->addWidget(MakeButton(this, Id::Import, QStringLiteral("インポート")), 2, 2);
    grid->addWidget(MakeButton(this, Id::List, QString()), 3, 2);
    QPushButton *close = MakeButton(this, StandardControl::Cancel, QStringLiteral("閉じる"));
    grid->addWidget(close, 4, 2);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    const auto click = [this](int id, auto handler) {
        connect(FindControl<QPushButton>(this, id), &QPushButton::clicked, this, handler);
    };
    click(Id::BrowseExport, [this] {
        const QString path = ChooseCsvFile(this, false, m_exportPath->text());
        if (!path.isEmpty())
            m_exportPath->setText(path);
    });
    click(Id::BrowseImport, [this] {
        const QString path = ChooseCsvFile(this, true, m_importPath->text());
        if (!path.isEmpty())
            m_importPath->setText(path);
    });
    click(Id::Export, [this] { Export(); });
    click(Id::Import, [this] { Import(); });
    click(Id::List, [this] { List(); });

    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString last = m_data.fileNames.attributeExportFileName;
    m_exportPath->setText(last.isEmpty() ? DefaultExportPath(catalog.ListOfFunctionAttributes()) : last);
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.FunctionAttributeInOut());
    help->setText(catalog.FunctionAttributeInOutHelp());
    FindControl<QPushButton>(this, Id::List)->setText(catalog.ShowList());
}

void CAttributeDlg::Export()
{
    const QString path = m_exportPath->text();
    if (!ConfirmOverwrite(path))
        return;
    m_data.fileNames.attributeExportFileName = path;
    CAnalysisCsvWriter writer;
    CAttributeCsv(m_data).BuildExport(writer);
    if (WriteCsv(writer, path, GetMessageCatalog().ListOfFunctionAttributes()))
        accept();
}

void CAttributeDlg::Import()
{
    const QString path = m_importPath->text();
    m_data.fileNames.attributeImportFileName = path;
    QString text;
    if (!ReadCsv(path, text))
        return;
    const QStringList lines = SplitTextLines(text);
    if (lines.isEmpty())
        return;
    if (!CAttributeCsv(m_data).Import(lines))
        return;
    if (CCoreServices *services = CCoreServices::Instance())
        services->UpdateAllPanes();
    accept();
    Inform(GetMessageCatalog().FunctionAttributesImportedFrom(path));
}

void CAttributeDlg::List()
{
    CAttributeCsv(m_data).List();
    accept();
}
