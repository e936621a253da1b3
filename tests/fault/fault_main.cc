// mt940conv_faults: the program as src/cli/main.cc builds it, with its
// allocations and its output file's writes counted, and one of them failed
// on request (fault_points.cc).
#include "cli/run.h"
#include "fault_points.h"

int main(int argc, char** argv) {
  fault_points::start();
  const int status = cli::run(argc, argv);
  fault_points::stop();
  return status;
}
