#pragma once
// The program's only window: two library lists with their captions and buttons.
#include "form/form_window.h"

#include <optional>
#include <string>

FormWindow& main_window();

// Starts decoding the window's pictures and choosing its font on a worker, before the window layer
// starts: the created handler's component initialisation then finds them done.
void prepare_main_window_ahead();

// Handlers the form layer calls.
void main_window_created();
void main_window_shown();
void main_window_closing();
void main_window_destroyed();
void sch_list_double_click();
void pcb_list_double_click();

// Every message of the tool goes through here: the skinned message box, modal; a missing title shows
// as the box's own "Dovane Group".
void show_message_box(const std::string& text, unsigned flags, const std::optional<std::string>& title);
