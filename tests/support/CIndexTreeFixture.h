#pragma once

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CIndexCommandHost.h"
#include "model/CZupFunction.h"
#include "support/CRecordingServices.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

// Answers the index commands' questions from queues; an empty queue cancels.
class CScriptedIndexHost : public CIndexCommandHost
{
  public:
    std::optional<QString> AskNewFunctionName() override { return Take(names); }
    std::optional<IsolationScope> AskIsolationScope() override { return Take(scopes); }
    std::optional<QString> AskIsolationName(const QString &proposal) override
    {
        proposals.append(proposal);
        return Take(names);
    }
    void RunMoveWindow(CAbstractIndexItem &node) override { movedNodes.append(node.path); }
    void RunRenameDialog(CZupFunction &function) override { renamed.append(&function); }
    void DeleteCheckedIndexItems() override { ++batchDeletions; }
    void ToggleBatchDeletionMode() override { ++batchModeToggles; }

    QList<QString> names;
    QList<IsolationScope> scopes;
    QStringList proposals;
    QList<OutlinePath> movedNodes;
    QList<CZupFunction *> renamed;
    int batchDeletions = 0;
    int batchModeToggles = 0;

  private:
    template <class T> static std::optional<T> Take(QList<T> &queue)
    {
        if (queue.isEmpty())
            return std::nullopt;
        return queue.takeFirst();
    }
};

// A fresh document whose tree the test builds with Fn lines in step with the
// children, then reads back by outline number and by names.
class CIndexTreeFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GetMessageCatalog().SetLanguage(kLanguageEnglish);
        ResetIdGenerator();
        Document().ResetToDefaults();
        Document().environment.SynchronizeFn = 2;
        Document().environment.EnableDuplicateFunctionName = 1;
        Document().environment.OpenTabWhenCreateFunction = 0;
        Holder().Update();
        // Tests that repeat the set-up per case start each case with no records.
        services.messages.clear();
        services.answers.clear();
        services.openedWindows.clear();
        services.modifiedCount = 0;
    }

    static CDocumentData &Document() { return GetDocumentData(); }
    static CFunctionHolder &Holder() { return Document().functionHolder; }
    static CZupFunction *Root() { return Holder().GetRoot(); }

    // Creates a unit function and appends it to the parent's children with its Fn line.
    static CZupFunction *AddChild(CZupFunction *parent, const QString &name)
    {
        CZupFunction *child = Holder().CreateFunction(name);
        Place(parent, child);
        return child;
    }

    // Appends an existing unit function to the parent's children with its Fn line.
    static void Place(CZupFunction *parent, CZupFunction *child)
    {
        parent->InsertChild(child, parent->Children.size());
        AppendLine(parent, FnLine(parent, child));
        Holder().Update();
    }

    static stLogicLine FnLine(const CZupFunction *parent, const CZupFunction *callee)
    {
        stLogicLine line;
        const int64_t column = parent->Lines.isEmpty() ? 0 : parent->Lines.last().Next;
        MakeFnLine(line, column, *callee, 0);
        return line;
    }

    static stLogicLine KindLine(uint8_t kind)
    {
        stLogicLine line;
        line.ConstNo = kind;
        return line;
    }

    static void AppendLine(CZupFunction *function, const stLogicLine &line)
    {
        function->Lines.append(line);
        function->LineCount = function->Lines.size();
    }

    // The node at a dotted outline number; "0" is the root.
    static CAbstractIndexItem &Node(const QString &outline)
    {
        CAbstractIndexItem &root = Holder().RootIndexItem();
        if (outline == "0")
            return root;
        OutlinePath path;
        for (const QString &part : outline.split('.'))
            path.push_back(part.toUInt());
        CAbstractIndexItem *node = CAbstractIndexItem::FindByPath(root, path, 0);
        if (!node) {
            ADD_FAILURE() << "no node " << outline.toStdString();
            return root;
        }
        return *node;
    }

    static CCoreServices::ActiveWindow ActiveWindowOf(CZupFunction *function)
    {
        CCoreServices::ActiveWindow window;
        window.function = function;
        return window;
    }

    static QStringList ChildNames(const CZupFunction *function)
    {
        QStringList names;
        for (const CZupFunction *child : function->Children)
            names.append(child->Name);
        return names;
    }

    // The callee names of the Fn lines, "?" for an unknown callee; other lines by kind.
    static QStringList LineNames(const CZupFunction *function)
    {
        QStringList names;
        for (const stLogicLine &line : function->Lines) {
            if (line.ConstNo != LineKind::Fn) {
                names.append(QStringLiteral("#%1").arg(line.ConstNo));
                continue;
            }
            const CZupFunction *callee = Holder().FindById(line.FunctionDescriptor);
            names.append(callee ? callee->Name : QStringLiteral("?"));
        }
        return names;
    }

    QStringList ErrorTexts() const
    {
        QStringList texts;
        for (const CRecordingServices::Message &message : services.messages)
            texts.append(message.text);
        return texts;
    }

    CRecordingServices services;
    CScriptedIndexHost host;
};
