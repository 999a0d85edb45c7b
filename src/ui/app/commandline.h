// The program's own command-line options: -h/--help and -v/--version, which
// print and end the program, and nothing else. main() asks twice: before the
// toolkit starts, so that --help and --version need no screen and build no
// window, and once the toolkit has taken its own options (-platform, -style,
// ...), when whatever is left is an error. Qt Core only.
#pragma once

#include <QStringList>

#include <optional>

namespace vesk {

// --help prints the usage and --version the program's name and version to
// standard output: the program ends with status 0. Nothing (go on) without
// them. The toolkit's options may still be among the arguments.
std::optional<int> AnswerInformationOptions(int argc, char **argv);

// The arguments the toolkit left (QCoreApplication::arguments()): an unknown
// option or any other argument prints a one-line error and the usage to
// standard error, and the program ends with status 2. Nothing (go on) when
// none is left.
std::optional<int> RefuseOtherArguments(const QStringList &arguments);

} // namespace vesk
