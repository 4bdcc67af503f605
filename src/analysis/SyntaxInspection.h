#pragma once

#include <QString>

#include <cstdint>

class CInspectionLineParser;
class CInspectionOutput;
class CZupFunction;
struct stConstructPlace;

// Which unit functions an inspection visits: 0 all of the document, anything
// else the current unit function and what it reaches.
using InspectionScope = int;

// One syntax finding: "[label Line n] text (message)", jumping to the line.
void WriteSyntaxFinding(CInspectionOutput &output, const stConstructPlace &place, const QString &text,
                        const QString &message);

// The unit functions whose reason is empty and not marked as needless, with
// banners, advice and the count. Polls the inspection's cancellation.
void InspectReasons(InspectionScope scope, const CZupFunction *current, CInspectionOutput &output);
// The syntax of every unit function of the scope.
void InspectDocumentSyntax(InspectionScope scope, const CZupFunction *current, CInspectionOutput &output,
                           uint32_t &counter);
// An empty name, a logic that concludes nothing, the findings of every
// construct and every if or switch that lacks its else or elsw line.
void InspectFunctionSyntax(const CZupFunction &function, CInspectionOutput &output, uint32_t &counter);
// The finding of every if or switch of the parsed lines that lacks its else or
// elsw line, once per line however often the lines repeat it; the number written.
uint32_t WriteIncompleteBlocks(CInspectionOutput &output, const CInspectionLineParser &parser);
// Every Fn line still marked provisional.
void InspectProvisionalFnLines(const CZupFunction &function, CInspectionOutput &output, uint32_t &counter);
// A count as the inspection reports show it: nine digits with leading zeros in Japanese.
QString FormatInspectionCount(uint64_t count);
