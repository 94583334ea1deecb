#include "app/version.h"

std::string version_text;
