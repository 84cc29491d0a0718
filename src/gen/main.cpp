// Entry point of veltrix-gen, the generator of surfaces without the window.
#include <iostream>
#include <string>
#include <vector>

#include "gen/gen_program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return veltrix::gen::RunGen(arguments, std::cout, std::cerr);
}
