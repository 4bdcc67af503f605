// Feeds each reader of outside input the large and the deep inputs that once
// cost it minutes or gigabytes: documents whose shared children multiply their
// placements up to and past the tree limits, one of as many distinct unit
// functions as the placement limit allows and a chain far past the depth
// limit, requirements-server replies nested 100,000 deep, a text model whose
// blocks each declare 4,096 ports, a one-character preprocess pattern over
// long texts, a C source of 100,000 nested ifs, a 50 MB ZIPC text and logic
// texts nested 100,000 deep. Each case runs in a child process of its own;
// the bench prints its wall time, the child's peak memory and what the reader
// made of the input. Where the program is built beside the bench, the
// documents within the limits are also opened in it, up to its first paint.
// Goal in a Release build: every case read or refused within 2 s and 300 MB.
// There too, documents of a few megabytes whose one content inflates to 4, 8,
// 32 and 256 MiB of rich text are opened up to the first paint of the
// content's window; goal: each within 3 s and 500 MB, or refused with a message.

#include "BenchSummary.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/Base64.h"
#include "docfile/ContentCompression.h"
#include "docfile/CXmlSerializer.h"
#include "importers/CC2zupXfer.h"
#include "importers/CWriteZupLogic.h"
#include "importers/simulink/CSmdlXfer.h"
#include "model/CAbstractIndexItem.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "nlp/analysis/TextPreprocessing.h"
#include "reqlink/JamaRestClient.h"
#include "statetable/CXferZipc.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDeep = 100'000;
constexpr double kTimeoutSeconds = 120;

