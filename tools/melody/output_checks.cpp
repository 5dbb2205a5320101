/*
 * Checks the MIDI and WAV output paths before anything is written. Each given output is compared
 * first with the grid being read, then with the grid's header. Only after both pass are the two
 * outputs compared with each other. The first refusal found is returned and ends the checks.
 */
#include "tools/melody/output_checks.h"

#include "common/text.h"
#include "gridfile/grid_header.h"
#include "platform/files/same_file.h"

namespace melody_command {

namespace {

orolune::Outcome<void> refuseTheInput(const std::filesystem::path& output,
                                      const std::filesystem::path& grid) {
    if (orolune::files::sameFile(output, grid))
        return orolune::refuse("will not write " + orolune::text::quoted(output) +
                               ": it is the grid " + orolune::text::quoted(grid) + " being read");
    const std::filesystem::path header = orolune::grid::headerPathFor(grid);
    if (orolune::files::sameFile(output, header))
        return orolune::refuse("will not write " + orolune::text::quoted(output) +
                               ": it is the grid's header " + orolune::text::quoted(header));
    return orolune::done();
}

}  // namespace

orolune::Outcome<void> checkOutputs(const std::filesystem::path& grid,
                                    const std::optional<std::string>& midi,
                                    const std::optional<std::string>& wav) {
    // An output that is not given is skipped. The MIDI path is checked before the WAV one, so when
    // both clash with the grid the refusal names the MIDI output.
    for (const std::optional<std::string>& output : {midi, wav})
        if (output)
            if (auto checked = refuseTheInput(*output, grid); !checked)
                return checked;
    if (midi && wav && orolune::files::sameFile(*midi, *wav))
        return orolune::refuse("will not write --midi " + orolune::text::quoted(*midi) +
                               " and --wav " + orolune::text::quoted(*wav) + ": they are one file");
    return orolune::done();
}

}  // namespace melody_command
