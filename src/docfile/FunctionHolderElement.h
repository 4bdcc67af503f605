#pragma once

#include "model/TreeLimits.h"

#include <QString>

#include <pugixml.hpp>
#include <vector>

class CFunctionHolder;
class CFunctionHolderScan;
class CXmlSerializer;
class CXmlTextWriter;
class CZupFunction;

// The unit functions of a document: "FunctionHolder" with its "Root" and one
// "Function" element per unit function, and the older form in which the
// "Function" elements stand in "Functions" with parent ids.

// Placed unit functions by outline position, then the unplaced ones by number.
std::vector<const CZupFunction *> FunctionsInOutlineOrder(const CFunctionHolder &holder);

// Writes the unit functions into the element the writer has open: in id order
// with "Root" in the current format; in outline order with "Num",
// "MaxInternalID" and the renumbered "Root" in the older one.
void WriteFunctionHolder(CXmlSerializer &serializer, CXmlTextWriter &writer, CFunctionHolder &holder);
// Why the unit functions of a file cannot be told apart: two of them carry one
// id, or an id needs more than 64 bits (all such ids read as the same one).
// Reading on would merge two unit functions into one and lose the other's
// content, so such a file is refused as damaged.
struct stFunctionIdFault
{
    enum class Kind { None, Duplicate, OutOfRange };

    Kind kind = Kind::None;
    // The id as the file writes it.
    QString id;

    explicit operator bool() const { return kind != Kind::None; }
};

// The message that refuses the file, naming the id.
QString FunctionIdFaultMessage(const stFunctionIdFault &fault);

// The message that refuses a document one of whose unit functions nests its logic deeper than
// the program shows (its indentation alone grows with the square of the depth); empty when
// every unit function keeps within the limit.
QString LogicNestingRefusal(const CFunctionHolder &holder);
// The message that refuses a document one of whose unit functions holds more logic lines than
// a unit function may (the reader stops one line beyond), naming the file when `path` is not
// empty; empty when every unit function keeps within the limit.
QString LogicLengthRefusal(const CFunctionHolder &holder, const QString &path);

// Replaces the holder's content with the unit functions of a "FunctionHolder"
// element, taking their elements out of the tree as it reads them; on a fault
// the holder and the tree are left as they were.
[[nodiscard]] stFunctionIdFault ReadFunctionHolder(CXmlSerializer &serializer, pugi::xml_node element,
                                                   CFunctionHolder &holder);
// The same from the scan of the element; the scan is spent, its elements gone.
[[nodiscard]] stFunctionIdFault ReadFunctionHolder(CFunctionHolderScan &scan, CFunctionHolder &holder);
// Replaces the holder's content with the older form held in a "Functions"
// element, in which further placements of a unit function repeat its id.
[[nodiscard]] stFunctionIdFault ReadFunctionsWithParentIds(pugi::xml_node element, CFunctionHolder &holder);

// The first limit that the index tree read from a "FunctionHolder" element, or
// from the older "Functions" form, would pass, measured from the ids and child
// descriptors alone: a file that names a tree past the limits is refused before
// its records take time and memory. None as well for ids that cannot be told
// apart, which the reader refuses on their own.
[[nodiscard]] TreeLimit ExceededTreeLimitOfFunctionHolder(pugi::xml_node element);
[[nodiscard]] TreeLimit ExceededTreeLimitOfFunctionHolder(const CFunctionHolderScan &scan);
[[nodiscard]] TreeLimit ExceededTreeLimitOfFunctionsWithParentIds(pugi::xml_node element);
