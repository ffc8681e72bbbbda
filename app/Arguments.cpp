// Reading the command line with Qt's parser, into the options of Start.h.
#include "app/Start.h"
#include "schedule/Windows.h"

#include <QCommandLineParser>
#include <QStringList>
#include <fstream>
#include <sstream>

namespace {

// The help, as --help shows it; --kit-sample is for developers and --local-time for tests, and
// neither is listed.
constexpr const char* Usage =
    R"(Usage: kerbsentinel [--simulate[=WORLD.json] | --real-bluetooth] [--lang=LANGUAGE]
                    [--profile=DIR] [--backup=FILE | --restore=FILE]

Looks after the Bluetooth gateways built into e-bikes and e-scooters.

  --simulate             talk to the built-in simulated gateways instead of real ones
  --simulate=WORLD.json  talk to the simulated gateways that the file describes
  --lang=LANGUAGE        show the app in that language (de, en) instead of the system's
  --real-bluetooth       talk to real gateways through the phone's Bluetooth
  --profile=DIR          keep the gateways in DIR and their keys in memory, for a trial run
  --appearance=light|dark  show the app light or dark whatever the desktop's colour scheme
  --backup=FILE          write every gateway, keys and photos included, to FILE sealed with a
                         passphrase (asked on the terminal, or read from standard input)
  --replace              with --backup, write over FILE when it is there already
  --restore=FILE         restore the backup in FILE: gateways new here are added, those already
                         here stay as they are
  --help                 show this help and quit
  --version              show the version and quit

With --simulate and no --profile, the app runs in a fresh trial profile that is
removed when it quits: the demo's gateways never reach your own settings or keyring.
)";

// Every option: its name, another name or none, and what its value stands for (none for an
// option without one).
struct Option {
    const char* name;
    const char* alias;
    const char* value;
};
constexpr Option Options[] = {
    {"help", "h", nullptr},
    {"version", nullptr, nullptr},
    {"kit-sample", nullptr, nullptr},
    {"real-bluetooth", nullptr, nullptr},
    {"simulate", nullptr, "WORLD.json"},
    {"lang", nullptr, "LANGUAGE"},
    {"profile", nullptr, "DIR"},
    {"local-time", nullptr, "DHHMM"},
    {"appearance", nullptr, "light|dark"},
    {"backup", nullptr, "FILE"},
    {"restore", nullptr, "FILE"},
    {"replace", nullptr, nullptr},
};

// The option an argument names ("--lang=de": "lang"), or none.
const Option* Named(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-'))) return nullptr;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.left(name.indexOf(QLatin1Char('=')));
    for (const Option& option : Options)
        if (name == QLatin1String(option.name) ||
            (option.alias && name == QLatin1String(option.alias)))
            return &option;
    return nullptr;
}

// What is wrong with arguments the parser refused, said the app's way: the first argument that
// is no option, or is one with a value it does not take, or lacks the value it needs.
std::string Complaint(const QStringList& arguments, const QCommandLineParser& parser) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const Option* option = Named(argument);
        if (!option || (!option->value && argument.contains(QLatin1Char('='))))
            return "unknown argument '" + argument.toStdString() + "'";
        if (!option->value || argument.contains(QLatin1Char('='))) continue;
        if (++i == arguments.size()) { // the value may come as the next argument
            const std::string name = option->name;
            return "--" + name + " needs a value: --" + name + "=" + option->value;
        }
    }
    return parser.errorText().toStdString();
}

} // namespace

std::optional<int> AppReadArguments(int argc, char** argv, AppOptions& options, std::string& out,
                                    std::string& err) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // A bare --simulate is the demo's world: Qt's options take a value always or never
        const QString argument = QString::fromLocal8Bit(argv[i]);
        arguments.push_back(i > 0 && argument == QLatin1String("--simulate")
                                ? QStringLiteral("--simulate=")
                                : argument);
    }
    QCommandLineParser parser;
    // One dash or two, an option is its whole name: -h is --h, never -h joined to more letters
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option& option : Options) {
        QStringList names{QLatin1String(option.name)};
        if (option.alias) names.push_back(QLatin1String(option.alias));
        QCommandLineOption described(names);
        if (option.value) described.setValueName(QString::fromLatin1(option.value));
        parser.addOption(described);
    }
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help"))) {
        out += Usage;
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out += "kerbsentinel " KS_VERSION "\n";
        return 0;
    }
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        err += "kerbsentinel: " + Complaint(arguments, parser) + "\n\n" + Usage;
        return 2;
    }
    const auto value = [&parser](const char* name) {
        return parser.value(QString::fromLatin1(name)).toStdString();
    };
    options.kitSample = parser.isSet(QStringLiteral("kit-sample"));
    options.realBluetooth = parser.isSet(QStringLiteral("real-bluetooth"));
    options.language = value("lang");
    options.profile = value("profile");
    options.backup = value("backup");
    options.restore = value("restore");
    options.replace = parser.isSet(QStringLiteral("replace"));
    if (parser.isSet(QStringLiteral("appearance"))) {
        options.appearance = value("appearance");
        if (options.appearance != "light" && options.appearance != "dark") {
            err +=
                "kerbsentinel: --appearance is light or dark, not '" + options.appearance + "'\n";
            return 2;
        }
    }
    if (parser.isSet(QStringLiteral("simulate"))) {
        const std::string path = value("simulate");
        if (path.empty()) {
            options.world = SimWorld::Demo();
        } else {
            std::ifstream file(path, std::ios::binary);
            if (!file) {
                err += "kerbsentinel: cannot open the world file " + path + "\n";
                return 1;
            }
            std::ostringstream text;
            text << file.rdbuf();
            std::string error;
            options.world = SimWorld::FromJson(text.str(), error);
            if (!options.world) {
                err += "kerbsentinel: the world file " + path + " cannot be used: " + error + "\n";
                return 1;
            }
        }
    }
    if (parser.isSet(QStringLiteral("local-time"))) {
        // The phone's clock starts at that minute of the week (day 1 is Monday), for tests
        const std::string moment = value("local-time");
        const int minute = moment.size() == 5 ? ScheduleMinutes(moment.c_str()) : -1;
        if (minute < 0) {
            err += "kerbsentinel: --local-time needs a day and time such as 20300 (Tuesday "
                   "03:00)\n";
            return 2;
        }
        options.localTime = minute;
    }
    if (options.replace && options.backup.empty()) {
        err += "kerbsentinel: --replace goes with --backup=FILE\n";
        return 2;
    }
    if (!options.backup.empty() && !options.restore.empty()) {
        err += "kerbsentinel: --backup and --restore cannot go together\n";
        return 2;
    }
    return std::nullopt;
}
