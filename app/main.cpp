// The program: the command line when its arguments ask for it, else the window.
// The program itself links no toolkit, so the command line needs no display and
// the dynamic loader maps nothing of the toolkit's before it answers; the window
// is loaded from the window library only when it is to start.
#include <iostream>
#include <string>
#include <vector>

#include "app/WindowLoader.h"
#include "cli/CommandLine.h"
#include "cli/EditCommand.h"

int main(int argc, char* argv[]) {
    const app::WindowLibraryPlaces places{app::ProgramFolder(), ALERTSMITH_WINDOW_LIBRARY,
                                          ALERTSMITH_WINDOW_LIBRARY_FOLDER};
    if (cli::WantsEdit(argc, argv)) {
        // As for the command line: a failed read is an error, not an end.
        std::ios::sync_with_stdio(false);
        // The window library opens the window of the call: the builder
        // window, or the InputBox Builder for an InputBox call.
        const cli::EditWindowRunner window = [&places, argv](const presenter::EditStart& start,
                                                             presenter::CopyTarget& target,
                                                             std::ostream& err) {
            return app::RunEditWindow(places, argv[0], start, target, err);
        };
        return cli::RunEdit(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                            std::cerr, window, cli::WindowProcess::Own, window);
    }
    if (cli::WantsCommandLine(argc, argv)) {
        // The streams' own buffers, not C's: they report a failed read (a
        // folder as standard input) as an error, where C's stdio reports an end.
        std::ios::sync_with_stdio(false);
        return cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cin,
                                   std::cout, std::cerr);
    }

    return app::RunWindow(places, argc, argv, std::cerr);
}
