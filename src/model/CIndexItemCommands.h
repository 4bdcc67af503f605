#pragma once

#include <QtGlobal>

class CAbstractIndexItem;
class CDocumentData;
class CIndexCommandHost;
class CZupFunction;

// The commands of an index node's context menu: create, place, cut, copy, paste,
// move, delete, isolate, rename and the choice of menu kind. They change children
// lists (and PrimaryParent), the parents' Fn lines follow through CFnChildSync, and
// each change ends with a rebuilt tree, refreshed views and the modified flag.
// Refusals are error boxes that change nothing.
class CIndexItemCommands
{
  public:
    CIndexItemCommands(CDocumentData &document, CIndexCommandHost &host);

    // Whether the menu offers the command now.
    bool IsEnabled(int commandId) const;
    // Runs the menu command on the node; the node must belong to the document's tree.
    void Run(int commandId, CAbstractIndexItem &node);

    void CreateChildFunction(CAbstractIndexItem &node);
    void CreateFunctionBefore(CAbstractIndexItem &node);
    void CreateFunctionAfter(CAbstractIndexItem &node);
    void AppendCurrentFunctionAsChild(CAbstractIndexItem &node);
    void InsertCurrentFunctionAsSibling(CAbstractIndexItem &node);
    void InsertCurrentFunctionAfter(CAbstractIndexItem &node);
    void Cut(CAbstractIndexItem &node);
    void Copy(CAbstractIndexItem &node);
    void PasteAsChild(CAbstractIndexItem &node);
    void PasteAsElderSibling(CAbstractIndexItem &node);
    void PasteAsYoungerSibling(CAbstractIndexItem &node);
    void Move(CAbstractIndexItem &node);
    void ChangeToSourceOfReuse(CAbstractIndexItem &node);
    void DeleteCompletely(CAbstractIndexItem &node);

    // Removes the node's placement from its parent's children list, asking first
    // when the node has children and confirm is set; the unit functions stay.
    static void DeleteWithSubordinates(CDocumentData &document, CAbstractIndexItem &node, bool confirm,
                                       bool refresh);

    // The cut or copied placement waiting for a paste, one per process. Every
    // creation or reset of an index node ends it, so a rebuilt tree never holds
    // on to a node of the tree before.
    static bool HasPendingCutOrCopy();
    static void EndPendingCutOrCopy();

  private:
    enum class Place { Child, ElderSibling, YoungerSibling };
    struct Target
    {
        CZupFunction *parent;
        qsizetype index;
    };

    bool FindTarget(CAbstractIndexItem &node, Place place, Target &target) const;
    // False, with nothing changed, when the placement would carry the tree past a limit.
    bool PlaceFunction(const Target &target, CZupFunction *function);
    void CreateFunction(CAbstractIndexItem &node, Place place);
    void PlaceCurrentFunction(CAbstractIndexItem &node, Place place);
    void Paste(CAbstractIndexItem &node, Place place);
    void PasteCut(CAbstractIndexItem &node, Place place, CAbstractIndexItem &cutNode);
    void PasteCopy(CAbstractIndexItem &node, Place place, CZupFunction *copied);
    void SelectCreatedFunction(CZupFunction *created);

    CDocumentData &m_document;
    CIndexCommandHost &m_host;
};
