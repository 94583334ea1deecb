#pragma once
// The component's process-wide objects and its module start-up, called by program_entry in this order:
// init_globals, register destroy_globals as an exit routine, skin_kit_module_entry.

void init_globals();
void destroy_globals();
int skin_kit_module_entry();
