#pragma once
// Window tests in a sanitizer build: the OpenGL driver is unloaded when the
// display closes, and what it keeps in its own variables then looks lost to
// the leak check at exit (the report cannot even name the driver, so no
// suppression can take it). Called with a window open, this keeps every
// library loaded so far loaded to the end of the process. Other builds leave
// the libraries as they are.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace tarnek::test_support {

inline void keep_loaded_libraries() {
#if defined(__SANITIZE_ADDRESS__)
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace tarnek::test_support
