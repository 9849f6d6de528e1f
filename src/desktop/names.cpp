/*
 * Builds the window title and the program name from one model id; window_title loads the catalogue
 * again on each call.
 */
#include "desktop/names.h"

namespace tarnek {

std::string window_title_from(const std::vector<IndexModel>& catalogue) {
  for (const IndexModel& m : catalogue)
    if (m.id == kModelId) return std::string(kBrand) + " " + m.display;
  return std::string(kBrand);
}

std::string window_title() { return window_title_from(load_catalogue()); }

std::string program_name() { return "tarnek-" + std::string(kModelId); }

}  // namespace tarnek
