#pragma once
// The open-file dialog object of a form: a filter in the layer's "description|patterns|..." form and
// the chosen file.
#include <windows.h>

#include <string>

// "*.LIB,*.DDB|*.lib;*.ddb" -> "*.LIB,*.DDB\0*.lib;*.ddb\0\0", the system dialog's filter form.
std::string dialog_filter_from_text(const std::string& filter);

class OpenFileDialog {
  public:
    void set_filter(std::string filter) { filter_ = std::move(filter); }
    const std::string& filter() const { return filter_; }
    // Shows the system's open-file dialog; true when a file was chosen. A cancel leaves the chosen file
    // empty.
    bool open(HWND owner);
    const std::string& chosen_file() const { return chosen_; }

  private:
    std::string filter_;
    std::string chosen_;
};
