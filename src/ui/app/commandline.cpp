#include "ui/app/commandline.h"

#include "core/messages/messages.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace vesk {

namespace {

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and exits.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the program's version and exits.")};
};

// The parser of the program's options. "-platform" and the toolkit's other
// one-dash options are read as the long options they are, never as a row of
// one-letter ones ("-reverse" is no -v).
void SetUp(QCommandLineParser &parser, const Options &options)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(kApplicationTitle)
                                     + QStringLiteral(": a scientific and a standard calculator."));
    parser.addOption(options.help);
    parser.addOption(options.version);
}

// The usage, naming the program as it was started; Qt's own options (such as
// -platform NAME) are taken too.
QString Usage(const QCommandLineParser &parser, const QString &program)
{
    QString usage = parser.helpText();
    // Qt writes this placeholder for the program's name while no application object exists.
    usage.replace(QStringLiteral("<executable_name>"), program);
    usage += QStringLiteral("\nThe Qt toolkit's own options, such as -platform NAME, are taken as well.\n");
    return usage;
}

void Print(std::FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

QString ProgramName(const QStringList &arguments)
{
    return arguments.isEmpty() ? QStringLiteral("vesk-calculator") : arguments.constFirst();
}

} // namespace

std::optional<int> AnswerInformationOptions(int argc, char **argv)
{
    if (argc <= 1)
        return std::nullopt;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const Options options;
    SetUp(parser, options);
    // The toolkit's options are still here and unknown to the parser; only
    // the two that end the program matter now.
    (void)parser.parse(arguments);
    if (parser.isSet(options.help)) {
        Print(stdout, Usage(parser, ProgramName(arguments)));
        return 0;
    }
    if (parser.isSet(options.version)) {
        Print(stdout, QString::fromUtf8(kApplicationTitle) + QStringLiteral(", version ")
                          + QStringLiteral(VESK_VERSION) + QLatin1Char('\n'));
        return 0;
    }
    return std::nullopt;
}

std::optional<int> RefuseOtherArguments(const QStringList &arguments)
{
    if (arguments.size() <= 1)
        return std::nullopt;
    QCommandLineParser parser;
    const Options options;
    SetUp(parser, options);
    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    else
        return std::nullopt;
    const QString program = ProgramName(arguments);
    Print(stderr, QFileInfo(program).fileName() + QStringLiteral(": ") + error + QLatin1Char('\n')
                      + Usage(parser, program));
    return 2;
}

} // namespace vesk
