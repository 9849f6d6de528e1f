// Build tool: assemble_pack [--description] OUTPUT SOURCE... writes the model
// pack (or, with --description, the model description) assembled from its
// source files. Any fault in the sources fails the build with a message
// naming the file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pack_assembly.h"

int main(int argc, char** argv) {
  const bool description = argc > 1 && std::string(argv[1]) == "--description";
  if (description) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::cerr << "usage: assemble_pack [--description] OUTPUT SOURCE...\n";
    return 2;
  }
  std::vector<std::string> texts;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
      std::cerr << "assemble_pack: cannot read " << argv[i] << "\n";
      return 1;
    }
    texts.push_back(std::move(text).str());
  }
  std::vector<tarnek::PackSource> sources;
  for (int i = 2; i < argc; ++i) sources.push_back({argv[i], texts[static_cast<std::size_t>(i - 2)]});

  auto pack = description ? tarnek::assemble_description(sources) : tarnek::assemble_pack(sources);
  if (!pack) {
    std::cerr << "assemble_pack: " << pack.error() << "\n";
    return 1;
  }
  // Written beside the target and renamed, so a failed run never leaves a
  // half-written pack behind for the next build to embed.
  const std::string output = argv[1];
  const std::string partial = output + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << *pack;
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
