#pragma once

// Small builders of text model files, so that each test shows only the blocks and
// lines it is about.

#include "importers/simulink/CSmdlXfer.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace MdlText {

// A block section; params are whole lines written after Position.
inline QString Block(const QString &type, const QString &name, int sid, const QString &ports = QString(),
                     const QStringList &params = {})
{
    QString text = QStringLiteral("Block {\nBlockType %1\n").arg(type);
    if (!name.isNull())
        text += QStringLiteral("Name \"%1\"\n").arg(name);
    text += QStringLiteral("SID \"%1\"\n").arg(sid);
    if (!ports.isNull())
        text += QStringLiteral("Ports [%1]\n").arg(ports);
    text += QStringLiteral("Position [10, 20, 40, 50]\n");
    for (const QString &param : params)
        text += param + u'\n';
    return text + QStringLiteral("}\n");
}

// A SubSystem block whose nested System holds the contents.
inline QString SubSystem(const QString &name, int sid, const QString &ports, const QString &contents)
{
    return QStringLiteral("Block {\nBlockType SubSystem\nName \"%1\"\nSID \"%2\"\nPorts [%3]\n"
                          "Position [0, 0, 5, 5]\nSystem {\nName \"%1\"\n%4}\n}\n")
        .arg(name)
        .arg(sid)
        .arg(ports, contents);
}

struct Dst
{
    QString block;
    QString port;
};

// A Line with its destinations; more than one go into Branch sections.
inline QString Line(const QString &name, const QString &src, const QString &srcPort,
                    const std::vector<Dst> &dsts)
{
    QString text = QStringLiteral("Line {\n");
    if (!name.isEmpty())
        text += QStringLiteral("Name \"%1\"\n").arg(name);
    text += QStringLiteral("SrcBlock \"%1\"\nSrcPort %2\n").arg(src, srcPort);
    if (dsts.size() == 1)
        return text + QStringLiteral("DstBlock \"%1\"\nDstPort %2\n}\n").arg(dsts[0].block, dsts[0].port);
    for (const Dst &dst : dsts)
        text += QStringLiteral("Branch {\nDstBlock \"%1\"\nDstPort %2\n}\n").arg(dst.block, dst.port);
    return text + QStringLiteral("}\n");
}

inline QString Model(const QString &system, const QString &defaults = QString())
{
    return QStringLiteral("Model {\nName \"m\"\n") + defaults + QStringLiteral("System {\nName \"m\"\n") +
           system + QStringLiteral("}\n}\n");
}

// A converter that has read the model whole; the test fails when it could not.
inline std::unique_ptr<CSmdlXfer> Read(const QString &model)
{
    auto xfer = std::make_unique<CSmdlXfer>();
    EXPECT_TRUE(xfer->ReadModelText(model)) << xfer->ErrorString().toStdString();
    EXPECT_TRUE(xfer->ReadModel()) << xfer->ErrorString().toStdString();
    return xfer;
}

// The row of the block with the name, or -1.
inline int64_t Row(const CSmdlXfer &xfer, const QString &name)
{
    for (size_t i = 0; i < xfer.Tables.BlockTBL.size(); ++i) {
        if (xfer.Tables.BlockTBL[i].BlockName == name)
            return int64_t(i);
    }
    return -1;
}

} // namespace MdlText
