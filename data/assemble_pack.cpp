// Build tool, writing one of the documents the program carries:
//   assemble_pack OUTPUT SOURCE...                     the model pack
//   assemble_pack --description OUTPUT PACK SOURCE...  the model description
//   assemble_pack --catalogue OUTPUT DESCRIPTION FAMILY  the catalogue
// PACK and DESCRIPTION are the assembled documents. Any fault in the sources
// fails the build with a message naming the file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pack_assembly.h"

namespace {

constexpr const char* kUsage =
    "usage: assemble_pack OUTPUT SOURCE... | --description OUTPUT PACK SOURCE... | "
    "--catalogue OUTPUT DESCRIPTION FAMILY\n";

bool read_file(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream read;
  if (in.is_open()) read << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    std::cerr << "assemble_pack: cannot read " << path << "\n";
    return false;
  }
  text = std::move(read).str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 && std::string(argv[1]).starts_with("--") ? argv[1] : "";
  if (!mode.empty()) {
    --argc;
    ++argv;
  }
  // After the output: the assembled document a mode reads, then the sources.
  const int inputs = mode.empty() ? 0 : 1;
  if ((mode != "" && mode != "--description" && mode != "--catalogue") || argc < 3 + inputs ||
      (mode == "--catalogue" && argc != 4)) {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<std::string> texts(static_cast<std::size_t>(argc - 2));
  for (int i = 2; i < argc; ++i)
    if (!read_file(argv[i], texts[static_cast<std::size_t>(i - 2)])) return 1;
  std::vector<tarnek::PackSource> sources;
  for (int i = 2 + inputs; i < argc; ++i) sources.push_back({argv[i], texts[static_cast<std::size_t>(i - 2)]});

  auto document = mode == "--description" ? tarnek::assemble_description(sources, texts[0])
                  : mode == "--catalogue" ? tarnek::assemble_catalogue(sources[0], texts[0])
                                          : tarnek::assemble_pack(sources);
  if (!document) {
    std::cerr << "assemble_pack: " << document.error() << "\n";
    return 1;
  }
  // Written beside the target and renamed, so a failed run never leaves a
  // half-written document behind for the next build to embed.
  const std::string output = argv[1];
  const std::string partial = output + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << *document;
    if (!out.flush()) {
      std::cerr << "assemble_pack: cannot write " << partial << "\n";
      return 1;
    }
  }
  if (std::rename(partial.c_str(), output.c_str()) != 0) {
    std::cerr << "assemble_pack: cannot replace " << output << "\n";
    return 1;
  }
  return 0;
}
