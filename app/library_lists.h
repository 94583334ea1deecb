#pragma once
// Protel 99se's library lists: reading both lists into their list boxes, adding and removing schematic
// libraries, and the refusal while Protel runs.
#include "app/file_problem_text.h"
#include "form/ini_file.h"
#include "form/system.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr char kSchFileName[] = "AdvSch99SE.ini";
constexpr char kPcbFileName[] = "ADVPCB99SE.ini";
constexpr char kProtelProcessName[] = "client99se.exe";
constexpr char kLibraryFilter[] = "*.LIB,*.DDB|*.lib;*.ddb";

constexpr unsigned kMessageError = 16;       // MB_ICONERROR
constexpr unsigned kMessageInformation = 64; // MB_ICONINFORMATION

// What the actions need from the world outside; the main window supplies the real ones, tests their own.
struct LibraryEnvironment {
    std::string windows_folder; // with a trailing backslash
    HWND sch_list = nullptr;    // not owned
    HWND pcb_list = nullptr;    // not owned
    std::function<void(const std::string& text, unsigned flags, const std::optional<std::string>& title)>
        show_message_box;
    // Opens the open-file dialog with the filter; the chosen path, empty when cancelled.
    std::function<std::string(const std::string& filter)> choose_file;
    std::function<std::vector<ProcessEntry>()> list_processes;
    // Puts a completely written new file in the place of the old one.
    FileReplacer replace_file = replace_file_atomically;
};

// Picks the section: the first name equal to english, byte for byte; otherwise chinese, even when it
// does not exist.
std::string choose_section(const std::vector<std::string>& names, const std::string& english,
                           const std::string& chinese);

// A PCB list value as the user knows it: Protel's descriptor tags removed, a path left.
std::string clean_pcb_descriptor(const std::string& value);

class LibraryLists {
  public:
    explicit LibraryLists(LibraryEnvironment environment) : env_(std::move(environment)) {}

    // Each reads its file once and refills its list box; a file that cannot be read leaves the list as it
    // was and the result says why.
    IniFileResult load_sch_library_list();
    IniFileResult load_pcb_library_list();
    bool is_protel_running();
    // Each reads the file, makes its changes in memory and writes the file once, then shows the list the
    // file holds; a failure is told in a message box and leaves the file as it was.
    void add_sch_library();
    void remove_sch_library();
    // The start of a run: what a run stopped in the middle of a write left beside the schematic file is
    // removed, then both lists are loaded, the PCB list first.
    struct StartResults {
        IniFileResult pcb, sch;
    };
    StartResults start();
    // Tells the user which files could not be read at the start (the window must be shown by then).
    void report_start(const StartResults& results);
    // Tells the user that a file could not be read or written; nothing when it could.
    void report(const std::string& file, FileStep step, const IniFileResult& result);

    std::string sch_file() const { return env_.windows_folder + kSchFileName; }
    std::string pcb_file() const { return env_.windows_folder + kPcbFileName; }
    const std::string& sch_section_name() const { return sch_section_name_; }
    const std::string& pcb_section_name() const { return pcb_section_name_; }

  private:
    IniFileResult load_list(HWND list, const std::string& file, std::vector<std::string>& names,
                            std::string& section, const std::string& english, const std::string& chinese,
                            bool pcb);
    // The schematic file read for an action, its section chosen if no load has chosen one; false (after
    // telling the user) when it cannot be read.
    bool read_for_action(IniDocument& document);
    void finish_action(const IniDocument& document);

    LibraryEnvironment env_;
    // The section names read at the last load of each list, and the section chosen then.
    std::vector<std::string> sch_section_names_, pcb_section_names_;
    std::string sch_section_name_, pcb_section_name_;
};
