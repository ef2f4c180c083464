#include <iostream>

#include "model/driver/kestrel.h"

int main() {
  std::ios::sync_with_stdio(false);
  return kestrel::RunKestrel(std::cin, std::cout, std::cerr);
}
