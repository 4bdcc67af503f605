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

    // Where a created, current or pasted function goes: below the node, or
    // beside it as its elder or younger sibling.
    enum class Place { Child, ElderSibling, YoungerSibling };

    void CreateFunction(CAbstractIndexItem &node, Place place);
    // Places the unit function of the active function window.
    void PlaceCurrentFunction(CAbstractIndexItem &node, Place place);
    void Cut(CAbstractIndexItem &node);
    void Copy(CAbstractIndexItem &node);
    void Paste(CAbstractIndexItem &node, Place place);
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
    struct Target
    {
        CZupFunction *parent;
        qsizetype index;
    };

    bool FindTarget(CAbstractIndexItem &node, Place place, Target &target) const;
    // False, with nothing changed, when the placement would carry the tree past a limit.
    bool PlaceFunction(const Target &target, CZupFunction *function);
    void PasteCut(CAbstractIndexItem &node, Place place, CAbstractIndexItem &cutNode);
    // Places a function that already exists (none does nothing), refusing a place below itself.
    void PlaceExistingFunction(CAbstractIndexItem &node, Place place, CZupFunction *function);
    void SelectCreatedFunction(CZupFunction *created);

    CDocumentData &m_document;
    CIndexCommandHost &m_host;
};
