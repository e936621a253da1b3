// mt940conv: converts an MT940 bank statement file into JSON or XML.
#include "cli/run.h"

int main(int argc, char** argv) { return cli::run(argc, argv); }
