#pragma once
int program_entry();
int start_routine();
