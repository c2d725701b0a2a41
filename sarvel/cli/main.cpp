/*
 * Hands the arguments after the program name to sarvel::cli::Main, exiting 1 when standard output
 * failed.
 */
#include <iostream>
#include <string>
#include <vector>

#include "sarvel/cli/cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = sarvel::cli::Main(args, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? status : 1;
}