// Answers every question with its first button and keeps the last message,
// which says why a reader refused its input; the root is the active function.
class CBenchServices : public CCoreServices
{
  public:
    void UpdateAllPanes() override {}
    Answer MessageBox(const QString &text, Icon, Buttons buttons) override
    {
        last = text;
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    void AddResultLine(const QString &text, uint64_t, int64_t) override { last = text; }
    void AddHeaderJumpLine(const QString &text, uint64_t) override { last = text; }
    void ClearResults() override {}
    void CloseFunctionWindow(const CZupFunction *) override {}
    std::optional<ActiveWindow> ActiveFunctionWindow() const override
    {
        ActiveWindow window;
        window.function = GetDocumentData().functionHolder.GetRoot();
        return window;
    }

    QString last;
};

QString OneLine(const QString &text)
{
    return text.simplified().left(110);
}

QString Outcome(bool read, const QString &refusal)
{
    return read ? QStringLiteral("read") : QStringLiteral("refused: ") + OneLine(refusal);
}

// ---- The inputs ---------------------------------------------------------------

std::string Repeat(const std::string &text, int times)
{
    std::string result;
    result.reserve(text.size() * size_t(times));
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Functions 1..prefix each list the next once, the next levels each list the
// next `copies` times: copies^(levels - 1) placements at the bottom alone.
std::string SharedDocument(int prefix, int levels, int copies)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Zup Version=\"0.4.0\"><Document><Functions/>"
                       "<FunctionHolder Root=\"1\">\n";
    const int count = prefix + levels;
    for (int id = 1; id <= count; ++id) {
        text += "<Function InternalID=\"" + std::to_string(id) + "\">";
        const int children = id >= count ? 0 : id <= prefix ? 1 : copies;
        for (int child = 0; child < children; ++child)
            text += "<Child Descriptor=\"" + std::to_string(id + 1) + "\"/>";
        text += "</Function>\n";
    }
    return text + "</FunctionHolder></Document></Zup>\n";
}

// The root and 49,999 unit functions, each placed once below it.
std::string DistinctDocument()
{
    constexpr int kCount = 50'000;
    std::string text = "<?xml version=\"1.0\"?>\n<Zup Version=\"0.4.0\"><Document><Functions/>"
                       "<FunctionHolder Root=\"1\">\n<Function InternalID=\"1\">";
    for (int id = 2; id <= kCount; ++id)
        text += "<Child Descriptor=\"" + std::to_string(id) + "\"/>";
    text += "</Function>\n";
    for (int id = 2; id <= kCount; ++id)
        text += "<Function InternalID=\"" + std::to_string(id) + "\"/>\n";
    return text + "</FunctionHolder></Document></Zup>\n";
}

std::string PortsModel()
{
    std::string text = "Model {\nName \"m\"\nSystem {\nName \"m\"\n";
    for (int block = 1; block <= 20'000; ++block)
        text += "Block {\nBlockType Gain\nName \"g" + std::to_string(block) + "\"\nSID \"" +
                std::to_string(block) + "\"\nPorts [4096, 4096]\n}\n";
    return text + "}\n}\n";
}

std::string NestedIfSource()
{
    return "void F(void){\n" + Repeat("if (a) {\n", kDeep) + Repeat("}\n", kDeep) + "}\n";
}

std::string ZipcText()
{
    constexpr int kLines = 50 * 1024 * 1024 / 3;
    return "%Header%\r\n%Event%\r\n1\r\n" + Repeat("1\r\n", kLines);
}

// The root's content inflates to the mebibytes given: short lines of text,
// which compress about a thousandfold.
std::string ContentDocument(int mebibytes)
{
    const qsizetype size = qsizetype(mebibytes) * 1024 * 1024;
    QByteArray rtf = QByteArrayLiteral("{\\rtf1 ");
    const QByteArray line = QByteArrayLiteral("Zup content line\\par ");
    rtf.reserve(size + line.size());
    while (rtf.size() < size - 1)
        rtf += line;
    rtf.truncate(size - 1);
    rtf += '}';
    const QByteArray compressed = CompressContent(rtf);
    return "<?xml version=\"1.0\"?>\n<Zup Version=\"0.4.0\"><Document><Functions/>"
           "<FunctionHolder Root=\"1\">\n<Function InternalID=\"1\"><FunctionContents>content<Object Size=\"" +
           std::to_string(compressed.size()) + "\" OriginalSize=\"" + std::to_string(rtf.size()) + "\">" +
           WriteBase64Text(compressed) + "</Object></FunctionContents></Function>\n"
           "</FunctionHolder></Document></Zup>\n";
}

constexpr int kContentMebibytes[] = {4, 8, 32, 256};

std::string ContentFile(int mebibytes)
{
    return "content-" + std::to_string(mebibytes) + "Mi.zup";
}

struct stInput
{
    const char *file;
    std::function<std::string()> make;
};

const stInput kInputs[] = {
    {"shared-within.zup", [] { return SharedDocument(0, 10, 3); }},
    {"shared-deep-within.zup", [] { return SharedDocument(12, 10, 3); }},
    {"distinct-within.zup", DistinctDocument},
    {"shared-past.zup", [] { return SharedDocument(0, 13, 4); }},
    {"chain.zup", [] { return SharedDocument(kDeep, 1, 1); }},
    {"deep-objects.json",
     [] { return "{\"data\":" + Repeat("{\"a\":", kDeep) + "0" + Repeat("}", kDeep) + "}"; }},
    {"deep-arrays.json", [] { return "{\"data\":" + Repeat("[", kDeep) + Repeat("]", kDeep) + "}"; }},
    {"ports.mdl", PortsModel},
    {"nested-if.cpp", NestedIfSource},
    {"zipc.txt", ZipcText},
    {"deep-outline.txt", [] { return "<0.>R\n<" + Repeat("1.", kDeep) + ">F\nDo<a>{1}\n"; }},
    {"nested-if.txt", [] { return "<0.>R\n" + Repeat("if <a>{b}\n", kDeep) + Repeat("endif\n", kDeep); }},
};

// ---- The cases, each run in a child ----------------------------------------

QString ReadDocumentCase(const QString &path)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CXmlSerializer reader(data);
    if (reader.ReadDocument(path, 0) != CXmlSerializer::Read)
        return Outcome(false, reader.ErrorString());
    data.functionHolder.Update();
    return QStringLiteral("read, %1 placements")
        .arg(CAbstractIndexItem::CountItems(data.functionHolder.RootIndexItem()));
}

QString ReplyCase(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no input");
    const QByteArray bytes = file.readAll();
    try {
        ReadItemReply(bytes.toStdString());
        return Outcome(true, {});
    } catch (const JamaError &error) {
        return Outcome(false, error.Message());
    }
}

QString ModelCase(const QString &path)
{
    CSmdlXfer xfer;
    const bool read = xfer.ReadModelFile(path) && xfer.ConvertModel();
    if (read)
        xfer.LogicTextBytes();
    return Outcome(read, xfer.ErrorString());
}

QString PreprocessCase(qsizetype length)
{
    QString text;
    text.reserve(length);
    while (text.size() + 2 <= length)
        text += QStringLiteral("aX");
    const QList<QStringList> rows{{QStringLiteral("必須"), QStringLiteral("a"), QStringLiteral("X")},
                                  {QStringLiteral("出力"), QStringLiteral("a")}};
    std::set<uint64_t> report;
    TemporarySaveTable saves;
    stPreprocessRefusals refusals;
    const QString result = PreprocessText(text, rows, report, saves, &refusals);
    return refusals.IsEmpty() ? QStringLiteral("rewritten, %1 characters").arg(result.size())
                              : QStringLiteral("refused by the pattern");
}

QString CSourceCase(const QString &path, const CBenchServices &services)
{
    CC2zupXfer converter;
    if (!converter.ReadSourceFiles({path}))
        return Outcome(false, services.last);
    const stC2zupOutput output = converter.Convert();
    if (!output.error.isEmpty() || output.logicText.isEmpty())
        return Outcome(false, output.error.isEmpty() ? services.last : output.error);
    return QStringLiteral("converted, %1 characters of logic text").arg(output.logicText.size());
}

QString ZipcCase(const QString &path, const CBenchServices &services)
{
    GetDocumentData().ResetToDefaults();
    CXferZipc xfer(GetDocumentData());
    xfer.ImportZipcText([&path] { return path; });
    return QStringLiteral("ended: ") + OneLine(services.last);
}

QString LogicTextCase(const QString &path, const CBenchServices &services)
{
    GetDocumentData().ResetToDefaults();
    CWriteZupLogic reader;
    return Outcome(reader.ImportLogicText(path), services.last);
}

int RunCase(const QString &name, const QString &folder)
{
    CBenchServices services;
    CCoreServices::Install(&services);
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    const QString input = QDir(folder).filePath(name);
    QString outcome;
    if (name.endsWith(QLatin1String(".zup")))
        outcome = ReadDocumentCase(input);
    else if (name.endsWith(QLatin1String(".json")))
        outcome = ReplyCase(input);
    else if (name == QLatin1String("ports.mdl"))
        outcome = ModelCase(input);
    else if (name == QLatin1String("preprocess-300k"))
        outcome = PreprocessCase(300'000);
    else if (name == QLatin1String("preprocess-4Mi"))
        outcome = PreprocessCase(4 * 1024 * 1024);
    else if (name == QLatin1String("nested-if.cpp"))
        outcome = CSourceCase(input, services);
    else if (name == QLatin1String("zipc.txt"))
        outcome = ZipcCase(input, services);
    else
        outcome = LogicTextCase(input, services);
    std::printf("%s\n", qPrintable(outcome));
    std::fflush(stdout);
    CCoreServices::Install(nullptr);
    return 0;
}

// ---- The parent ---------------------------------------------------------------

struct stChildRun
{
    double seconds = 0;
    long peakKb = 0;
    std::string output;
    std::string ending; // how the child ended when it did not exit with 0
};

stChildRun RunChild(const std::vector<std::string> &arguments, const std::vector<std::string> &environment)
{
    stChildRun run;
    int output[2];
    if (pipe(output) != 0)
        return run;
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        for (const std::string &setting : environment)
            putenv(const_cast<char *>(setting.c_str()));
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    fcntl(output[0], F_SETFL, O_NONBLOCK);
    int status = 0;
    rusage usage{};
    for (;;) {
        char buffer[4096];
        ssize_t count;
        while ((count = read(output[0], buffer, sizeof buffer)) > 0)
            run.output.append(buffer, size_t(count));
        if (wait4(child, &status, WNOHANG, &usage) == child)
            break;
        if (timer.elapsed() > kTimeoutSeconds * 1000) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            run.ending = "killed after the time limit";
            break;
        }
        usleep(2000);
    }
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    close(output[0]);
    run.peakKb = usage.ru_maxrss;
    if (run.ending.empty() && WIFSIGNALED(status))
        run.ending = std::string("ended by signal ") + strsignal(WTERMSIG(status));
    else if (run.ending.empty() && WEXITSTATUS(status) != 0)
        run.ending = "exit code " + std::to_string(WEXITSTATUS(status));
    while (!run.output.empty() && run.output.back() == '\n')
        run.output.pop_back();
    return run;
}

void Print(const char *name, const stChildRun &run)
{
    std::printf("%-30s %8.2f s %8.1f MB  %s\n", name, run.seconds, double(run.peakKb) / 1024.0,
                run.ending.empty() ? run.output.c_str() : run.ending.c_str());
    const std::string figure = std::string("hostile ") + name;
    PrintFigure((figure + " time").c_str(), run.seconds, GoalKind::AtMost, 2.0, "s");
    PrintFigure((figure + " peak memory").c_str(), double(run.peakKb) / 1024.0, GoalKind::AtMost, 300.0,
                "MB");
    if (!run.ending.empty())
        PrintCheck((figure + " ends normally").c_str(), false, "yes");
}

bool WriteInput(const QString &folder, const std::string &name, const std::string &bytes)
{
    QFile file(QDir(folder).filePath(QString::fromStdString(name)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

bool WriteInputs(const QString &folder)
{
    for (const stInput &input : kInputs) {
        if (!WriteInput(folder, input.file, input.make()))
            return false;
    }
    for (const int mebibytes : kContentMebibytes) {
        if (!WriteInput(folder, ContentFile(mebibytes), ContentDocument(mebibytes)))
            return false;
    }
    return true;
}

void PrintContentCase(const std::string &file, const stChildRun &run)
{
    std::printf("%-30s %8.2f s %8.1f MB  %s\n", file.c_str(), run.seconds, double(run.peakKb) / 1024.0,
                run.ending.empty() ? run.output.c_str() : run.ending.c_str());
    const std::string figure = "program " + file + " to its window";
    PrintFigure((figure + " time").c_str(), run.seconds, GoalKind::AtMost, 3.0, "s");
    PrintFigure((figure + " peak memory").c_str(), double(run.peakKb) / 1024.0, GoalKind::AtMost, 500.0, "MB");
    if (!run.ending.empty())
        PrintCheck((figure + " ends normally").c_str(), false, "yes");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--case") == 0)
        return RunCase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QTemporaryDir folder;
    if (!folder.isValid() || !WriteInputs(folder.path())) {
        std::fprintf(stderr, "the inputs could not be written\n");
        return 1;
    }
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string path = folder.path().toStdString();
    std::printf(
        "goal: each case read or refused within 2 s and 300 MB (wall time, peak memory of the child)\n");
    std::vector<std::string> cases;
    for (const stInput &input : kInputs)
        cases.emplace_back(input.file);
    cases.insert(cases.begin() + 8, {"preprocess-300k", "preprocess-4Mi"});
    for (const std::string &name : cases)
        Print(name.c_str(), RunChild({self, "--case", name, path}, {}));
#ifdef ZUP_PROGRAM
    // Opening in the program: the index tree, the panes and the first paint.
    for (const char *file : {"shared-within.zup", "shared-deep-within.zup", "distinct-within.zup"}) {
        const std::string label = std::string("program ") + file;
        Print(label.c_str(),
              RunChild({ZUP_PROGRAM, path + "/" + file},
                       {"ZUP_EXIT_AT_FIRST_PAINT=function-window", "QT_QPA_PLATFORM=offscreen",
                        "XDG_CONFIG_HOME=" + path + "/config", "XDG_DATA_HOME=" + path + "/data"}));
    }
    // A content too large for the column shows a note in its place: the window still opens.
    for (const int mebibytes : kContentMebibytes) {
        const std::string file = ContentFile(mebibytes);
        PrintContentCase(file, RunChild({ZUP_PROGRAM, path + "/" + file},
                                        {"ZUP_EXIT_AT_FIRST_PAINT=function-window", "QT_QPA_PLATFORM=offscreen",
                                         "XDG_CONFIG_HOME=" + path + "/config",
                                         "XDG_DATA_HOME=" + path + "/data"}));
    }
#endif
    return 0;
}
