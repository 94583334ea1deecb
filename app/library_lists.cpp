#include "app/library_lists.h"

#include "form/list_box.h"
#include "form/text.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char kSchSectionEnglish[] = "Change Library File List";
constexpr char kSchSectionChinese[] = "改变库文件列表";
constexpr char kPcbSectionEnglish[] = "PCB Libraries";
constexpr char kPcbSectionChinese[] = "PCB库";

constexpr char kProtelRunningText[] = "检测到Protel 99se软件正在运行，请关闭protel "
                                      "99se后重试！\r\n\r\n如确认已关闭，请手动结束protel 99se进程!";
constexpr char kProtelRunningTitle[] = "操作错误 ";

std::string file_key(long long number) {
    return "File" + value_as_text(static_cast<double>(number));
}

// The entry numbers below bound that have a key in the section, ascending. Keys are found by number
// the way the profile functions find them ("File" + the number in plain digits), so "File007" is no
// entry; bounding by what the section holds keeps a damaged Count from costing hours.
std::vector<int> present_entries(const std::vector<std::string>& keys, int bound) {
    std::vector<int> numbers;
    for (const std::string& key : keys) {
        if (key.size() < 5 || key.size() > 14 || to_lower_ascii(key.substr(0, 4)) != "file")
            continue;
        std::string digits = key.substr(4);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        long long n = std::stoll(digits);
        if (n < bound && file_key(n).size() == key.size()) // no leading zeros
            numbers.push_back(static_cast<int>(n));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// An entry a reader can show has a number below some Count, and a Count is at most INT_MAX; one more
// entry must still fit after the last.
constexpr int kReachableEntries = INT_MAX - 1;

} // namespace

std::string choose_section(const std::vector<std::string>& names, const std::string& english,
                           const std::string& chinese) {
    for (const std::string& name : names)
        if (name == english)
            return english;
    return chinese;
}

std::string clean_pcb_descriptor(const std::string& value) {
    std::string v = replace_text(value, "$ID>-1$ATTR>0$E>PCBLIB$STF>", "");
    v = trim_trailing_blanks(v);
    v = replace_text(v, "$RN>", "\\");
    v = replace_text(v, "$OP>$ON>", "\\");
    v = replace_text(v, "D>MSACCESS:$RP>", "");
    v = trim_leading_blanks(v);
    v = replace_text(v, "C>MSACCESS:$RP>", "");
    return trim_leading_blanks(v);
}

IniFileResult LibraryLists::load_list(HWND list, const std::string& file, std::vector<std::string>& names,
                                      std::string& section, const std::string& english,
                                      const std::string& chinese, bool pcb) {
    IniDocument document;
    IniFileResult read = read_ini_file(file, document);
    if (!read.ok())
        return read;
    names = document.section_names();
    section = choose_section(names, english, chinese);
    int count = value_as_int(document.read_value(section, "Count"));
    std::vector<std::string> lines;
    for (int number : present_entries(document.keys(section), count)) {
        std::string v = document.read_value(section, file_key(number));
        if (pcb)
            v = clean_pcb_descriptor(v);
        if (!v.empty())
            lines.push_back(std::move(v));
    }
    list_box_set_items(list, lines);
    return read;
}

IniFileResult LibraryLists::load_sch_library_list() {
    return load_list(env_.sch_list, sch_file(), sch_section_names_, sch_section_name_, kSchSectionEnglish,
                     kSchSectionChinese, false);
}

IniFileResult LibraryLists::load_pcb_library_list() {
    return load_list(env_.pcb_list, pcb_file(), pcb_section_names_, pcb_section_name_, kPcbSectionEnglish,
                     kPcbSectionChinese, true);
}

LibraryLists::StartResults LibraryLists::start() {
    remove_stale_ini_temp(sch_file());
    StartResults results;
    results.pcb = load_pcb_library_list();
    results.sch = load_sch_library_list();
    return results;
}

void LibraryLists::report_start(const StartResults& results) {
    report(pcb_file(), FileStep::read_at_start, results.pcb);
    report(sch_file(), FileStep::read_at_start, results.sch);
}

void LibraryLists::report(const std::string& file, FileStep step, const IniFileResult& result) {
    if (!result.ok())
        env_.show_message_box(file_problem_text(file, step, result), kMessageError, file_problem_title(step));
}

bool LibraryLists::read_for_action(IniDocument& document) {
    IniFileResult read = read_ini_file(sch_file(), document);
    if (!read.ok()) {
        report(sch_file(), FileStep::read, read);
        return false;
    }
    if (sch_section_name_.empty()) // the file could not be read at start-up
        sch_section_name_ = choose_section(document.section_names(), kSchSectionEnglish, kSchSectionChinese);
    return true;
}

void LibraryLists::finish_action(const IniDocument& document) {
    if (document.changed())
        report(sch_file(), FileStep::write, save_ini_file(sch_file(), document, env_.replace_file));
    report(sch_file(), FileStep::read, load_sch_library_list());
}

bool LibraryLists::is_protel_running() {
    std::vector<ProcessEntry> processes = env_.list_processes ? env_.list_processes() : list_processes();
    for (const ProcessEntry& p : processes) {
        if (to_lower_ascii(p.exe_name) == kProtelProcessName) {
            env_.show_message_box(kProtelRunningText, kMessageError, std::string(kProtelRunningTitle));
            return true;
        }
    }
    return false;
}

void LibraryLists::add_sch_library() {
    if (is_protel_running())
        return;
    std::string chosen = env_.choose_file(kLibraryFilter);
    if (chosen.empty())
        return;
    IniDocument document;
    if (!read_for_action(document))
        return;
    // The new line goes after the last entry the section holds, and Count then covers every entry. Counting
    // from a damaged Count would lose lines: one not a number or negative reads as 0 and puts the new
    // line over File0; one short of the entries puts it over the first entry it hides; one far beyond
    // them puts it at a number that every reader reaches only through thousands of empty ones.
    const std::string& section = sch_section_name_;
    std::vector<int> present = present_entries(document.keys(section), kReachableEntries);
    long long number = present.empty() ? 0 : present.back() + 1LL;
    document.write_value(section, "Count", value_as_text(static_cast<double>(number + 1)));
    document.write_value(section, file_key(number), chosen);
    finish_action(document);
}

void LibraryLists::remove_sch_library() {
    if (is_protel_running())
        return;
    int selection = list_box_selection(env_.sch_list);
    if (selection == -1)
        return;
    const std::string target = list_box_item_text(env_.sch_list, selection);
    IniDocument document;
    if (!read_for_action(document))
        return;
    const std::string& section = sch_section_name_;
    int count = value_as_int(document.read_value(section, "Count"));
    std::vector<int> present = present_entries(document.keys(section), count);
    auto found = std::find_if(present.begin(), present.end(), [&](int number) {
        return document.read_value(section, file_key(number)) == target;
    });
    if (found != present.end()) {
        // Each entry above the removed one moves down a number, its value whole however long. A number
        // that holds no key moves down as an empty value over a key below it; over a number that holds
        // none either it writes nothing, as every reader sees the same, so the moves cost what the
        // section holds, never what a damaged Count says.
        const int k = *found, last = present.back();
        auto holds_key = [&](long long number) {
            return std::binary_search(present.begin(), present.end(), number);
        };
        std::vector<long long> moves; // the numbers whose value moves down, ascending as built
        for (auto it = found; it != present.end(); ++it) {
            if (*it > k)
                moves.push_back(*it);
            if (*it < last && !holds_key(*it + 1LL))
                moves.push_back(*it + 1LL);
        }
        for (long long j : moves)
            document.write_value(section, file_key(j - 1), document.full_value(section, file_key(j)));
        document.write_value(section, file_key(last), std::nullopt);
        document.write_value(section, "Count", value_as_text(static_cast<double>(count) - 1));
    }
    finish_action(document);
}
