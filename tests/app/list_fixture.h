/*
 * Builds one LibraryLists on a throwaway environment whose callbacks lead back into the fixture.
 * What the object shows or asks for collects in messages and filters, while chosen_file, processes
 * and replace_file are read at each call, so a test may change them at any time after
 * construction. Tests act through lists(), then read the boxes with sch_lines() or the files with
 * sch_file().
 */
#pragma once
// The library lists on real INI files in a private folder and real (hidden) list boxes; the message box,
// file dialog, process list and file replacement are recorded or scripted.
#include "app/library_lists.h"
#include "form/list_box.h"
#include "tests/support/temp_folder.h"

#include <memory>

struct ShownMessage {
    std::string text;
    unsigned flags;
    std::optional<std::string> title;
};

class ListFixture {
  public:
    ListFixture(const std::string& sch, const std::string& pcb) {
        write_file(folder_.path() + kSchFileName, sch);
        write_file(folder_.path() + kPcbFileName, pcb);
        // Without WS_VISIBLE the popup stays hidden, yet it stores lines and a selection like a
        // shown one.
        sch_list_ =
            CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        pcb_list_ =
            CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        LibraryEnvironment& env = env_;
        env.windows_folder = folder_.path();
        env.sch_list = sch_list_;
        env.pcb_list = pcb_list_;
        // The callbacks capture this, so the fixture must stay at one address while its lists are
        // in use.
        env.show_message_box = [this](const std::string& text, unsigned flags,
                                      const std::optional<std::string>& title) {
            messages.push_back({text, flags, title});
        };
        env.choose_file = [this](const std::string& filter) {
            filters.push_back(filter);
            return chosen_file;
        };
        env.list_processes = [this] { return processes; };
        // The inner call goes through the member, so a test can put in a replacement that fails.
        env.replace_file = [this](const std::string& written, const std::string& target) {
            return replace_file(written, target);
        };
        lists_ = std::make_unique<LibraryLists>(env);
    }
    ~ListFixture() {
        DestroyWindow(sch_list_);
        DestroyWindow(pcb_list_);
    }

    LibraryLists& lists() { return *lists_; }
    // A new run of the tool on the same files, started as the main window starts it.
    LibraryLists::StartResults restart() {
        // The boxes outlive the old object, so without clearing, the new run's lines would follow
        // the old ones.
        list_box_clear(sch_list_);
        list_box_clear(pcb_list_);
        lists_ = std::make_unique<LibraryLists>(env_);
        return lists_->start();
    }
    std::vector<std::string> lines(HWND list) const {
        std::vector<std::string> out;
        for (int i = 0; i < list_box_count(list); ++i)
            out.push_back(list_box_item_text(list, i));
        return out;
    }
    std::vector<std::string> sch_lines() const { return lines(sch_list_); }
    HWND sch_list() const { return sch_list_; }
    HWND pcb_list() const { return pcb_list_; }
    std::vector<std::string> pcb_lines() const { return lines(pcb_list_); }
    // LB_SETCURSEL sends the parent no selection notice.
    void select_sch(int index) { SendMessageA(sch_list_, LB_SETCURSEL, index, 0); }
    std::string sch_file() const { return read_file(sch_path()); }
    std::string sch_path() const { return folder_.path() + kSchFileName; }
    const std::string& folder() const { return folder_.path(); }
    std::string pcb_file() const { return read_file(folder_.path() + kPcbFileName); }

    std::vector<ShownMessage> messages;
    std::vector<std::string> filters;
    std::string chosen_file;
    std::vector<ProcessEntry> processes{{4, "explorer.exe"}, {8, "notepad.exe"}};
    FileReplacer replace_file = replace_file_atomically;

  private:
    // Members are destroyed in reverse order: the lists go first and the folder last.
    TempFolder folder_;
    LibraryEnvironment env_;
    HWND sch_list_, pcb_list_;
    std::unique_ptr<LibraryLists> lists_;
};
