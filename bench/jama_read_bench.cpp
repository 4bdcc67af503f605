// Times reading a requirements-tool item into a document that already holds
// as many unit functions as the item: every unit function but the root goes,
// and the item's come in. Two sizes in one run; the larger is twice the
// smaller, and its time is to grow no more than 2.5 times. The same for an item
// whose description is one line of "<" without a ">".

#include "BenchSummary.h"
#include "BestTime.h"
#include "DocumentGenerator.h"
#include "reqlink/JamaItemHtml.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDefaultSmallerSize = 2000;
constexpr double kGoalPerDoubling = 2.5;

// The item written from a generated document of that many unit functions.
double TimeRead(int functions)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = functions;
    shape.linesPerFunction = 5;
    shape.sharedFraction = 0;
    DocumentGenerator(shape).Generate(data);
    data.functionHolder.Update();
    const QString description =
        JamaItemHtml::FunctionToHtml(*data.functionHolder.GetRoot(), 0, data.constructionTable);
    return Seconds([&] {
        JamaItemHtml::ItemHtmlToDocument(QStringLiteral("item"), description, data.functionHolder,
                                         data.constructionTable);
        data.functionHolder.Update();
    });
}

// The item of one line of that many "<", none of them closed.
double TimeUnclosedTags(int characters)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    const QString description = QStringLiteral("<p>") + QStringLiteral("<").repeated(characters);
    return Seconds([&] {
        JamaItemHtml::ItemHtmlToDocument(QStringLiteral("item"), description, data.functionHolder,
                                         data.constructionTable);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // jama_read_bench [SMALLER]: the smaller size, the larger being twice it.
    const int smaller = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultSmallerSize;
    const int sizes[] = {smaller, 2 * smaller};
    double seconds[2] = {};
    for (int i = 0; i < 2; ++i) {
        seconds[i] = TimeRead(sizes[i]);
        std::printf("read item of %d unit functions over as many: %.3f s\n", sizes[i], seconds[i]);
    }
    PrintFigure("item read over its own unit functions: time ratio for 2x", seconds[1] / seconds[0],
                GoalKind::AtMost, kGoalPerDoubling);
    PrintFigure("item read over its own unit functions, larger size", seconds[1], GoalKind::AtMost, 1.0, "s");

    const int tags[] = {100000, 200000};
    for (int i = 0; i < 2; ++i) {
        seconds[i] = TimeUnclosedTags(tags[i]);
        std::printf("read item of one line of %d unclosed tags: %.3f s\n", tags[i], seconds[i]);
    }
    PrintFigure("item read of unclosed tags: time ratio for 2x", seconds[1] / seconds[0], GoalKind::AtMost,
                kGoalPerDoubling);
    return 0;
}
