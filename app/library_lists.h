#pragma once
// Protel 99se's library lists: reading both lists into their list boxes, adding and removing schematic
// libraries, and the refusal while Protel runs.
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

    void load_sch_library_list();
    void load_pcb_library_list();
    bool is_protel_running();
    void add_sch_library();
    void remove_sch_library();

    std::string sch_file() const { return env_.windows_folder + kSchFileName; }
    std::string pcb_file() const { return env_.windows_folder + kPcbFileName; }
    const std::string& sch_section_name() const { return sch_section_name_; }
    const std::string& pcb_section_name() const { return pcb_section_name_; }

  private:
    void load_list(HWND list, const std::string& file, std::vector<std::string>& names, std::string& section,
                   const std::string& english, const std::string& chinese, bool pcb);

    LibraryEnvironment env_;
    // The section names read at the last load of each list, and the section chosen then.
    std::vector<std::string> sch_section_names_, pcb_section_names_;
    std::string sch_section_name_, pcb_section_name_;
};
