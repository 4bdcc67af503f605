#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class CFunctionHolder;
class CZupFunction;

// The rows of the function list: one unit function each, kept by internal id in the list's order.
// A cell's text is read from the record when the view asks for it, so that filling the list costs
// the order alone however many rows it has, and a row whose record is gone shows nothing.
class CFunctionListModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    static constexpr int kColumnCount = 5;

    CFunctionListModel(const CFunctionHolder &holder, QObject *parent);

    // Takes the rows, as ids of unit functions in order.
    void Reset(std::vector<uint64_t> ids);
    const std::vector<uint64_t> &Ids() const { return m_ids; }
    // The row of the unit function's id, or -1.
    int RowOf(uint64_t id) const;
    // The row's texts may have changed; the rows stay.
    void RowChanged(int row);
    void EveryRowChanged();
    // Moves one row to another place; `to` counts the rows without it.
    void MoveRow(int from, int to);
    void SetHeading(int column, const QString &heading, const QString &toolTip, Qt::Alignment alignment);

    // The text a cell shows of the unit function.
    static QString CellText(const CZupFunction &function, int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    struct stHeading
    {
        QString text;
        QString toolTip;
        Qt::Alignment alignment;
    };

    const CFunctionHolder &m_holder;
    std::vector<uint64_t> m_ids;
    std::array<stHeading, kColumnCount> m_headings;
};
