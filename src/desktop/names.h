#pragma once
// The names the desktop gives itself; one source so they always agree.
#include <string>
#include <string_view>
#include <vector>

#include "model/description.h"

namespace tarnek {

inline constexpr std::string_view kAppVersion = "1.2.0";
inline constexpr std::string_view kModelId = "optimization";
inline constexpr std::string_view kBrand = "TARNEK";

// "TARNEK " and the model's display name from the catalogue; the bare brand
// when the catalogue has no record for the model.
std::string window_title();
std::string window_title_from(const std::vector<IndexModel>& catalogue);
// "tarnek-" and the model id.
std::string program_name();

}  // namespace tarnek
